#include "engine/audio_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log.h"

namespace engine {
namespace {

float ClampVolume(float volume) {
  // Also maps NaN to silence.
  if (!(volume > 0.0f)) return 0.0f;
  return std::min(volume, 1.0f);
}

}  // namespace

std::size_t AudioClipData::Frames() const {
  return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
}

float AudioClipData::Length() const {
  if (sampleRate <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(Frames()) / sampleRate);
}

AudioMixer::AudioMixer(Output output) : voices_(kMaxVoices) {
  if (output != Output::Device) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: no device (") + SDL_GetError() + "); playing silently");
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 512;  // ~11 ms per pull: low latency for taps
  want.callback = &AudioMixer::DeviceCallback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware wants, so the
  // callback always sees 48 kHz stereo float.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Log::Warning(std::string("audio: no device (") + SDL_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

AudioMixer::~AudioMixer() {
  if (device_ == 0) return;
  // Closing waits for a running callback, so none touches *this afterwards.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioMixer::HasDevice() const { return device_ != 0; }

void AudioMixer::DeviceCallback(void* self, uint8_t* stream, int bytes) {
  const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
  static_cast<AudioMixer*>(self)->Mix(reinterpret_cast<float*>(stream), frames);
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
  if (id == 0) return nullptr;
  for (const Voice& v : voices_) {
    if (v.id == id && !v.stopping) return &v;
  }
  return nullptr;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
  return const_cast<Voice*>(std::as_const(*this).Find(id));
}

AudioMixer::Voice* AudioMixer::FreeSlot() {
  // A free slot, else one still fading out from a stop, else the oldest
  // one-shot; never a loop.
  Voice* fading = nullptr;
  Voice* oldestOneShot = nullptr;
  for (Voice& v : voices_) {
    if (v.id == 0) return &v;
    if (v.stopping) {
      fading = &v;
    } else if (!v.loop && (oldestOneShot == nullptr || v.id < oldestOneShot->id)) {
      oldestOneShot = &v;
    }
  }
  return fading ? fading : oldestOneShot;
}

void AudioMixer::ReleaseFinished() {
  // Clips are released here, on the caller's thread, never in the mix, so
  // the audio thread never frees memory.
  for (Voice& v : voices_) {
    if (v.id != 0 && v.finished) v = Voice{};
  }
}

VoiceId AudioMixer::Play(ClipPtr clip, float volume, bool loop) {
  if (!clip || clip->samples.empty() || (clip->channels != 1 && clip->channels != 2) ||
      clip->sampleRate <= 0 || clip->Frames() == 0) {
    Log::Warning("audio: cannot play clip '" + (clip ? clip->name : std::string("<null>")) +
                 "' (empty or unsupported format)");
    return 0;
  }
  volume = ClampVolume(volume);
  std::lock_guard lock(mutex_);
  ReleaseFinished();
  Voice* slot = FreeSlot();
  if (slot == nullptr) {
    Log::Warning("audio: all voices are loops; not playing '" + clip->name + "'");
    return 0;
  }
  const VoiceId id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  if (recording_) recorded_.push_back({clip->name, volume, clock_, loop});
  Voice v;
  v.id = id;
  v.data = clip->samples.data();
  v.frames = static_cast<double>(clip->Frames());
  v.step = static_cast<double>(clip->sampleRate) / kSampleRate;
  v.channels = clip->channels;
  v.volume = volume;
  // Clips start at rest, so a new voice sounds at once; while the mixer is
  // paused it waits at its start and fades in on resume.
  v.gain = paused_ ? 0.0f : volume;
  if (paused_) v.holdAt = 0;
  v.loop = loop;
  v.clip = std::move(clip);
  *slot = std::move(v);
  return id;
}

void AudioMixer::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->stopping = true;
}

void AudioMixer::Pause(VoiceId id, bool paused) {
  std::lock_guard lock(mutex_);
  Voice* v = Find(id);
  if (v == nullptr) return;
  if (paused && v->holdAt < 0) v->holdAt = v->position;
  v->paused = paused;
}

void AudioMixer::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  if (paused == paused_) return;
  paused_ = paused;
  if (!paused) return;
  for (Voice& v : voices_) {
    if (v.id != 0 && !v.stopping && v.holdAt < 0) v.holdAt = v.position;
  }
}

bool AudioMixer::Paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->volume = ClampVolume(volume);
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->loop = loop;
}

bool AudioMixer::IsPlaying(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  return v != nullptr && !v->finished;
}

float AudioMixer::Time(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  if (v == nullptr || v->finished) return 0.0f;
  return static_cast<float>((v->holdAt >= 0 ? v->holdAt : v->position) / v->clip->sampleRate);
}

void AudioMixer::SetMasterMute(bool muted) { muted_.store(muted); }

bool AudioMixer::Move(Voice& v, double outFrames) {
  v.position += outFrames * v.step;
  if (v.position < v.frames) return true;
  if (v.loop) {
    v.position = std::fmod(v.position, v.frames);
    return true;
  }
  v.position = v.frames;
  v.finished = true;
  return false;
}

