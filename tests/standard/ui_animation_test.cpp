// UI animation behaviours on a real engine with a fixed clock: move, scale,
// spin, fade and blink of one element, and the reverser.
#include <cmath>
#include <vector>

#include "engine/curve.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "standard/animation/ui_animation_reverser.h"
#include "standard/animation/ui_fade_animation.h"
#include "standard/animation/ui_move_animation.h"
#include "standard/animation/ui_rotate_animation.h"
#include "standard/animation/ui_scale_animation.h"
#include "tests/standard/standard_fixture.h"

using standard::UIAnimation;
using standard::UIAnimationReverser;
using standard::UIBlinkAnimation;
using standard::UIFadeAnimation;
using standard::UIMoveAnimation;
using standard::UIRotateAnimation;
using standard::UIScaleAnimation;

namespace {

// Slow start, fast finish: 0.25 at the middle.
engine::AnimationCurve EaseIn() { return engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 2, 2}}); }

// An angle in (-180, 180].
float Wrap(float degrees) {
  // fmod keeps the sign of its argument, so the result lies strictly between -360 and 360 and one
  // correction is enough: 270 becomes -90 and -270 becomes 90.
  float a = std::fmod(degrees, 360.0f);
  if (a > 180) a -= 360;
  // The equality sends -180 to 180, so half a turn has a single form.
  if (a <= -180) a += 360;
  return a;
}

// Gives each test freshly made elements and a shared counter of finished animations. Start calls
// take a reversed flag, a from-current-state flag and an end action. Since the clock advances a
// fixed 1/60 s per frame, a test can name the value expected at a given moment.
class UIAnimationTest : public standard_test::StandardFixture {
 protected:
  // A UI element at `pos` with `scale`, and a `T` that wakes once `setup`
  // has set its fields (the element's object is activated afterwards).
  template <class T, class Setup>
  T* Make(Setup setup, glm::vec2 pos = {0, 0}, glm::vec3 scale = glm::vec3(1.0f)) {
    engine::GameObject* go = engine::GameObject::CreateUI("element");
    go->SetActive(false);
    // Position and scale are set before the element is activated, so the animation wakes with them
    // as its initial state. Tests that move or scale the element later thereby tell the initial
    // state from the current one.
    go->rectTransform()->anchoredPosition = pos;
    go->rectTransform()->SetLocalScale(scale);
    // Fade and blink work on this group's alpha, and the Alpha helper reads it without a null
    // check, so that helper is for elements made here.
    go->AddComponent<engine::CanvasGroup>();
    T* anim = go->AddComponent<T>();
    setup(*anim);
    go->SetActive(true);
    return anim;
  }
  static glm::vec2 Pos(const UIAnimation* a) { return a->gameObject()->rectTransform()->anchoredPosition; }
  static glm::vec3 Scale(const UIAnimation* a) { return a->transform()->LocalScale(); }
  static float Alpha(const UIAnimation* a) { return a->GetComponent<engine::CanvasGroup>()->alpha; }
  // The returned action writes to this fixture, so ends_ adds up over all the animations that are
  // given one.
  std::function<void()> Count() {
    return [this] { ++ends_; };
  }
  int ends_ = 0;
};

// Traces one run: hidden for the first second, halfway at 1.5 s with x = 10 + 100 / 2 = 60,
// finished after 2 s at 110. The far end differs from the initial state, hence CheckInitState is
// false until Init puts the element back.
TEST_F(UIAnimationTest, MoveHiddenDuringTheDelayThenReappearsAndMoves) {
  UIMoveAnimation* move = Make<UIMoveAnimation>(
      [](UIMoveAnimation& m) {
        m.delayTime = 1;
        m.hideUntilDelay = true;
        m.animTime = 1;
        m.deltaPos = {100, 0};
      },
      {10, 20}, glm::vec3(2.0f));
  move->StartAnimation(false, false, Count());
  EXPECT_EQ(Pos(move), glm::vec2(10, 20));
  // Hiding means a scale of zero, applied by the start call itself before a frame has run. The
  // original scale of 2 has to come back when the delay ends.
  EXPECT_EQ(Scale(move), glm::vec3(0.0f));
  Run(0.95f);
  EXPECT_EQ(Pos(move), glm::vec2(10, 20));
  EXPECT_EQ(Scale(move), glm::vec3(0.0f));
  Run(0.55f);  // half a second into the move
  EXPECT_EQ(Scale(move), glm::vec3(2.0f));
  EXPECT_NEAR(Pos(move).x, 60, 2);
  EXPECT_TRUE(move->animating);
  Run(0.6f);
  EXPECT_EQ(Pos(move), glm::vec2(110, 20));
  EXPECT_EQ(ends_, 1);
  EXPECT_FALSE(move->animating);
  EXPECT_FALSE(move->CheckInitState());
  move->Init();
  EXPECT_TRUE(move->CheckInitState());
}

