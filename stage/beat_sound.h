#pragma once
// The metronome the current note ticks four times a bar.
#include "engine/audio.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

class BeatSound : public GameObjectBehaviour {
  ENGINE_COMPONENT(BeatSound)
 public:
  static engine::Ref<BeatSound> This;
  static BeatSound* Get() { return This.get(); }

  engine::Ref<engine::AudioClip> beatClip;
  float fBeatTime = 0.0f;
  float fSync = 0.0f;

  void Awake() override;
  // One tick through the sound facade (nothing while sound is off).
  void Beat();
  void Reset() { fBeatTime = 0; }

 protected:
  void OnDestroy() override;
};

}  // namespace tapsmith
