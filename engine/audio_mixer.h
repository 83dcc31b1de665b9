#pragma once
// Software audio mixer: plays in-memory PCM clips as voices and mixes them to
// 48 kHz interleaved stereo float, either pulled by an SDL audio device or,
// without a device, stepped by the frame clock (which mixes just the same and
// can keep what it mixed). No voice ever jumps in level: a stop, a pause, a
// volume change and the whole mixer's pause ramp over kRampSeconds, so a clip
// cut while it sounds fades out instead of clicking.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// PCM clip in memory: mono or stereo (interleaved) float samples.
class AudioClipData {
 public:
  std::string name;
  int channels = 1;
  int sampleRate = 48000;
  std::vector<float> samples;

  // Frames (samples per channel) in the clip.
  std::size_t Frames() const;
  // Duration in seconds.
  float Length() const;
};
using ClipPtr = std::shared_ptr<const AudioClipData>;
using VoiceId = uint32_t;  // 0 = none

class AudioMixer {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;
  // Voices playing at once; a Play beyond this replaces the oldest one-shot.
  static constexpr int kMaxVoices = 64;
  // How long a level change takes, from full volume to silence.
  static constexpr double kRampSeconds = 0.005;
  static constexpr int kRampFrames = static_cast<int>(kRampSeconds * kSampleRate);

  // Device: an SDL audio device at 48 kHz stereo float pulls the mix.
  // Silent: no device; Advance moves voices on.
  enum class Output { Device, Silent };

  // A device that fails to open logs one warning and the mixer runs Silent.
  explicit AudioMixer(Output output);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  bool HasDevice() const;

  // Starts a voice (volume clamped to [0,1]). Returns 0 for a null, empty or
  // unsupported clip, or when every voice is a loop and none can be replaced.
  VoiceId Play(ClipPtr clip, float volume, bool loop);
  // The voice is gone at once for every query; its sound fades out.
  void Stop(VoiceId id);
  // A paused voice fades out, then holds its place until it is resumed.
  void Pause(VoiceId id, bool paused);
  void SetVolume(VoiceId id, float volume);
  void SetLoop(VoiceId id, bool loop);
  // True from Play until a one-shot reaches its end or the voice is stopped;
  // a paused voice still counts as playing.
  bool IsPlaying(VoiceId id) const;
  // Pauses every voice, music and effects alike (the application is away):
  // the output fades to silence and each voice holds its place; resuming
  // fades them in where they stopped. Voices played meanwhile wait too.
  void SetPaused(bool paused);
  bool Paused() const;
  // Seconds into the clip; 0 for a voice that is not playing.
  float Time(VoiceId id) const;
  // Silences the output; voices keep moving on.
  void SetMasterMute(bool muted);

  // Silent output: moves voices (their ramps included) and the clock on by
  // `seconds`, as a device would pull them; the output is mixed only while it
  // is recorded. With a device the device's pull does that, and this only
  // releases finished voices.
  void Advance(double seconds);
  // Renders `frames` stereo frames (interleaved L,R) into `out` and moves
  // voices and the clock on; the device callback calls the same code.
  void Mix(float* out, int frames);

  // Recording of plays, with the mixer clock (seconds since construction as
  // moved on by Advance/Mix). Main-thread only.
  struct Played {
    std::string clip;
    float volume;
    double time;
    bool loop;
  };
  void SetRecording(bool on);
  const std::vector<Played>& Recorded() const;
  void ClearRecorded();
  // Recording of what a silent mixer's Advance mixed: interleaved stereo at
  // kSampleRate, after clipping and mute. Main-thread only.
  void SetRecordingOutput(bool on);
  const std::vector<float>& RecordedOutput() const;

 private:
  struct Voice {
    VoiceId id = 0;  // 0 = free slot
    ClipPtr clip;
    const float* data = nullptr;  // clip->samples, read by the audio thread
    double frames = 0;            // clip length in frames
    double step = 1;              // clip frames per output frame
    double position = 0;          // in clip frames
    int channels = 1;
    float volume = 1;  // the level asked for
    float gain = 1;    // the level sounding now, ramping towards its target
    bool loop = false;
    bool paused = false;
    bool stopping = false;  // stopped: fades out, then finishes; no query sees it
    double holdAt = -1;     // paused: the place it resumes from (-1: not held)
    bool finished = false;  // set by the mix; the slot is freed on the main thread
  };

  static void DeviceCallback(void* self, uint8_t* stream, int bytes);
  // Moves a voice on by `outFrames` output frames, wrapping a loop; returns
  // false once a one-shot has run off its end.
  static bool Move(Voice& v, double outFrames);
  // The level a voice ramps towards (0 while held or stopped).
  float Target(Voice& v) const;
  // One output frame of a voice's ramp; false once a held or stopped voice
  // has faded out (it then rests at its hold place, or is finished).
  static bool StepGain(Voice& v, float target);
  // Mixes one voice into `out`; the caller holds the lock.
  void MixVoice(Voice& v, float* out, std::size_t frames) const;
  // Moves one voice on as MixVoice would, without mixing it.
  void SkipVoice(Voice& v, std::size_t frames) const;
  // Mixes `frames` stereo frames into `out`: the device's pull and Advance.
  void Render(float* out, std::size_t frames);
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  Voice* FreeSlot();
  void ReleaseFinished();

  mutable std::mutex mutex_;  // guards voices_, clock_, nextId_
  std::vector<Voice> voices_;  // kMaxVoices slots, never resized
  VoiceId nextId_ = 1;
  double clock_ = 0;
  bool paused_ = false;  // the whole mixer: SetPaused
  std::atomic<bool> muted_{false};
  uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 = none
  bool recording_ = false;
  std::vector<Played> recorded_;
  // Silent output: Advance mixes here, a chunk at a time.
  static constexpr int kChunkFrames = 4096;
  std::vector<float> scratch_;
  double pendingFrames_ = 0;  // the part of a frame Advance has not mixed yet
  bool recordingOutput_ = false;
  std::vector<float> recordedOutput_;
};

}  // namespace engine
