#include "content/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runner/autoplay.h"
#include "runner/runner.h"
#include "engine/player_prefs.h"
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

}  // namespace
}  // namespace content
