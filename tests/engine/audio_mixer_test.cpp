#include "engine/audio_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// A clip holding one level throughout, long enough to outlast every ramp.
ClipPtr Flat(float level) { return MakeClip("flat", std::vector<float>(48000, level)); }

// The largest change from one output frame to the next (left channel).
float LargestStep(const std::vector<float>& s) {
  float step = 0.0f;
  for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

TEST(AudioMixerTest, VolumePauseAndStop) {
  constexpr int kRamp = AudioMixer::kRampFrames;
  AudioMixer mixer(AudioMixer::Output::Silent);
  const VoiceId id = mixer.Play(Ramp(), 0.5f, false);
  ExpectSamples(Render(mixer, 3), {0.0f, 0.5f / 48000, 1.0f / 48000});

  mixer.SetVolume(id, 2.0f);  // clamped to full volume, reached over the ramp
  Render(mixer, kRamp);
  const float at = (3.0f + kRamp) / 48000;
  ExpectSamples(Render(mixer, 1), {at});

  // A paused voice fades out, is silent, and resumes where it was paused;
  // it counts as playing meanwhile.
  mixer.Pause(id, true);
  EXPECT_FLOAT_EQ(mixer.Time(id), at + 1.0f / 48000);
  Render(mixer, kRamp);
  ExpectSamples(Render(mixer, 2), {0.0f, 0.0f});
  mixer.Advance(0.5);
  EXPECT_TRUE(mixer.IsPlaying(id));
  EXPECT_FLOAT_EQ(mixer.Time(id), at + 1.0f / 48000);
  mixer.Pause(id, false);
  Render(mixer, kRamp);
  ExpectSamples(Render(mixer, 1), {at + (1.0f + kRamp) / 48000});

  mixer.SetMasterMute(true);
  ExpectSamples(Render(mixer, 1), {0.0f});
  mixer.SetMasterMute(false);
  ExpectSamples(Render(mixer, 1), {at + (3.0f + kRamp) / 48000});  // muting did not hold the voice back

  mixer.Stop(id);
  EXPECT_FALSE(mixer.IsPlaying(id));
  EXPECT_EQ(mixer.Time(id), 0.0f);
  Render(mixer, kRamp);
  ExpectSamples(Render(mixer, 1), {0.0f});
}

// A voice cut, paused, turned down or restarted while it sounds ramps over
// a few milliseconds: no step between output frames is larger than the
// ramp's, and the ramp ends within kRampSeconds.
TEST(AudioMixerTest, EveryLevelChangeOfASoundingVoiceRamps) {
  constexpr int kRamp = AudioMixer::kRampFrames;
  constexpr float kLevel = 0.8f;
  constexpr float kRampStep = 1.0f / kRamp + 1e-6f;  // full scale over the ramp
  struct Case {
    const char* what;
    void (*change)(AudioMixer&, VoiceId&);
    float after;  // the level once the ramp is over
  };
  const Case cases[] = {
      {"stop", [](AudioMixer& m, VoiceId& id) { m.Stop(id); }, 0.0f},
      {"pause", [](AudioMixer& m, VoiceId& id) { m.Pause(id, true); }, 0.0f},
      {"whole mixer paused", [](AudioMixer& m, VoiceId&) { m.SetPaused(true); }, 0.0f},
      {"turned off", [](AudioMixer& m, VoiceId& id) { m.SetVolume(id, 0.0f); }, 0.0f},
      {"turned down", [](AudioMixer& m, VoiceId& id) { m.SetVolume(id, 0.25f); }, 0.25f},
      // A restart: the old voice fades out while the new one starts at rest.
      {"restarted", [](AudioMixer& m, VoiceId& id) {
         m.Stop(id);
         std::vector<float> rising(4800);
         for (std::size_t i = 0; i < rising.size(); ++i) rising[i] = kLevel * static_cast<float>(i) / 4800;
         id = m.Play(MakeClip("rising", rising), 1.0f, true);
       }, kLevel * kRamp / 4800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioMixer mixer(AudioMixer::Output::Silent);
    VoiceId id = mixer.Play(Flat(1.0f), kLevel, true);
    std::vector<float> heard = Render(mixer, 100);
    c.change(mixer, id);
    const std::vector<float> ramp = Render(mixer, kRamp + 1);
    heard.insert(heard.end(), ramp.begin(), ramp.end());
    EXPECT_LE(LargestStep(heard), kRampStep);
    EXPECT_NEAR(heard.back(), c.after, 1e-5f);
  }
}

TEST(AudioMixerTest, APausedMixerHoldsEveryVoiceAndResumesWhereItStopped) {
  AudioMixer mixer(AudioMixer::Output::Silent);
  mixer.SetRecordingOutput(true);
  const VoiceId music = mixer.Play(Ramp(), 1.0f, true);
  const VoiceId effect = mixer.Play(Ramp(), 0.5f, false);
  mixer.Advance(0.1);
  mixer.SetPaused(true);
  EXPECT_TRUE(mixer.Paused());
  EXPECT_NEAR(mixer.Time(music), 0.1f, 1e-6f);
  mixer.Advance(2.0);  // away: the clock moves on, the voices do not
  const VoiceId waiting = mixer.Play(Ramp(), 1.0f, false);  // played meanwhile: waits at its start
  mixer.Advance(0.5);
  EXPECT_TRUE(mixer.IsPlaying(music));
  EXPECT_TRUE(mixer.IsPlaying(effect));
  EXPECT_NEAR(mixer.Time(music), 0.1f, 1e-6f);
  EXPECT_NEAR(mixer.Time(effect), 0.1f, 1e-6f);
  EXPECT_EQ(mixer.Time(waiting), 0.0f);
  mixer.SetPaused(false);
  mixer.Advance(0.2);

  const std::vector<float>& out = mixer.RecordedOutput();
  ASSERT_EQ(out.size(), std::size_t{2} * 48000 * 28 / 10);
  auto left = [&](double seconds) { return out[2 * static_cast<std::size_t>(std::lround(seconds * 48000))]; };
  // Before: music and effect; away: silence after the fade; after: both
  // again from where they were (a ramp of i/48000 shows the place) and the
  // waiting one from its start.
  EXPECT_NEAR(left(0.05), 1.5f * 0.05f, 1e-5f);
  for (double t = 0.1 + AudioMixer::kRampSeconds; t < 2.6; t += 0.01) ASSERT_EQ(left(t), 0.0f) << t;
  EXPECT_NEAR(left(2.7), 1.5f * 0.2f + 0.1f, 1e-5f);
  float step = 0.0f;
  for (std::size_t i = 2; i < out.size(); i += 2) step = std::max(step, std::abs(out[i] - out[i - 2]));
  EXPECT_LT(step, 2.0f / AudioMixer::kRampFrames) << "no click at the pause or the resume";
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

// A silent mixer mixes only while its output is recorded; otherwise it moves
// the voices on unmixed. Both keep the same places, ramps and ends.
TEST(AudioMixerTest, AdvancingUnmixedKeepsThePlacesOfAMixedAdvance) {
  AudioMixer mixed(AudioMixer::Output::Silent), unmixed(AudioMixer::Output::Silent);
  mixed.SetRecordingOutput(true);
  struct Both {
    AudioMixer& m;
    VoiceId loop = 0, shot = 0;
  };
  Both both[] = {{mixed}, {unmixed}};
  // Each step acts on both mixers alike, then moves them on by `advance`.
  const std::vector<std::pair<void (*)(Both&), double>> steps = {
      {[](Both& b) { b.loop = b.m.Play(Ramp(), 0.8f, true); }, 0.01},
      {[](Both& b) { b.m.Pause(b.loop, true); }, 0.002},  // mid-fade
      {[](Both& b) { b.m.Pause(b.loop, false); }, 0.02},
      {[](Both& b) { b.m.SetPaused(true); }, 0.3},
      {[](Both& b) { b.shot = b.m.Play(MakeClip("s", std::vector<float>(4800, 0.5f)), 1.0f, false); }, 0.05},
      {[](Both& b) { b.m.SetPaused(false); }, 0.003},
      {[](Both& b) { b.m.SetVolume(b.loop, 0.0f); }, 0.05},
      {[](Both& b) { b.m.Stop(b.loop); }, 0.001},
      {[](Both&) {}, 0.2},
  };
  for (std::size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE(k);
    for (Both& b : both) {
      steps[k].first(b);
      b.m.Advance(steps[k].second);
    }
    EXPECT_EQ(mixed.IsPlaying(both[0].loop), unmixed.IsPlaying(both[1].loop));
    EXPECT_EQ(mixed.IsPlaying(both[0].shot), unmixed.IsPlaying(both[1].shot));
    EXPECT_NEAR(mixed.Time(both[0].loop), unmixed.Time(both[1].loop), 1e-6f);
    EXPECT_NEAR(mixed.Time(both[0].shot), unmixed.Time(both[1].shot), 1e-6f);
  }
  EXPECT_FALSE(unmixed.IsPlaying(both[1].loop));
  EXPECT_FALSE(unmixed.IsPlaying(both[1].shot)) << "the one-shot ran to its end";
  EXPECT_TRUE(unmixed.RecordedOutput().empty());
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
