/*
 * Plays one-shot and looping clips by name or index and keeps volume and mute settings in
 * PlayerPrefs. Awake claims the instance and resets the shared sources, clip table and routine
 * handles; Start then silences the loops and loads the clips. Names resolve to an index, and the
 * index-based overloads do the playing. Loop volume lives on the sources and must be pushed to
 * them, while one-shot volume is read from the settings at each play.
 */
#include "standard/managers/sound_manager.h"

#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources.h"
#include "standard/extensions/behaviour_extensions.h"
#include "standard/managers/single_instance.h"

namespace standard {

namespace {

constexpr const char* kVolumeOneShot = "VolumeOneShot";
constexpr const char* kVolumeLoop = "VolumeLoop";
constexpr const char* kMuteOneShot = "MuteOneShot";
constexpr const char* kMuteLoop = "MuteLoop";
constexpr const char* kPreVolumeOneShot = "PreVolumeOneShot";
constexpr const char* kPreVolumeLoop = "PreVolumeLoop";
constexpr float kDefaultVolume = 0.5f;

}  // namespace

// ---------------------------------------------------------------- lifecycle

void SoundManager::Awake() {
  if (!ClaimSingleInstance(instance_, this)) return;
  audioSourceSet_ = AudioSourceSet{};
  audioSourceSet_.OneShot = oneShotAudioSource;
  // The authored source goes in first because PlayLoop uses the front entry as the model for extra
  // sources.
  audioSourceSet_.LoopList.push_back(loopAudioSource);
  clips_.clear();
  clipNameIndexPairs_.clear();
  stopLoopRoutine_ = {};
  delayPlayOneShotCoroutine_ = {};
  delayPlayLoopCoroutine_ = {};
}

void SoundManager::Start() {
  if (instance_.get() != this) return;
  if (disabled) {
    // With the instance gone, the play and stop calls return at their first check, so a disabled
    // manager stays silent.
    instance_.Reset();
    return;
  }
  // Only the sources are set to 0; the stored volume is untouched, so RestoreSoundState can bring
  // it back.
  SetVolumeLoop(0);  // silent until the logo ends
  StartCoroutine(LoadAudioClips());
}

engine::Routine SoundManager::LoadAudioClips() {
  if (clipInfos.empty()) co_return;
  clipNameIndexPairs_.clear();
  // Sized up front so that a clip's index equals its index in clipInfos. An entry with an empty or
  // missing path stays an empty slot, which PlayOneShot skips.
  clips_.assign(clipInfos.size(), engine::Ref<engine::AudioClip>());
  for (size_t i = 0; i < clipInfos.size(); ++i) {
    clipNameIndexPairs_[clipInfos[i].Name] = static_cast<int>(i);  // a repeated name keeps the last
    if (!clipInfos[i].Path.empty() && engine::Resources::Exists(clipInfos[i].Path))
      clips_[i] = engine::Ref<engine::AudioClip>(engine::Resources::Load<engine::AudioClip>(clipInfos[i].Path));
  }
}

// Resuming reads the stored volume, which is 0 after a mute, so a muted loop stays silent.
void SoundManager::OnApplicationPause(bool paused) { SetVolumeLoop(paused ? 0.0f : VolumeLoop()); }

// ---------------------------------------------------------------- settings

float SoundManager::VolumeOneShot() { return engine::PlayerPrefs::GetFloat(kVolumeOneShot, kDefaultVolume); }
void SoundManager::VolumeOneShot(float volume) {
  // The old volume is saved before it is overwritten, which is what lets an unmute restore it.
  // From 0.8, a mute stores 0 and remembers 0.8; the unmute reads that 0.8 first, then stores it
  // and remembers 0.
  PreVolumeOneShot(VolumeOneShot());
  engine::PlayerPrefs::SetFloat(kVolumeOneShot, volume);
}

float SoundManager::VolumeLoop() { return engine::PlayerPrefs::GetFloat(kVolumeLoop, kDefaultVolume); }
void SoundManager::VolumeLoop(float volume) {
  PreVolumeLoop(VolumeLoop());
  // Loops may already be sounding, so the new volume goes to the sources at once.
  SetVolumeLoop(volume);
  engine::PlayerPrefs::SetFloat(kVolumeLoop, volume);
}

bool SoundManager::MuteOneShot() { return engine::PlayerPrefs::GetInt(kMuteOneShot, 0) != 0; }
void SoundManager::MuteOneShot(bool mute) {
  // A repeated mute would record 0 as the volume to come back to, and an
  // unmute while not muted would undo the last volume change: only a real
  // change of state moves the volume.
  if (mute != MuteOneShot()) VolumeOneShot(mute ? 0.0f : PreVolumeOneShot());
  // Written last, since the comparison above needs the previous state.
  engine::PlayerPrefs::SetInt(kMuteOneShot, mute ? 1 : 0);
}

bool SoundManager::MuteLoop() { return engine::PlayerPrefs::GetInt(kMuteLoop, 0) != 0; }
void SoundManager::MuteLoop(bool mute) {
  // The same change-of-state guard as for one-shots. Muting sets the volume to 0 without stopping
  // anything, so loops run on silently and are heard again after an unmute.
  if (mute != MuteLoop()) VolumeLoop(mute ? 0.0f : PreVolumeLoop());
  engine::PlayerPrefs::SetInt(kMuteLoop, mute ? 1 : 0);
}

float SoundManager::PreVolumeOneShot() { return engine::PlayerPrefs::GetFloat(kPreVolumeOneShot, kDefaultVolume); }
void SoundManager::PreVolumeOneShot(float volume) { engine::PlayerPrefs::SetFloat(kPreVolumeOneShot, volume); }
float SoundManager::PreVolumeLoop() { return engine::PlayerPrefs::GetFloat(kPreVolumeLoop, kDefaultVolume); }
void SoundManager::PreVolumeLoop(float volume) { engine::PlayerPrefs::SetFloat(kPreVolumeLoop, volume); }

void SoundManager::SetVolumeLoop(float volumeScale) {
  for (auto& source : audioSourceSet_.LoopList)
    if (source) source->volume = volumeScale;
}

void SoundManager::SetVolumeOneShot(float volumeScale) {
  if (audioSourceSet_.OneShot) audioSourceSet_.OneShot->volume = volumeScale;
}

void SoundManager::RestoreSoundState() {
  if (instance_) SetVolumeLoop(VolumeLoop());
}

// ---------------------------------------------------------------- playback

int SoundManager::IndexOf(const std::string& name) {
  auto it = clipNameIndexPairs_.find(name);
  // An unknown name gives -1, which the range checks of the callers turn into no clip.
  return it == clipNameIndexPairs_.end() ? -1 : it->second;
}

engine::AudioClip* SoundManager::GetClip(const std::string& name) {
  int index = IndexOf(name);
  return index < 0 || index >= static_cast<int>(clips_.size()) ? nullptr : clips_[static_cast<size_t>(index)].get();
}

void SoundManager::PlayOneShot(const std::string& clipName, float volumeScale) {
  if (!instance_) return;
  PlayOneShot(IndexOf(clipName), volumeScale);
}

void SoundManager::PlayOneShot(int clipIndex, float volumeScale) {
  if (!instance_ || MuteOneShot()) return;
  if (clipIndex < 0 || clipIndex >= static_cast<int>(clips_.size())) return;
  engine::AudioClip* clip = clips_[static_cast<size_t>(clipIndex)].get();
  engine::AudioSource* source = audioSourceSet_.OneShot.get();
  // The stored setting scales the caller's value: the default 0.5 with a volumeScale of 0.5 plays
  // at 0.25.
  if (clip && source) source->PlayOneShot(clip, VolumeOneShot() * volumeScale);
}

void SoundManager::DelayPlayOneShot(float delayTime, const std::string& clipName, float volumeScale) {
  if (!instance_) return;
  // The name is captured by value because the caller's string may be gone when the delay ends, and
  // it is looked up only then. The handle lets StopOneShot cancel the wait.
  BehaviourExtensions::SafeDelayExecute(
      instance_.get(), delayPlayOneShotCoroutine_, delayTime,
      [clipName, volumeScale] { PlayOneShot(clipName, volumeScale); }, true);
}

void SoundManager::PlayLoop(int clipIndex, float time) {
  SoundManager* manager = instance_.get();
  if (!manager) return;
  auto& loops = audioSourceSet_.LoopList;
  engine::AudioSource* source = nullptr;
  // The first source that is not playing is reused, so the list grows only when every usable
  // source is busy.
  for (auto& s : loops)
    if (s && !s->IsPlaying()) {
      source = s.get();
      break;
    }
  if (!source) {
    engine::AudioSource* first = loops.empty() ? nullptr : loops.front().get();
    if (!first) return;
    // A copy of the first source's settings on an object of its own below
    // the manager (copying the source's object could copy the manager too).
    engine::GameObject* go = engine::GameObject::Create(first->gameObject()->Name() + "(Clone)", manager->transform());
    source = go->AddComponent<engine::AudioSource>();
    // Taking over the current volume keeps a new loop silent while the loops are muted.
    source->volume = first->volume;
    source->mute = first->mute;
    // Joining the list puts the new source within reach of SetVolumeLoop and StopLoop, and makes
    // it reusable later.
    loops.emplace_back(source);
  }
  engine::AudioClip* clip = clipIndex >= 0 && clipIndex < static_cast<int>(clips_.size())
                                ? clips_[static_cast<size_t>(clipIndex)].get()
                                : nullptr;
  // An invalid index assigns an empty clip, so a reused source does not repeat its previous one.
  source->clip = engine::Ref<engine::AudioClip>(clip);
  source->loop = true;
  source->Play();
  // A time of 0 plays until stopped. Any other value schedules StopLoop, which ends all loops in
  // the list, not just this one.
  if (time != 0) BehaviourExtensions::SafeDelayExecute(manager, stopLoopRoutine_, time, &SoundManager::StopLoop, true);
}

void SoundManager::PlayLoop(const std::string& clipName, float time) {
  if (!instance_) return;
  PlayLoop(IndexOf(clipName), time);
}

void SoundManager::PlayLoop(float delayTime, float loopTime, const std::string& clipName) {
  if (!instance_) return;
  BehaviourExtensions::SafeDelayExecute(
      instance_.get(), delayPlayLoopCoroutine_, delayTime, [clipName, loopTime] { PlayLoop(clipName, loopTime); },
      true);
}

void SoundManager::StopLoop() {
  SoundManager* manager = instance_.get();
  if (!manager) return;
  // Without this, a delayed PlayLoop still waiting would start its loop after the stop.
  BehaviourExtensions::SafeStopCoroutine(manager, delayPlayLoopCoroutine_);
  // A timed stop left pending would cut short a loop started later.
  BehaviourExtensions::SafeStopCoroutine(manager, stopLoopRoutine_);
  for (auto& source : audioSourceSet_.LoopList) {
    if (!source) continue;
    source->loop = false;
    source->Stop();
  }
}

void SoundManager::StopOneShot() {
  // Cancels a one-shot still waiting for its delay; one already sounding plays on.
  if (instance_) BehaviourExtensions::SafeStopCoroutine(instance_.get(), delayPlayOneShotCoroutine_);
}

void SoundManager::Stop() {
  StopLoop();
  StopOneShot();
}

void SoundManager::PlayButtonSound() {
  SoundManager* manager = instance_.get();
  // An index of -1 means no button sound. Other values still pass the mute and range checks in
  // PlayOneShot.
  if (manager && manager->buttonClipIndex != -1) PlayOneShot(manager->buttonClipIndex);
}

}  // namespace standard
