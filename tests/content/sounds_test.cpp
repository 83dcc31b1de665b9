#include "content/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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
    if (std::string(e.name) != "Sounds/music_loop") {
      EXPECT_LT(std::abs(clip->samples.back()), 0.02f);
    }

    EXPECT_EQ(SynthesizeClip(e.name)->samples, clip->samples);
  }
}

TEST(SoundsTest, UnknownNameGivesNull) {
  for (const char* name : {"", "Sounds/", "Sounds/nope", "sounds/coin", "Sounds/coin ", "coin"}) {
    EXPECT_EQ(SynthesizeClip(name), nullptr) << name;
  }
}

TEST(SoundsTest, MusicLoopIsFourBarsAndJoinsSmoothly) {
  const engine::ClipPtr clip = SynthesizeClip("Sounds/music_loop");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->samples.size(), 4u * 4 * 24000);  // 16 beats of half a second
  const std::vector<float>& s = clip->samples;
  float largestStep = 0.0f;
  for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  const float joinStep = std::abs(s.front() - s.back());
  EXPECT_LT(joinStep, 0.02f);
  EXPECT_LE(joinStep, largestStep);
}

}  // namespace
}  // namespace content
