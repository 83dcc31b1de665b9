#pragma once
// Audio clips (assets) and audio sources (components) over the mixer.
#include <memory>

#include "engine/audio_mixer.h"
#include "engine/component.h"
#include "engine/engine.h"

namespace engine {

class AudioClip : public Object {
 public:
  explicit AudioClip(ClipPtr data);
  const ClipPtr& Data() const { return data_; }
  float Length() const;

 private:
  ClipPtr data_;
};

class AudioSource : public Behaviour {
  ENGINE_COMPONENT(AudioSource)
 public:
  Ref<AudioClip> clip;
  float volume = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;
  float PlaybackTime() const;
  // Plays a clip once, overlapping whatever else this source plays.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
};

// The mixer as an engine module; headless runs step it with the frame clock.
class AudioModule : public EngineModule {
 public:
  explicit AudioModule(AudioMixer::Output output);
  AudioMixer& Mixer() { return mixer_; }
  void EndFrame() override;

 private:
  AudioMixer mixer_;
};

}  // namespace engine