float AudioMixer::Target(Voice& v) const {
  const bool held = paused_ || v.paused;
  if (!held) v.holdAt = -1;
  return held || v.stopping ? 0.0f : v.volume;
}

bool AudioMixer::StepGain(Voice& v, float target) {
  constexpr float kStep = 1.0f / kRampFrames;
  if (v.gain < target) {
    v.gain = std::min(v.gain + kStep, target);
  } else if (v.gain > target) {
    v.gain = std::max(v.gain - kStep, target);
  } else if (target == 0.0f && (v.stopping || v.holdAt >= 0)) {
    // Faded out: a stopped voice is done; a paused one goes back to where
    // it was paused, so it resumes without losing the fade's few frames.
    if (v.stopping) v.finished = true;
    if (v.holdAt >= 0) v.position = v.holdAt;
    return false;
  }
  return true;
}

void AudioMixer::MixVoice(Voice& v, float* out, std::size_t frames) const {
  const float target = Target(v);
  const auto last = static_cast<std::size_t>(v.frames) - 1;
  const int right = v.channels == 2 ? 1 : 0;  // a mono clip feeds both sides
  for (std::size_t i = 0; i < frames; ++i) {
    if (!StepGain(v, target)) return;
    // Linear interpolation between neighbouring frames; exact when the clip
    // is at the output rate.
    const auto f0 = static_cast<std::size_t>(v.position);
    const auto frac = static_cast<float>(v.position - static_cast<double>(f0));
    const std::size_t f1 = f0 < last ? f0 + 1 : (v.loop ? 0 : f0);
    const float* a = v.data + f0 * v.channels;
    const float* b = v.data + f1 * v.channels;
    out[2 * i] += v.gain * (a[0] + frac * (b[0] - a[0]));
    out[2 * i + 1] += v.gain * (a[right] + frac * (b[right] - a[right]));
    if (!Move(v, 1.0)) return;
  }
}

void AudioMixer::SkipVoice(Voice& v, std::size_t frames) const {
  // As MixVoice, frame by frame only while the level ramps, then at once.
  const float target = Target(v);
  std::size_t i = 0;
  for (; i < frames && v.gain != target; ++i) {
    StepGain(v, target);
    if (!Move(v, 1.0)) return;
  }
  if (i < frames && StepGain(v, target)) Move(v, static_cast<double>(frames - i));
}

void AudioMixer::Advance(double seconds) {
  if (device_ == 0 && seconds > 0.0) {
    // Moved on as a device would pull it; mixed only when the output is
    // kept, so that what a run hears (fades, pauses) is what it keeps.
    pendingFrames_ += seconds * kSampleRate;
    double whole = std::floor(pendingFrames_ + 1e-7);
    pendingFrames_ = std::max(pendingFrames_ - whole, 0.0);
    if (recordingOutput_) {
      scratch_.resize(std::size_t{kChunkFrames} * kChannels);  // once; no allocation after
      while (whole > 0) {
        const auto n = static_cast<std::size_t>(std::min(whole, static_cast<double>(kChunkFrames)));
        Render(scratch_.data(), n);
        recordedOutput_.insert(recordedOutput_.end(), scratch_.begin(),
                               scratch_.begin() + static_cast<std::ptrdiff_t>(n * kChannels));
        whole -= static_cast<double>(n);
      }
    } else if (whole > 0) {
      // Nobody hears it: the voices move on (ramps included) unmixed.
      std::lock_guard lock(mutex_);
      for (Voice& v : voices_) {
        if (v.id != 0 && !v.finished) SkipVoice(v, static_cast<std::size_t>(whole));
      }
    }
    std::lock_guard lock(mutex_);
    clock_ += seconds;
  }
  std::lock_guard lock(mutex_);
  ReleaseFinished();
}

void AudioMixer::Render(float* out, std::size_t frames) {
  const std::size_t count = frames * kChannels;
  std::fill(out, out + count, 0.0f);
  {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
      if (v.id != 0 && !v.finished) MixVoice(v, out, frames);
    }
  }
  const bool muted = muted_.load();
  for (std::size_t i = 0; i < count; ++i) out[i] = muted ? 0.0f : std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Mix(float* out, int frames) {
  if (out == nullptr || frames <= 0) return;
  Render(out, static_cast<std::size_t>(frames));
  std::lock_guard lock(mutex_);
  clock_ += static_cast<double>(frames) / kSampleRate;
}

void AudioMixer::SetRecording(bool on) { recording_ = on; }

const std::vector<AudioMixer::Played>& AudioMixer::Recorded() const { return recorded_; }

void AudioMixer::ClearRecorded() { recorded_.clear(); }

void AudioMixer::SetRecordingOutput(bool on) { recordingOutput_ = on; }

const std::vector<float>& AudioMixer::RecordedOutput() const { return recordedOutput_; }

}  // namespace engine
