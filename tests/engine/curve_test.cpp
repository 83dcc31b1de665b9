// Keyframe curves and gradients, as tables of evaluated points.
#include "engine/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

// Each row pairs a curve with a time and the value expected there. Times outside the keys must
// give the nearest end key's value: the line from (0, 0) to (2, 4) yields 0 at -1 and 4 at 9.
TEST(CurveTest, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
  const float inf = std::numeric_limits<float>::infinity();
  // Tangents are slopes per second, so they scale with the key interval:
  // an out tangent of 1 over a 2 s segment lifts its middle twice as much.
  const AnimationCurve bump1({{0, 0, 0, 1}, {1, 0, -1, 0}});
  // With both values 0, only tangents lift the middle. Here the out tangent alone gives 0.125 * 2
  // s * 1 = 0.25; in bump1 each end adds 0.125 * 1 s * 1, also 0.25.
  const AnimationCurve bump2({{0, 0, 0, 1}, {2, 0, 0, 0}});
  // Once sorted, the values run 0, 1, 4, so 1.5 s lies halfway between 1 and 4 with flat tangents:
  // 2.5.
  const AnimationCurve unsorted({{2, 4, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}});
  // An infinite tangent makes the segment a step: it keeps 1 right up to the next key, then jumps
  // to 5.
  const AnimationCurve step({{0, 1, 0, inf}, {1, 5, 0, 0}});
  const struct {
    const char* name;
    AnimationCurve curve;
    float t, want;
  } cases[] = {
      {"linear before", AnimationCurve::Linear(0, 0, 2, 4), -1, 0},
      {"linear start", AnimationCurve::Linear(0, 0, 2, 4), 0, 0},
      {"linear middle", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1},
      {"linear end", AnimationCurve::Linear(0, 0, 2, 4), 2, 4},
      {"linear after", AnimationCurve::Linear(0, 0, 2, 4), 9, 4},
      {"ease middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {"ease quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"ease shifted", AnimationCurve::EaseInOut(1, 10, 3, 20), 1.5f, 11.5625f},
      {"constant", AnimationCurve::Constant(0, 1, 3), 0.7f, 3},
      {"tangents 1 s", bump1, 0.5f, 0.25f},
      {"tangents 2 s", bump2, 1.0f, 0.25f},
      {"sorted keys, 2nd segment", unsorted, 1.5f, 2.5f},
      {"step holds", step, 0.99f, 1},
      {"step lands", step, 1, 5},
      {"one key", AnimationCurve({{1, 7, 0, 0}}), 0, 7},
      {"no keys", AnimationCurve(), 1, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.want, 1e-5f) << c.name;
}

TEST(CurveTest, AddKeyReplacesAKeyAtTheSameTime) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
  // Linear already has a key at time 1, so this one takes its place; the next call inserts between
  // the two, leaving three keys and not four.
  c.AddKey({1, 3, 0, 0});
  c.AddKey({0.5f, 9, 0, 0});
  ASSERT_EQ(c.Keys().size(), 3u);
  EXPECT_EQ(c.Keys()[1].time, 0.5f);
  EXPECT_EQ(c.Evaluate(1), 3);
  EXPECT_EQ(c.EndTime(), 1);
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
  // Alpha keys given out of order: 1 at time 0, 0 at time 0.5.
  const Gradient g({{Color{1, 0, 0, 1}, 0}, {Color{0, 0, 1, 1}, 1}}, {{0.0f, 0.5f}, {1.0f, 0.0f}});
  // At 0.25 the colour is a quarter of the way to blue while alpha is already halfway from 1 to 0.
  // From 0.5 on, alpha stays 0 although the colour still blends.
  const struct {
    float t;
    Color want;
  } cases[] = {
      {-1, {1, 0, 0, 1}},       {0, {1, 0, 0, 1}}, {0.25f, {0.75f, 0, 0.25f, 0.5f}},
      {0.75f, {0.25f, 0, 0.75f, 0}}, {1, {0, 0, 1, 0}}, {2, {0, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    const Color got = g.Evaluate(c.t);
    EXPECT_NEAR(got.r, c.want.r, 1e-6f) << c.t;
    EXPECT_NEAR(got.g, c.want.g, 1e-6f) << c.t;
    EXPECT_NEAR(got.b, c.want.b, 1e-6f) << c.t;
    EXPECT_NEAR(got.a, c.want.a, 1e-6f) << c.t;
  }
  EXPECT_EQ(Gradient().Evaluate(0.5f), Color::White());
}

}  // namespace
