#include "engine/audio_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

ClipPtr MakeClip(std::string name, std::vector<float> samples, int channels = 1, int sampleRate = 48000) {
  auto clip = std::make_shared<AudioClipData>();
  clip->name = std::move(name);
  clip->channels = channels;
  clip->sampleRate = sampleRate;
  clip->samples = std::move(samples);
  return clip;
}

// A one-second mono ramp: sample i is i / 48000, so the output shows the position.
ClipPtr Ramp() {
  std::vector<float> samples(48000);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i) / 48000.0f;
  return MakeClip("ramp", std::move(samples));
}

// Renders `frames` frames and returns the left channel (and the right in `right`).
std::vector<float> Render(AudioMixer& mixer, int frames, std::vector<float>* right = nullptr) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
  mixer.Mix(out.data(), frames);
  std::vector<float> left;
  for (std::size_t i = 0; i < out.size(); i += 2) {
    left.push_back(out[i]);
    if (right) right->push_back(out[i + 1]);
  }
  return left;
}

void ExpectSamples(const std::vector<float>& got, const std::vector<float>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << "frame " << i;
}

TEST(AudioMixerTest, OverlappingVoicesSumAtTheirOffsetsAndClip) {
  AudioMixer mixer(AudioMixer::Output::Silent);
  EXPECT_FALSE(mixer.HasDevice());
  // Mono feeds both sides; the stereo clip has its own right channel.
  const ClipPtr mono = MakeClip("a", {0.1f, 0.2f, 0.3f, 0.4f});
  const ClipPtr stereo = MakeClip("b", {0.6f, -0.2f, 0.7f, -0.3f, 0.8f, -0.4f}, 2);
  ASSERT_NE(mixer.Play(mono, 1.0f, false), 0u);
  ExpectSamples(Render(mixer, 2), {0.1f, 0.2f});
  ASSERT_NE(mixer.Play(stereo, 1.0f, false), 0u);
  std::vector<float> right;
  ExpectSamples(Render(mixer, 4, &right), {0.9f, 1.0f /* 1.1 clipped */, 0.8f, 0.0f});
  ExpectSamples(right, {0.1f, 0.1f, -0.4f, 0.0f});

  // Clipping also holds below -1.
  const ClipPtr low = MakeClip("low", {-0.7f});
  mixer.Play(low, 1.0f, false);
  mixer.Play(low, 1.0f, false);
  ExpectSamples(Render(mixer, 1), {-1.0f});
}

TEST(AudioMixerTest, VolumePauseAndStop) {
  AudioMixer mixer(AudioMixer::Output::Silent);
  const VoiceId id = mixer.Play(Ramp(), 0.5f, false);
  ExpectSamples(Render(mixer, 3), {0.0f, 0.5f / 48000, 1.0f / 48000});

  mixer.SetVolume(id, 2.0f);  // clamped to full volume
  ExpectSamples(Render(mixer, 1), {3.0f / 48000});

  // A paused voice is silent and keeps its place; it counts as playing.
  mixer.Pause(id, true);
  ExpectSamples(Render(mixer, 2), {0.0f, 0.0f});
  mixer.Advance(0.5);
  EXPECT_TRUE(mixer.IsPlaying(id));
  EXPECT_FLOAT_EQ(mixer.Time(id), 4.0f / 48000);
  mixer.Pause(id, false);
  ExpectSamples(Render(mixer, 1), {4.0f / 48000});

  mixer.SetMasterMute(true);
  ExpectSamples(Render(mixer, 1), {0.0f});
  mixer.SetMasterMute(false);
  ExpectSamples(Render(mixer, 1), {6.0f / 48000});  // muting did not hold the voice back

  mixer.Stop(id);
  EXPECT_FALSE(mixer.IsPlaying(id));
  EXPECT_EQ(mixer.Time(id), 0.0f);
  ExpectSamples(Render(mixer, 1), {0.0f});
}