TEST_F(UIAnimationTest, ReversedScaleIsTheForwardScalePlayedBackwards) {
  UIScaleAnimation* scale = Make<UIScaleAnimation>([](UIScaleAnimation& s) {
    s.animTime = 1;
    s.deltaScale = glm::vec3(1.0f);
    s.animCurve = EaseIn();
  });
  std::vector<float> forward, backward;
  scale->StartAnimation();
  // The sample is taken before the step, so entry k is the scale after k frames and entry 0 the
  // starting value.
  for (int i = 0; i < 60; ++i, Step()) forward.push_back(Scale(scale).x);
  Run(0.1f);
  EXPECT_EQ(Scale(scale), glm::vec3(2.0f));
  scale->StartAnimation(true);
  for (int i = 0; i < 60; ++i, Step()) backward.push_back(Scale(scale).x);
  Run(0.1f);
  EXPECT_EQ(Scale(scale), glm::vec3(1.0f));
  // Frame k of the reversed run must match frame 60 - k of the forward one: for k = 15 that is
  // forward[45], at 0.75 s, where the scale is 1 + 0.75 * 0.75 = 1.5625. The loop starts at 1
  // because forward[60] was not sampled.
  for (int k = 1; k < 60; ++k) EXPECT_NEAR(backward[k], forward[60 - k], 1e-4f) << k;
}

// A reversed move differs from a reversed scale: the path is turned round but the curve still runs
// from its start. Halfway the curve gives 0.25, so y is 100 - 25 = 75, whereas playing the forward
// run backwards would give 25.
TEST_F(UIAnimationTest, ReversedMoveRunsTheCurveForwardFromTheFarEnd) {
  UIMoveAnimation* move = Make<UIMoveAnimation>([](UIMoveAnimation& m) {
    m.animTime = 1;
    m.deltaPos = {0, 100};
    m.animCurve = EaseIn();
  });
  move->StartAnimation(true);
  EXPECT_EQ(Pos(move), glm::vec2(0, 100));
  Run(0.5f);
  EXPECT_NEAR(Pos(move).y, 75, 1);  // eased in: a quarter of the way
  Run(0.6f);
  EXPECT_EQ(Pos(move), glm::vec2(0, 0));
}

TEST_F(UIAnimationTest, ReversedScaleIsNotHiddenAndRestartsFromInitScaleAfterTheDelay) {
  UIScaleAnimation* scale = Make<UIScaleAnimation>([](UIScaleAnimation& s) {
    s.animTime = 1;
    s.delayTime = 0.5f;
    s.hideUntilDelay = true;
    s.deltaScale = glm::vec3(1.0f);
  });
  // Set after the element woke, so its initial scale is still 1 and 3 is merely the current one.
  scale->transform()->SetLocalScale(glm::vec3(3.0f));
  // Despite hideUntilDelay the element keeps showing its current scale during the delay, because
  // hiding doesn't apply to a reversed run.
  scale->StartAnimation(true, true);
  Run(0.4f);
  EXPECT_EQ(Scale(scale), glm::vec3(3.0f));
  Run(0.2f);  // the delay put initScale back, and the reversed run starts there
  // At 0.6 s the run itself is 0.1 s old, which gives 1 - 0.1 = 0.9. A run that began at the far
  // end of the path would be near 1.9.
  EXPECT_NEAR(Scale(scale).x, 1.0f - 0.1f, 0.02f);
  Run(1);
  EXPECT_EQ(Scale(scale), glm::vec3(1.0f));
}

