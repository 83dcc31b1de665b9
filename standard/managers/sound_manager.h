#pragma once
// The library's sound service: a table of named clips, one one-shot
// channel, a growing set of loop channels, stored volume and mute settings
// for both kinds, delayed and timed playback, and silent loops while the
// logo shows and while the application is paused. The static operations do
// nothing without a live manager (none woke, or it was `disabled`).
//
// One-shots play on the one-shot source at the stored one-shot volume ×
// the call's volume scale (nothing while muted). Clips are loaded from
// their paths as engine assets when the name table is built; a name or
// index without a clip plays nothing.
#include <map>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/routine.h"

namespace standard {

struct AudioClipInfo {
  std::string Name;  // the clip's key
  std::string Path;  // asset path of the clip
  std::string Type;  // container kind of the source file; informative
};

struct AudioSourceSet {
  engine::Ref<engine::AudioSource> OneShot;
  // The manager's own loop source first, then the copies made for
  // simultaneous loops.
  std::vector<engine::Ref<engine::AudioSource>> LoopList;
};

class SoundManager : public engine::Behaviour {
  ENGINE_COMPONENT(SoundManager)
 public:
  // ---- authored ----
  bool disabled = false;
  engine::Ref<engine::AudioSource> oneShotAudioSource;
  engine::Ref<engine::AudioSource> loopAudioSource;
  std::vector<AudioClipInfo> clipInfos;
  int buttonClipIndex = -1;  // -1: no button sound

  static SoundManager* Instance() { return instance_.get(); }
  static const AudioSourceSet& Sources() { return audioSourceSet_; }
  static const std::vector<engine::Ref<engine::AudioClip>>& Clips() { return clips_; }

  // ---- stored settings (getter and setter of one name, as properties) ----
  static float VolumeOneShot();  // "VolumeOneShot", 0.5
  // Records the current volume as "PreVolumeOneShot", then stores `volume`.
  static void VolumeOneShot(float volume);
  static float VolumeLoop();  // "VolumeLoop", 0.5
  // Records the current volume as "PreVolumeLoop", sets the loop sources,
  // then stores `volume`.
  static void VolumeLoop(float volume);
  static bool MuteOneShot();  // "MuteOneShot" == 1
  // Muting stores volume 0 (the volume before it becomes the previous one);
  // unmuting restores the previous volume. Repeating the current state
  // changes no volume.
  static void MuteOneShot(bool mute);
  static bool MuteLoop();  // "MuteLoop" == 1
  static void MuteLoop(bool mute);  // as MuteOneShot, for the loops
  static float PreVolumeOneShot();  // "PreVolumeOneShot", 0.5
  static void PreVolumeOneShot(float volume);
  static float PreVolumeLoop();  // "PreVolumeLoop", 0.5
  static void PreVolumeLoop(float volume);

  // Sets the volume of every loop source; stores nothing.
  static void SetVolumeLoop(float volumeScale);
  // Sets the one-shot source's volume; stores nothing.
  static void SetVolumeOneShot(float volumeScale);
  // Gives the loop sources the stored loop volume.
  static void RestoreSoundState();

  static engine::AudioClip* GetClip(const std::string& name);
  static void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
  static void PlayOneShot(int clipIndex, float volumeScale = 1.0f);
  // After `delayTime` seconds of real time; replaces a pending delayed one-shot.
  static void DelayPlayOneShot(float delayTime, const std::string& clipName, float volumeScale = 1.0f);
  // Plays a loop on the first idle loop source (a new one when all play);
  // `time` > 0 stops every loop after that many seconds of real time,
  // replacing an earlier timed stop.
  static void PlayLoop(int clipIndex, float time = 0);
  static void PlayLoop(const std::string& clipName, float time = 0);
  // After `delayTime` seconds of real time; replaces a pending delayed loop.
  static void PlayLoop(float delayTime, float loopTime, const std::string& clipName);
  // Cancels the delayed loop and the timed stop, and stops every loop.
  static void StopLoop();
  static void StopOneShot();  // cancels the delayed one-shot
  static void Stop();
  static void PlayButtonSound();

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine LoadAudioClips();
  static int IndexOf(const std::string& name);

  static inline engine::Ref<SoundManager> instance_;
  static inline std::vector<engine::Ref<engine::AudioClip>> clips_;
  static inline std::map<std::string, int> clipNameIndexPairs_;
  static inline AudioSourceSet audioSourceSet_;
  static inline engine::Coroutine stopLoopRoutine_;
  static inline engine::Coroutine delayPlayOneShotCoroutine_;
  static inline engine::Coroutine delayPlayLoopCoroutine_;
};

}  // namespace standard
