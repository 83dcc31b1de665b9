// Audio clips and sources over the engine's mixer. Without an audio module
// every call is a silent no-op, so the game runs on without sound.
#include "engine/audio.h"

#include <algorithm>

namespace engine {

namespace {

// Looked up afresh by each caller rather than stored, so sources follow whichever engine is
// current; null means there is no engine or no audio module.
AudioMixer* CurrentMixer() {
  Engine* e = Engine::CurrentOrNull();
  AudioModule* m = e ? e->GetModule<AudioModule>() : nullptr;
  return m ? &m->Mixer() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- AudioClip

AudioClip::AudioClip(ClipPtr data) : data_(std::move(data)) {
  if (data_) SetName(data_->name);
}

float AudioClip::Length() const { return data_ ? data_->Length() : 0.0f; }

// ---------------------------------------------------------------- AudioModule

AudioModule::AudioModule(AudioMixer::Output output) : mixer_(output) {}

void AudioModule::EndFrame() {
  // Without a device the frame clock moves the voices on; with one, the
  // device does, and this only frees the voices that finished.
  mixer_.Advance(mixer_.HasDevice() ? 0.0 : Time::UnscaledDeltaTime());
}

// With a device this does nothing, as the device has kept the voices moving by itself; zero or
// negative spans are ignored.
void AudioModule::Away(double seconds) {
  if (!mixer_.HasDevice() && seconds > 0) mixer_.Advance(seconds);
}

// ---------------------------------------------------------------- AudioSource

void AudioSource::Play() {
  AudioMixer* mixer = CurrentMixer();
  if (!mixer) return;
  if (*voice_) mixer->Stop(*voice_);
  // Voice 0 stands for no voice. Clearing it before the clip check means that a source whose clip
  // is missing ends up silent instead of holding the id of a stopped voice.
  voice_ = 0;
  paused_ = false;
  AudioClip* c = clip.get();
  if (!c || !c->Data()) return;
  voice_ = mixer->Play(c->Data(), Gain(), loop);
  appliedGain_ = Gain();
  appliedLoop_ = loop;
}

void AudioSource::Stop() { StopAll(); }

// The ids and the pause flag are reset even when there is no mixer, so no old id is left to be
// used with a later one.
void AudioSource::StopAll() {
  AudioMixer* mixer = CurrentMixer();
  if (mixer) {
    if (*voice_) mixer->Stop(*voice_);
    for (const OneShot& s : *oneShots_) mixer->Stop(s.id);
  }
  voice_ = 0;
  oneShots_->clear();
  paused_ = false;
}

void AudioSource::Pause() {
  AudioMixer* mixer = CurrentMixer();
  if (!mixer) return;
  if (*voice_) mixer->Pause(*voice_, true);
  for (const OneShot& s : *oneShots_) mixer->Pause(s.id, true);
  paused_ = true;
}

void AudioSource::UnPause() {
  AudioMixer* mixer = CurrentMixer();
  if (!mixer || !*paused_) return;
  if (*voice_) mixer->Pause(*voice_, false);
  for (const OneShot& s : *oneShots_) mixer->Pause(s.id, false);
  paused_ = false;
}

bool AudioSource::IsPlaying() const {
  // Like the clip it plays: a paused source is not playing. One-shots don't count.
  AudioMixer* mixer = CurrentMixer();
  return mixer && *voice_ && !*paused_ && mixer->IsPlaying(*voice_);
}

float AudioSource::PlaybackTime() const {
  AudioMixer* mixer = CurrentMixer();
  return mixer && *voice_ ? mixer->Time(*voice_) : 0.0f;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  AudioMixer* mixer = CurrentMixer();
  if (!mixer || !oneShot || !oneShot->Data()) return;
  // Finished one-shots are dropped before the new one is added, so frequent calls within a frame
  // don't pile up dead ids.
  std::erase_if(*oneShots_, [&](const OneShot& s) { return !mixer->IsPlaying(s.id); });
  volumeScale = std::max(volumeScale, 0.0f);
  if (VoiceId id = mixer->Play(oneShot->Data(), Gain() * volumeScale, false))
    oneShots_->push_back({id, volumeScale});
}

// Pushes gain and loop changes to voices already playing, and only when they differ from the
// values last applied. Each one-shot keeps its own scale: a gain lowered to 0.5 sets a one-shot of
// scale 0.8 to 0.4.
void AudioSource::Sync(AudioMixer& mixer) {
  if (*appliedGain_ != Gain()) {
    if (*voice_) mixer.SetVolume(*voice_, Gain());
    for (const OneShot& s : *oneShots_) mixer.SetVolume(s.id, Gain() * s.scale);
    appliedGain_ = Gain();
  }
  if (*appliedLoop_ != loop) {
    if (*voice_) mixer.SetLoop(*voice_, loop);
    appliedLoop_ = loop;
  }
}

void AudioSource::OnEnable() {
  appliedGain_ = Gain();
  appliedLoop_ = loop;
  if (playOnAwake) Play();
}

void AudioSource::LateUpdate() {
  AudioMixer* mixer = CurrentMixer();
  if (!mixer) return;
  Sync(*mixer);
  // Forgetting a finished voice keeps later calls from addressing it, and makes PlaybackTime
  // return 0 from here on.
  if (*voice_ && !mixer->IsPlaying(*voice_)) voice_ = 0;
  std::erase_if(*oneShots_, [&](const OneShot& s) { return !mixer->IsPlaying(s.id); });
}

void AudioSource::OnDisable() { StopAll(); }
void AudioSource::OnDestroy() { StopAll(); }

}  // namespace engine
