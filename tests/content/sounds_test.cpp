#include "content/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "engine/player_prefs.h"
#include "framework/config.h"
#include "runner/autoplay.h"
#include "runner/runner.h"
#include "stage/normal_stage_behaviour.h"
#include "stage/note_behaviour.h"

namespace content {
namespace {

// Every clip the game asks for, with its rough duration in seconds.
struct Expected {
  const char* name;
  double seconds;
};
const Expected kExpected[] = {
    {"Sounds/metronome", 0.04},    {"Sounds/metronome_accent", 0.04}, {"Sounds/nail_pop", 0.08},
    {"Sounds/hammer_hit", 0.15},   {"Sounds/hammer_swing", 0.12},     {"Sounds/miss", 0.25},
    {"Sounds/fail", 0.6},          {"Sounds/coin", 0.12},             {"Sounds/button", 0.05},
    {"Sounds/progress_sample", 0.03}, {"Sounds/alert", 0.3},         {"Sounds/music_loop", 8.0},
};

TEST(SoundsTest, EveryNameGivesADeterministicCleanClip) {
  std::vector<std::string> want;
  for (const Expected& e : kExpected) want.emplace_back(e.name);
  EXPECT_EQ(SoundNames(), want);

  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.name);
    const engine::ClipPtr clip = SynthesizeClip(e.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, e.name);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->sampleRate, 48000);
    ASSERT_FALSE(clip->samples.empty());
    EXPECT_NEAR(clip->Length(), e.seconds, e.seconds * 0.2);

    float peak = 0.0f;
    for (float s : clip->samples) {
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::abs(s));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.1f);  // audible
    // Starts and ends at rest, so playing it does not click.
    EXPECT_LT(std::abs(clip->samples.front()), 0.02f);
    EXPECT_LT(std::abs(clip->samples.back()), 0.02f);

    EXPECT_EQ(SynthesizeClip(e.name)->samples, clip->samples);
  }
}

TEST(SoundsTest, UnknownNameGivesNull) {
  for (const char* name : {"", "Sounds/", "Sounds/nope", "sounds/coin", "Sounds/coin ", "coin"}) {
    EXPECT_EQ(SynthesizeClip(name), nullptr) << name;
  }
}

// The largest rise of the level (RMS over 100 ms, taken every 10 ms) within
// 50 ms, as a share of the loudest level: what a beat's onsets show.
float LargestOnset(const std::vector<float>& s) {
  constexpr std::size_t kWindow = 4800, kHop = 480, kBack = 5;
  std::vector<float> level;
  for (std::size_t at = 0; at + kWindow <= s.size(); at += kHop) {
    double sum = 0;
    for (std::size_t i = at; i < at + kWindow; ++i) sum += static_cast<double>(s[i]) * s[i];
    level.push_back(static_cast<float>(std::sqrt(sum / kWindow)));
  }
  float loudest = 0.0f, rise = 0.0f;
  for (float l : level) loudest = std::max(loudest, l);
  for (std::size_t i = kBack; i < level.size(); ++i) rise = std::max(rise, level[i] - level[i - kBack]);
  return loudest > 0 ? rise / loudest : 0.0f;
}

TEST(SoundsTest, MusicLoopJoinsSmoothlyAndCarriesNoBeat) {
  const engine::ClipPtr clip = SynthesizeClip("Sounds/music_loop");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->samples.size(), 8u * 48000);
  const std::vector<float>& s = clip->samples;
  float largestStep = 0.0f;
  for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  const float joinStep = std::abs(s.front() - s.back());
  EXPECT_LT(joinStep, 0.02f);
  EXPECT_LE(joinStep, largestStep);
  // Voices swell in over a second or more: no onset to hear as a beat.
  EXPECT_LT(LargestOnset(s), 0.1f);
  // A beat's onsets do show: the metronome's tick on every half second.
  const engine::ClipPtr tick = SynthesizeClip("Sounds/metronome");
  std::vector<float> ticking(s.size(), 0.0f);
  for (std::size_t at = 0; at + tick->samples.size() < ticking.size(); at += 24000)
    std::copy(tick->samples.begin(), tick->samples.end(), ticking.begin() + static_cast<std::ptrdiff_t>(at));
  EXPECT_GT(LargestOnset(ticking), 0.5f);
}

// What the music played in a run through every speed row, rebuilt from the
// headless mixer's recording: the loop restarts with every note, so each
// play sounds from the loop's start until the next one.
TEST(SoundsTest, MusicHeardThroughEverySpeedRowCarriesNoBeat) {
  runner::GameRunner run;
  engine::PlayerPrefs::SetInt("Tutorial", 1);
  run.Engine().AddModule(std::make_unique<runner::Autoplay>(run.Input(), 1.0f, 2));
  run.RunSeconds(70.0f);
  ASSERT_GE(tapsmith::NormalStageBehaviour::GetNormalStage()->nLevel, 4) << run.Summary();  // the last row
  const engine::ClipPtr loop = SynthesizeClip("Sounds/music_loop");
  std::vector<double> starts;
  for (const auto& p : run.Mixer().Recorded()) {
    if (p.clip.find("music_loop") == std::string::npos) continue;
    EXPECT_TRUE(p.loop);
    starts.push_back(p.time);
  }
  ASSERT_GT(starts.size(), 15u) << "one loop start per note";
  std::vector<float> heard;
  for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
    const auto frames = static_cast<std::size_t>((starts[k + 1] - starts[k]) * 48000);
    for (std::size_t i = 0; i < frames; ++i) heard.push_back(loop->samples[i % loop->samples.size()]);
  }
  EXPECT_LT(LargestOnset(heard), 0.1f);
}

