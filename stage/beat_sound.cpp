/*
 * Plays the beat clip for callers that reach it through This, which the first instance to wake
 * holds and a duplicate neither replaces nor clears.
 */
#include "stage/beat_sound.h"

#include "framework/sound.h"

namespace tapsmith {

engine::Ref<BeatSound> BeatSound::This;

void BeatSound::Awake() {
  if (!This) This = engine::Ref<BeatSound>(this);
  GameObjectBehaviour::Awake();
}

void BeatSound::OnDestroy() {
  if (This.get() == this) This = nullptr;
}

void BeatSound::Beat() { CAudio::Play(beatClip.get(), 1.0f); }

}  // namespace tapsmith
