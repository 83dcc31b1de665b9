/*
 * Controls an audio source found at wake, or sends a clip to CAudio on request or on enable. Pause
 * and Play do nothing when no source was found.
 */
#include "framework/sound_behaviour.h"

#include "engine/game_object.h"
#include "framework/sound.h"

namespace tapsmith {

void SoundBehaviour::Awake() {
  audioSource = engine::Ref<engine::AudioSource>(GetComponentInChildren<engine::AudioSource>());
}

void SoundBehaviour::Pause() {
  if (engine::AudioSource* source = audioSource->get()) source->Pause();
}

void SoundBehaviour::Play() {
  engine::AudioSource* source = audioSource->get();
  if (source && !source->IsPlaying()) source->Play();
}

void SoundComponent::ON(float delay) { CAudio::Play(clip.get(), volume, delay); }

void SoundComponent::OnEnable() {
  // Runs on every enable, so switching the object off and on plays the clip again.
  if (PlayOnAwake && clip) CAudio::Play(clip.get(), 1.0f, 0.0f);
}

}  // namespace tapsmith
