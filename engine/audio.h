#pragma once
// Audio clips (assets) and audio sources (components) over the mixer.
#include <memory>
#include <vector>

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

 protected:
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    VoiceId id = 0;
    float scale = 1.0f;
  };
  // Volume, mute and loop changed since they last reached the mixer go on in
  // LateUpdate, after every Update of the frame.
  void Sync(AudioMixer& mixer);
  void StopAll();
  float Gain() const { return mute ? 0.0f : volume; }

  Transient<VoiceId> voice_;  // the clip started by Play
  Transient<std::vector<OneShot>> oneShots_;
  Transient<bool> paused_;
  Transient<float> appliedGain_;
  Transient<bool> appliedLoop_;
};

// The mixer as an engine module; headless runs step it with the frame clock.
class AudioModule : public EngineModule {
 public:
  explicit AudioModule(AudioMixer::Output output);
  AudioMixer& Mixer() { return mixer_; }
  void EndFrame() override;
  // The application is away for `seconds` and no frame runs: without a
  // device the mixer is moved on by that time, as a device would pull it.
  void Away(double seconds);

 private:
  AudioMixer mixer_;
};

}  // namespace engine
