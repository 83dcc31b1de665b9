// Shared utilities: number text, conversions, seeded random ranges, object
// activation, scene operations with callbacks and clamped frame times.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "framework/enable_behaviour.h"
#include "framework/util.h"

namespace {

using tapsmith::CUtil;

// Each test starts on a new engine with in-memory preferences and a fixed seed. The CUtil calls
// are not handed that engine, so a test that calls Start again swaps the engine under them and
// rewinds the random sequence.
class UtilTest : public ::testing::Test {
 protected:
  void Start(uint32_t seed = 7) {
    // Destroys the old engine before the new one is built. The assignment below would otherwise
    // construct the new engine while the old one was still alive.
    engine_.reset();
    engine::EngineConfig config;
    config.memoryPrefs = true;
    config.seed = seed;
    engine_ = std::make_unique<engine::Engine>(config);
  }
  void SetUp() override { Start(); }
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(UtilTest, NumberText) {
  struct Case {
    std::string got, expected;
  };
  // Groups are counted from the right, so 123456 in twos gives 12,34,56, and a minus sign is not
  // counted as a digit. INT_MIN has its own row because its magnitude, 2147483648, does not fit an
  // int. ZeroPad sets a minimum width and cuts nothing: 123 at width 2 stays 123.
  const Case cases[] = {
      {CUtil::InsertComma("123", 3), "123"},
      {CUtil::InsertComma("1234", 3), "1,234"},
      {CUtil::InsertComma("1234567", 3), "1,234,567"},
      {CUtil::InsertComma("123456", 2), "12,34,56"},
      {CUtil::InsertComma("", 3), ""},
      {CUtil::InsertComma(-1234567), "-1,234,567"},
      {CUtil::InsertComma(0), "0"},
      {CUtil::InsertComma(INT_MIN), "-2,147,483,648"},
      {CUtil::ZeroPad(7, 2), "07"},
      {CUtil::ZeroPad(123, 2), "123"},
      {CUtil::ZeroPad("", 2), "00"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST_F(UtilTest, Conversions) {
  EXPECT_EQ(CUtil::SafeDivide(4, 0), 0.0f);
  // Two int arguments still give a fraction; integer division would make this 0.
  EXPECT_EQ(CUtil::SafeDivide(1, 4), 0.25f);
  // One sign and surrounding whitespace are accepted, and both ends of the int range still count.
  for (const char* yes : {"12", "-5", "+7", "2147483647", "-2147483648", " 1", "1 ", "\t-3\r\n", "  +4  "})
    EXPECT_TRUE(CUtil::IsInteger(yes)) << yes;
  // 2147483648 is one past INT_MAX. Whitespace is refused between digits and between the sign and
  // the digits.
  for (const char* no : {"", "-", "+", "1.5", "abc", "12a", "2147483648", "+-1", "   ", "1 2", "- 1", "+ 1"})
    EXPECT_FALSE(CUtil::IsInteger(no)) << no;
  int parsed = 9;
  EXPECT_TRUE(CUtil::TryParseInt(" -42\t", parsed));
  EXPECT_EQ(parsed, -42);
  EXPECT_FALSE(CUtil::TryParseInt("4 2", parsed));
  EXPECT_EQ(parsed, -42) << "left alone on failure";
  // The layer number wraps at 32: 33 becomes bit 1, whose mask is 2. A plain shift of a 32-bit
  // value by 33 would be undefined.
  EXPECT_EQ(CUtil::LayerBit(33), 2);
  // Only the lower end is clamped: -1 becomes 0, while 2 passes through.
  EXPECT_EQ(CUtil::SetAlpha(engine::Color::White(), -1).a, 0.0f);
  EXPECT_EQ(CUtil::SetAlpha(engine::Color::White(), 2).a, 2.0f);
}

TEST_F(UtilTest, RandomRangesIncludeBothEndsAndRepeatWithTheSeed) {
  std::vector<int> draws;
  bool low = false, high = false;
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(CUtil::RandomRange(5, 5), 5);
    // The bounds may come in either order; 3, 1 draws from 1 to 3.
    int v = CUtil::RandomRange(3, 1);
    ASSERT_TRUE(v >= 1 && v <= 3) << v;
    low |= v == 1;
    high |= v == 3;
    float f = CUtil::RandomRange(3.0f, 1.0f);
    ASSERT_TRUE(f >= 1.0f && f <= 3.0f) << f;
    draws.push_back(v);
  }
  EXPECT_TRUE(low && high) << "both ends of the int range are drawn";
  // The same seed as SetUp used. The loop below must make the same three calls in the same order,
  // since a skipped or swapped draw could shift the values that follow.
  Start(7);
  std::vector<int> again;
  for (int i = 0; i < 300; ++i) {
    CUtil::RandomRange(5, 5);
    again.push_back(CUtil::RandomRange(3, 1));
    CUtil::RandomRange(3.0f, 1.0f);
  }
  EXPECT_EQ(draws, again);
}

// Ranges touching the ends of the int range: the exclusive end INT_MAX + 1
// does not fit an int, and every end is still drawn.
TEST_F(UtilTest, IntRangesAtTheEndsOfTheIntRangeKeepBothEnds) {
  struct Case {
    int a, b;
  };
  const Case cases[] = {{INT_MAX - 1, INT_MAX}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN + 1}, {INT_MIN, INT_MIN},
                        {INT_MAX, INT_MAX - 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
    const int lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    bool low = false, high = false;
    for (int i = 0; i < 200; ++i) {
      const int v = CUtil::RandomRange(c.a, c.b);
      ASSERT_TRUE(v >= lo && v <= hi) << v;
      low |= v == lo;
      high |= v == hi;
    }
    EXPECT_TRUE(low && high);
  }
  // This range holds 2^32 values, a count that overflows even a 32-bit unsigned, so a width worked
  // out in 32 bits would come out as 0.
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    const int v = CUtil::RandomRange(INT_MIN, INT_MAX);
    negative |= v < 0;
    positive |= v >= 0;
  }
  EXPECT_TRUE(negative && positive) << "the whole int range is drawn from";
}

TEST_F(UtilTest, ActivateCancelsAPendingTimedChange) {
  engine::GameObject* go = engine::GameObject::Create("thing");
  // Kept inactive so that the component's fields are set before it can wake and act on them.
  go->SetActive(false);
  auto* pending = go->AddComponent<tapsmith::EnableBehaviour>();
  pending->OnStart = tapsmith::eEnableTiming::UPDATE;
  pending->Enabled = false;  // would switch the object off in its first frame
  CUtil::Activate(go);
  engine_->Step(1 / 60.f);
  engine_->Step(1 / 60.f);
  EXPECT_TRUE(go->ActiveSelf());
  EXPECT_EQ(go->GetComponent<tapsmith::EnableBehaviour>(), nullptr);
  CUtil::Deactivate(go);
  EXPECT_FALSE(go->ActiveSelf());
}

TEST_F(UtilTest, SceneOperationsCallBackAtOnceWhenNothingIsToBeDone) {
  content::RegisterScenes();
  engine::SceneManager::LoadScene(1);
  engine_->Step(1 / 60.f);
  std::vector<engine::Var> got;
  // Adds two entries per call, so the size of got tells how often it ran: 2 after the load, 4
  // after the unload.
  auto record = engine::Callback::Lambda([&](engine::Var w, engine::Var l) {
    got.push_back(w);
    got.push_back(l);
  });
  EXPECT_TRUE(CUtil::LoadScene(1, record));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].Get<engine::Scene>(), CUtil::GetScene(1)) << "the loaded scene's handle";
  EXPECT_FALSE(CUtil::LoadScene(1)) << "already loaded, no callback";
  // An unload with no valid scene must hand these two values to the callback unchanged.
  engine::Var w = engine::Var::Box(3), l = engine::Var::Box(4);
  CUtil::UnloadScene(engine::Scene(), record, w, l);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_TRUE(got[2] == w && got[3] == l);
}

TEST_F(UtilTest, FrameTimesAreClamped) {
  // A 0.2 s frame is over both limits, so each call returns its own cap.
  engine_->Step(0.2f);
  EXPECT_FLOAT_EQ(CUtil::UnscaledDeltaTime(false), 1 / 30.0f);
  EXPECT_FLOAT_EQ(CUtil::UnscaledDeltaTime(true), 1 / 60.0f);
  engine_->Step(1 / 30.0f);
  EXPECT_FLOAT_EQ(CUtil::FrameRatio(false), 1.0f) << "about 2, capped";
  // Half of a 1/60 s frame, so the ratio is 0.5. The next step is longer but runs at time scale 0,
  // and must leave this value standing.
  engine_->Step(1 / 120.0f);
  EXPECT_NEAR(CUtil::FrameRatio(false), 0.5f, 1e-4);
  engine::Time::SetTimeScale(0);
  engine_->Step(1 / 30.0f);
  EXPECT_NEAR(CUtil::FrameRatio(false), 0.5f, 1e-4) << "unchanged while the game time stands still";
}

}  // namespace