TEST_F(UIAnimationTest, MoveFromCurrentStateCoversTheDeltaAndLandsOnThePathEnd) {
  UIMoveAnimation* move = Make<UIMoveAnimation>([](UIMoveAnimation& m) {
    m.animTime = 1;
    m.deltaPos = {100, 0};
  });
  // Moved after waking, so the path still leads from (0, 0) to (100, 0) while the run starts at y
  // = 50. The delta has no y part, so y stays 50 on the way and changes to 0 when the end position
  // is set.
  move->gameObject()->rectTransform()->anchoredPosition = {0, 50};
  move->StartAnimation(false, true);
  Run(0.5f);
  EXPECT_NEAR(Pos(move).x, 50, 1);
  EXPECT_EQ(Pos(move).y, 50);
  Run(0.6f);
  EXPECT_EQ(Pos(move), glm::vec2(100, 0));
}

TEST_F(UIAnimationTest, AdditionalCurveDrivesTheOtherAxis) {
  // Halfway, the flat curve puts its axis at 50 and the eased one at 25, so the two numbers show
  // which curve drives which axis.
  const engine::AnimationCurve flat = engine::AnimationCurve::Constant(0, 1, 0.5f);
  struct Case {
    bool xAxis;
    glm::vec2 middle;  // x by the axis curve with xAxis set, else y
  } cases[] = {{true, {25, 50}}, {false, {50, 25}}};
  for (const Case& c : cases) {
    UIMoveAnimation* move = Make<UIMoveAnimation>([&](UIMoveAnimation& m) {
      m.animTime = 1;
      m.deltaPos = {100, 100};
      m.animCurve = flat;
    });
    move->StartAnimationWithAdditionalCurve(c.xAxis, EaseIn(), Count());
    Run(0.5f);
    EXPECT_NEAR(Pos(move).x, c.middle.x, 1) << c.xAxis;
    EXPECT_NEAR(Pos(move).y, c.middle.y, 1) << c.xAxis;
    Run(0.6f);
    // The flat curve still gives 0.5 at its end, so reaching 100 on both axes shows that the final
    // position is set outright and not read from the curve.
    EXPECT_EQ(Pos(move), glm::vec2(100, 100));
  }
  EXPECT_EQ(ends_, 2);
}

