#pragma once
// Sound wrappers: SoundBehaviour plays or pauses the first audio source on
// its object or below; SoundComponent plays a clip through the sound facade.
#include "engine/audio.h"

namespace tapsmith {

class SoundBehaviour : public engine::Behaviour {
  ENGINE_COMPONENT(SoundBehaviour)
 public:
  engine::Transient<engine::Ref<engine::AudioSource>> audioSource;

  virtual void Pause();
  // Plays unless already playing.
  virtual void Play();

 protected:
  void Awake() override;
};

// The background-music variant.
class BgsoundBehaviour : public SoundBehaviour {
  ENGINE_COMPONENT(BgsoundBehaviour)
};

class SoundComponent : public engine::Behaviour {
  ENGINE_COMPONENT(SoundComponent)
 public:
  engine::Ref<engine::AudioClip> clip;
  float volume = 1.0f;
  bool PlayOnAwake = false;

  void ON(float delay);
  void OnClick() {}

 protected:
  // Plays at full volume, not at `volume`.
  void OnEnable() override;
};

}  // namespace tapsmith