TEST(AudioMixerTest, LoopWrapsUntilLoopingIsTurnedOff) {
  AudioMixer mixer(AudioMixer::Output::Silent);
  const VoiceId id = mixer.Play(MakeClip("loop", {0.1f, 0.2f, 0.3f}), 1.0f, true);
  ExpectSamples(Render(mixer, 7), {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f});
  EXPECT_TRUE(mixer.IsPlaying(id));
  mixer.SetLoop(id, false);
  ExpectSamples(Render(mixer, 4), {0.2f, 0.3f, 0.0f, 0.0f});
  EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(AudioMixerTest, ClipAtAnotherRateIsResampled) {
  AudioMixer mixer(AudioMixer::Output::Silent);
  mixer.Play(MakeClip("half", {0.0f, 0.4f}, 1, 24000), 1.0f, false);
  ExpectSamples(Render(mixer, 5), {0.0f, 0.2f, 0.4f, 0.4f, 0.0f});
}

TEST(AudioMixerTest, SilentAdvanceMovesVoicesOn) {
  struct Case {
    const char* what;
    int sampleRate;
    bool loop;
    bool paused;
    double advance;                 // seconds, in two equal steps
    std::optional<float> wantTime;  // nullopt: no longer playing
  };
  const Case cases[] = {
      {"one-shot midway", 48000, false, false, 0.2, 0.2f},
      {"one-shot at another rate", 24000, false, false, 0.2, 0.2f},
      {"one-shot past its end", 48000, false, false, 0.6, std::nullopt},
      {"loop wraps", 48000, true, false, 0.7, 0.2f},
      {"paused stays put", 48000, false, true, 0.6, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioMixer mixer(AudioMixer::Output::Silent);
    // Half a second of audio at the clip's rate.
    const auto frames = static_cast<std::size_t>(c.sampleRate / 2);
    const VoiceId id = mixer.Play(MakeClip("half", std::vector<float>(frames, 0.1f), 1, c.sampleRate), 1, c.loop);
    mixer.Pause(id, c.paused);
    mixer.Advance(c.advance / 2);
    mixer.Advance(c.advance / 2);
    EXPECT_EQ(mixer.IsPlaying(id), c.wantTime.has_value());
    EXPECT_NEAR(mixer.Time(id), c.wantTime.value_or(0.0f), 1e-4);
  }
}

TEST(AudioMixerTest, FullVoiceTableReplacesOldestOneShotButNeverALoop) {
  AudioMixer mixer(AudioMixer::Output::Silent);
  const ClipPtr clip = Ramp();
  std::vector<VoiceId> ids;
  const VoiceId music = mixer.Play(clip, 1, true);
  for (int i = 1; i < AudioMixer::kMaxVoices; ++i) ids.push_back(mixer.Play(clip, 1, false));
  const VoiceId extra = mixer.Play(clip, 1, false);
  ASSERT_NE(extra, 0u);
  EXPECT_TRUE(mixer.IsPlaying(music));
  EXPECT_FALSE(mixer.IsPlaying(ids.front()));
  EXPECT_TRUE(mixer.IsPlaying(ids[1]));
  EXPECT_TRUE(mixer.IsPlaying(extra));

  AudioMixer loops(AudioMixer::Output::Silent);
  for (int i = 0; i < AudioMixer::kMaxVoices; ++i) ASSERT_NE(loops.Play(clip, 1, true), 0u);
  const LogLevel level = Log::Threshold();
  Log::SetThreshold(LogLevel::Error);
  EXPECT_EQ(loops.Play(clip, 1, false), 0u);
  Log::SetThreshold(level);
}

TEST(AudioMixerTest, RecordsPlaysWithClockTime) {
  AudioMixer mixer(AudioMixer::Output::Silent);
  const ClipPtr a = MakeClip("Sounds/a", {0.1f});
  const ClipPtr b = MakeClip("Sounds/b", {0.1f});
  mixer.Play(a, 1, false);  // before recording: not kept
  mixer.SetRecording(true);
  mixer.Advance(0.25);
  mixer.Play(a, 0.5f, false);
  std::vector<float> out(std::size_t{2} * 4800);
  mixer.Mix(out.data(), 4800);  // Mix moves the clock on too
  mixer.Play(b, 1.0f, true);

  const auto& played = mixer.Recorded();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clip, "Sounds/a");
  EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
  EXPECT_NEAR(played[0].time, 0.25, 1e-9);
  EXPECT_FALSE(played[0].loop);
  EXPECT_EQ(played[1].clip, "Sounds/b");
  EXPECT_NEAR(played[1].time, 0.35, 1e-9);
  EXPECT_TRUE(played[1].loop);

  mixer.ClearRecorded();
  EXPECT_TRUE(mixer.Recorded().empty());
  mixer.SetRecording(false);
  mixer.Play(a, 1, false);
  EXPECT_TRUE(mixer.Recorded().empty());
}

TEST(AudioMixerTest, RejectsClipsItCannotPlay) {
  const LogLevel level = Log::Threshold();
  Log::SetThreshold(LogLevel::Error);
  AudioMixer mixer(AudioMixer::Output::Silent);
  EXPECT_EQ(mixer.Play(nullptr, 1, false), 0u);
  EXPECT_EQ(mixer.Play(MakeClip("empty", {}), 1, false), 0u);
  EXPECT_EQ(mixer.Play(MakeClip("surround", std::vector<float>(6, 0.1f), 6), 1, false), 0u);
  EXPECT_EQ(mixer.Play(MakeClip("odd stereo", {0.1f}, 2), 1, false), 0u);
  Log::SetThreshold(level);
  // Operations on no voice are harmless.
  mixer.Stop(0);
  mixer.Pause(12345, true);
  EXPECT_FALSE(mixer.IsPlaying(0));
}

// Sets an environment variable for one scope, then puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(AudioMixerTest, DeviceThatCannotOpenFallsBackToSilent) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
  testing::internal::CaptureStderr();
  AudioMixer mixer(AudioMixer::Output::Device);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(mixer.HasDevice());
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_NE(log.find("audio: no device ("), std::string::npos) << log;
  EXPECT_NE(log.find("); playing silently"), std::string::npos) << log;

  // It then behaves as a Silent mixer.
  const VoiceId id = mixer.Play(Ramp(), 1, false);
  mixer.Advance(0.5);
  EXPECT_NEAR(mixer.Time(id), 0.5f, 1e-4);
}

TEST(AudioMixerTest, DeviceOpensAndClosesWhileVoicesPlay) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioMixer mixer(AudioMixer::Output::Device);
  ASSERT_TRUE(mixer.HasDevice());
  // Ten seconds of silence (at a low rate, to keep it small).
  const VoiceId id = mixer.Play(MakeClip("long", std::vector<float>(10000, 0.0f), 1, 1000), 1, false);
  mixer.Advance(20.0);  // the device moves voices on, not the frame clock
  EXPECT_TRUE(mixer.IsPlaying(id));
  EXPECT_LT(mixer.Time(id), 10.0f);
}

}  // namespace
}  // namespace engine