// Restarting at 0.5 s drops the first run together with its end action. The first counter must
// stay 0 even after the time at which that run would have ended.
TEST_F(UIAnimationTest, NewStartReplacesTheRunningOneWithoutItsEndAction) {
  UIMoveAnimation* move = Make<UIMoveAnimation>([](UIMoveAnimation& m) {
    m.animTime = 1;
    m.deltaPos = {100, 0};
  });
  int first = 0;
  move->StartAnimation(false, false, [&] { ++first; });
  Run(0.5f);
  move->StartAnimation(false, false, Count());
  EXPECT_EQ(Pos(move), glm::vec2(0, 0));  // the new run's own start
  EXPECT_TRUE(move->animating);
  Run(1.1f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(ends_, 1);
}

// With repeatNum 2 the alpha goes from 1 to 0, back to 1 and to 0 again: three legs of 0.5 s,
// ending at 1.5 s. The last sample, at 1.25 s, is still inside the third leg, so no end has been
// reported.
TEST_F(UIAnimationTest, FadeRunsItsLegsAndEndsAfterTheRepeats) {
  UIFadeAnimation* fade = Make<UIFadeAnimation>([](UIFadeAnimation& f) {
    f.animTime = 0.5f;
    f.repeatNum = 2;
  });
  fade->StartAnimation(false, false, Count());
  EXPECT_EQ(Alpha(fade), 1);
  struct Sample {
    float at;  // seconds since the start
    float alpha;
  } samples[] = {{0.25f, 0.5f}, {0.5f, 0.0f}, {0.75f, 0.5f}, {1.0f, 1.0f}, {1.25f, 0.5f}};
  float now = 0;
  for (const Sample& s : samples) {
    Run(s.at - now);
    now = s.at;
    EXPECT_NEAR(Alpha(fade), s.alpha, 0.05f) << s.at;
    EXPECT_EQ(ends_, 0);
  }
  Run(0.3f);
  EXPECT_EQ(Alpha(fade), 0);
  EXPECT_EQ(ends_, 1);
  EXPECT_FALSE(fade->animating);

  // Zero repeats means no end: after 5 s, time for ten legs, the fade is still running and the
  // counter still shows the earlier run's 1.
  fade->repeatNum = 0;
  fade->StartAnimation(false, false, Count());
  Run(5);
  EXPECT_EQ(ends_, 1);
  EXPECT_TRUE(fade->animating);
}

// With no time to fade over, the start call itself puts alpha at the value its leg ends on, here
// 0.8 because the run starts from transparent. The end action has run once two more frames have
// passed.
TEST_F(UIAnimationTest, FadeWithoutDurationShowsEachLegsEnd) {
  UIFadeAnimation* fade = Make<UIFadeAnimation>([](UIFadeAnimation& f) {
    f.repeatNum = 1;
    f.startFromTransparent = true;
    f.fadeOutValue = 0.8f;
  });
  fade->StartAnimation(false, false, Count());
  EXPECT_FLOAT_EQ(Alpha(fade), 0.8f);
  Step(2);
  EXPECT_FLOAT_EQ(Alpha(fade), 0.8f);
  EXPECT_EQ(ends_, 1);
}

TEST_F(UIAnimationTest, RotateSpinsForEverOrEndsAtItsTurn) {
  // At 90 degrees a second, 2 s make 180 whether the spin starts at 0 or at 30; a spin that added
  // to its start would end at 210 in the second case. The endless one has turned 270 after 3 s.
  struct Case {
    float startAngle, animTime;
    float endAngle;  // after 3 s; animating for ever when animTime is 0
  } cases[] = {{0, 2, 180}, {30, 2, 180}, {0, 0, 270}};  // a finite spin ends at T x speed from any start
  for (const Case& c : cases) {
    UIRotateAnimation* spin = Make<UIRotateAnimation>([&](UIRotateAnimation& r) {
      r.rotateSpeed = 90;
      r.animTime = c.animTime;
      r.transform()->SetLocalEulerAngles({0, 0, c.startAngle});
    });
    spin->StartAnimation(false, false, Count());
    Run(3);
    // A finite spin lands exactly; an endless one is one frame's turn either way.
    const float tolerance = c.animTime == 0 ? 2.0f : 1e-3f;
    // The difference is wrapped, not the two angles, so that -90 and 270 count as the same
    // direction: -360 becomes 0.
    EXPECT_NEAR(std::fabs(Wrap(spin->transform()->LocalEulerAngles().z - c.endAngle)), 0, tolerance) << c.startAngle;
    EXPECT_EQ(spin->animating, c.animTime == 0) << c.animTime;
    spin->gameObject()->SetActive(false);
  }
  // Two of the three cases are finite; the endless spin must not report an end.
  EXPECT_EQ(ends_, 2);
}

TEST_F(UIAnimationTest, BlinkFlipsAtEachInterval) {
  UIBlinkAnimation* blink = Make<UIBlinkAnimation>([](UIBlinkAnimation& b) { b.intervalTime = 0.5f; });
  blink->StartAnimation(false, false, Count());
  std::vector<float> seen;
  // Samples fall at 0, 0.5, 1 and 1.5 s, each before the next wait. The first is 0, so a blink
  // begins by hiding the element at the start call.
  for (int i = 0; i < 4; ++i) {
    seen.push_back(Alpha(blink));
    Run(0.5f);
  }
  EXPECT_EQ(seen, (std::vector<float>{0, 1, 0, 1}));
  EXPECT_TRUE(blink->animating);
  EXPECT_EQ(ends_, 0);
}

// A refused start differs from one that ends at once: the end action is not called, neither
// immediately nor during the second that follows. Callers that wait for it must make sure the
// object is active.
TEST_F(UIAnimationTest, StartOnAnInactiveObjectDoesNothing) {
  UIMoveAnimation* move = Make<UIMoveAnimation>([](UIMoveAnimation& m) { m.deltaPos = {100, 0}; });
  UIFadeAnimation* fade = Make<UIFadeAnimation>([](UIFadeAnimation& f) { f.repeatNum = 1; });
  for (UIAnimation* a : std::vector<UIAnimation*>{move, fade}) {
    a->gameObject()->SetActive(false);
    a->StartAnimation(false, false, Count());
    EXPECT_FALSE(a->animating) << a->TypeName();
  }
  move->StartAnimationWithAdditionalCurve(true, {}, Count());
  EXPECT_FALSE(move->animating);
  Run(1);
  EXPECT_EQ(ends_, 0);
  EXPECT_EQ(Pos(move), glm::vec2(0, 0));
}

// On an object without a UI rectangle or an opacity group there is nothing
// to animate: the animation ends at once instead of staying "animating".
TEST_F(UIAnimationTest, NothingToAnimateEndsAtOnce) {
  // Made with Create and not CreateUI, and without a CanvasGroup, so the move lacks its rectangle
  // and the fade and blink lack their alpha.
  engine::GameObject* plain = engine::GameObject::Create("plain");
  auto* move = plain->AddComponent<UIMoveAnimation>();
  auto* fade = plain->AddComponent<UIFadeAnimation>();
  auto* blink = plain->AddComponent<UIBlinkAnimation>();
  move->animTime = fade->animTime = 1;
  fade->repeatNum = 1;
  move->StartAnimation(false, false, Count());
  fade->StartAnimation(false, false, Count());
  blink->StartAnimation(false, false, Count());
  move->StartAnimationWithAdditionalCurve(true, {}, Count());
  for (UIAnimation* a : std::vector<UIAnimation*>{move, fade, blink}) EXPECT_FALSE(a->animating) << a->TypeName();
  // Four starts give three ends: two from the move, through its two start methods, and one from
  // the fade. The blink has no end to report. No frame has run yet, so the ends came from within
  // the start calls.
  EXPECT_EQ(ends_, 3) << "each finite one reports its end";
  Run(2);
  EXPECT_EQ(ends_, 3);
}

// Starting the reverser plays its animations from the far end; stopping it switches their objects
// on afresh, so animateOnEnable sends them forward again.
TEST_F(UIAnimationTest, ReverserPlaysBackwardsAndResetsByReactivating) {
  auto setup = [](UIMoveAnimation& m) {
    m.animTime = 1;
    m.deltaPos = {100, 0};
    m.animateOnEnable = true;
  };
  UIMoveAnimation* a = Make<UIMoveAnimation>(setup);
  UIMoveAnimation* b = Make<UIMoveAnimation>(setup);
  Run(1.1f);  // both ran forward once when enabled
  ASSERT_EQ(Pos(a), glm::vec2(100, 0));

  // Its reference sits between the two live ones, so the reverser has to step over a dead entry
  // and still reach b after it.
  UIMoveAnimation* gone = Make<UIMoveAnimation>(setup);
  UIAnimationReverser* reverser = engine::GameObject::Create("reverser")->AddComponent<UIAnimationReverser>();
  reverser->animations = {engine::Ref<UIAnimation>(a), engine::Ref<UIAnimation>(gone), engine::Ref<UIAnimation>(b)};
  // Destroyed on the spot, so the reference is already dead when the reverser starts in the next
  // line.
  engine::DestroyImmediate(gone->gameObject());
  reverser->StartAnimation();
  EXPECT_EQ(Pos(a), glm::vec2(100, 0));  // reversed: from the far end
  Run(0.5f);
  EXPECT_NEAR(Pos(b).x, 50, 2);

  // The two elements are now in different states, one active in mid-run and one switched off.
  // Stopping must leave both active and both starting over.
  b->gameObject()->SetActive(false);
  reverser->StopAnimation();
  EXPECT_TRUE(a->gameObject()->ActiveSelf());
  EXPECT_TRUE(b->gameObject()->ActiveSelf());
  Run(1.1f);  // forward again from the enable
  EXPECT_EQ(Pos(a), glm::vec2(100, 0));
  EXPECT_EQ(Pos(b), glm::vec2(100, 0));
}

}  // namespace