// What the game sounded like, played headless through the frame loop with a
// stand-in player: the left channel of the silent mixer's recorded output,
// sample by sample, and where the music loop started. `prefs` runs before
// the first frame.
struct Heard {
  std::vector<float> left;
  std::vector<std::size_t> musicStarts;  // samples into `left`
};
Heard HeardInPlay(const std::string& script, double seconds, void (*prefs)() = nullptr) {
  runner::GameRunner run;
  engine::PlayerPrefs::SetInt("Tutorial", 1);
  if (prefs) prefs();
  run.Engine().AddModule(std::make_unique<runner::Autoplay>(run.Input(), 1.0f, 2));
  run.Mixer().SetRecordingOutput(true);
  std::vector<engine::ScriptedEvent> events;
  std::string error;
  EXPECT_TRUE(engine::ParseInputScript(script, events, error)) << error;
  auto platform = engine::MakeHeadlessPlatform(std::move(events));
  EXPECT_TRUE(platform->Init({}, error)) << error;
  engine::RunOptions options;
  options.seconds = seconds;
  engine::RunFrames(run.Engine(), *platform, run.Input(), options);
  const std::vector<float>& out = run.Mixer().RecordedOutput();
  Heard heard;
  for (std::size_t i = 0; i < out.size(); i += 2) heard.left.push_back(out[i]);
  for (const auto& p : run.Mixer().Recorded())
    if (p.clip == "Sounds/music_loop") heard.musicStarts.push_back(static_cast<std::size_t>(std::lround(p.time * 48000)));
  return heard;
}

// Out of focus the game's frames stop and so does its sound, music and
// effects alike: silence for as long as the window is away, then the same
// sound as a run that never lost focus, from where it stopped.
TEST(SoundsTest, OutOfFocusTheSoundHoldsWithTheFramesAndResumesWhereItStopped) {
  constexpr std::size_t kRate = 48000, kRamp = engine::AudioMixer::kRampFrames;
  constexpr double kAway = 3.0;
  const std::vector<float> steady = HeardInPlay("", 8.0).left;
  const std::vector<float> away = HeardInPlay("6.0 focus-lost\n9.0 focus-gained\n", 8.0).left;
  ASSERT_EQ(steady.size(), 8 * kRate);
  ASSERT_EQ(away.size(), static_cast<std::size_t>((8.0 + kAway) * kRate));
  // Focus goes in the frame that ends at 6 s: the sound is the same until then.
  const std::size_t lost = (6 * 60 - 1) * kRate / 60;
  for (std::size_t i = 0; i < lost; ++i) ASSERT_EQ(away[i], steady[i]) << "sample " << i;
  float loud = 0.0f;
  for (std::size_t i = lost - kRate; i < lost; ++i) loud = std::max(loud, std::abs(steady[i]));
  ASSERT_GT(loud, 0.05f) << "the music plays before focus goes";
  // It fades out within the ramp and is silent while away.
  const auto back = lost + static_cast<std::size_t>(kAway * kRate);
  for (std::size_t i = lost + kRamp; i < back; ++i) ASSERT_EQ(away[i], 0.0f) << "sample " << i << " while away";
  // Back, it fades in and goes on as if it had never stopped.
  for (std::size_t i = back + kRamp; i < away.size(); ++i)
    ASSERT_NEAR(away[i], steady[i - (back - lost)], 1e-6f) << "sample " << i << " after the return";
}

// The largest change between neighbouring samples within 10 ms of `at`.
float StepAround(const std::vector<float>& s, std::size_t at) {
  constexpr std::size_t kNear = 480;
  float step = 0.0f;
  for (std::size_t i = at > kNear ? at - kNear : 1; i < std::min(at + kNear, s.size()); ++i)
    step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

// The music loop restarts with every note. Heard alone (sound effects off),
// a restart ramps the old loop out over a few milliseconds: the largest
// sample step at a restart stays near the music's own largest step, where a
// cut at full level would jump by the whole level.
TEST(SoundsTest, TheMusicRestartsAtEveryNoteWithoutAClick) {
  const Heard heard = HeardInPlay("", 20.0, [] { engine::PlayerPrefs::SetInt(tapsmith::CConfigKey::strNotSound, 1); });
  const engine::ClipPtr loop = SynthesizeClip("Sounds/music_loop");
  float ownStep = 0.0f;
  for (std::size_t i = 1; i < loop->samples.size(); ++i)
    ownStep = std::max(ownStep, std::abs(loop->samples[i] - loop->samples[i - 1]));
  ownStep *= 0.35f;  // the loop's volume on its source
  ASSERT_GE(heard.musicStarts.size(), 4u) << "a restart with every note";
  const std::vector<std::size_t> restarts(heard.musicStarts.begin() + 1, heard.musicStarts.end());
  float level = 0.0f;
  for (std::size_t r : restarts) {
    SCOPED_TRACE(r);
    ASSERT_LT(r, heard.left.size());
    for (std::size_t i = r - 480; i < r; ++i) level = std::max(level, std::abs(heard.left[i]));
    EXPECT_LE(StepAround(heard.left, r), ownStep + 0.35f / engine::AudioMixer::kRampFrames);
  }
  EXPECT_GT(level, 0.05f) << "the loop is cut while it sounds";
}

}  // namespace
}  // namespace content
