// Transform animations of any object on a real engine with a fixed clock:
// moves and scales by a delta from where the object stands, spins, rotations
// to angles, and the move-to and rotate-to routines on another host.
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/curve.h"
#include "engine/game_object.h"
#include "standard/animation/simple_move_animation.h"
#include "standard/animation/simple_rotate_animation.h"
#include "standard/animation/simple_scale_animation.h"
#include "tests/standard/standard_fixture.h"

using standard::SimpleMoveAnimation;
using standard::SimpleRotateAnimation;
using standard::SimpleScaleAnimation;

namespace {

// An empty component that runs the static move-to and rotate-to routines for a target on a
// different object.
class Host : public engine::Behaviour {
  ENGINE_COMPONENT(Host)
};

class SimpleAnimationTest : public standard_test::StandardFixture {
 protected:
  template <class T>
  T* Make(glm::vec3 pos = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f)) {
    engine::GameObject* go = engine::GameObject::Create("object");
    // The pose is set before the component is added, so whatever the component reads from its
    // object on waking is already the requested one.
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalScale(scale);
    return go->AddComponent<T>();
  }
  static glm::vec3 Pos(const engine::Component* c) { return c->transform()->LocalPosition(); }
  static glm::vec3 Scale(const engine::Component* c) { return c->transform()->LocalScale(); }
  // Angles read back in [0, 360), so a negative target such as -150 shows up as 210.
  static float AngleZ(const engine::Component* c) { return c->transform()->LocalEulerAngles().z; }
  std::function<void()> Count() {
    return [this] { ++ends_; };
  }
  int ends_ = 0;
};

TEST_F(SimpleAnimationTest, MoveGoesByTheDeltaFromWhereTheObjectStands) {
  // MoveToInitPos makes the standing position the end of the path instead of its start: 10 - 5 =
  // 5, then on to 10. Reverse swaps the two ends of whichever path applies.
  struct Case {
    bool moveToInitPos, reverse;
    float start, end;  // x, standing at 10 with a delta of 5
  } cases[] = {
      {false, false, 10, 15},
      {true, false, 5, 10},   // jumps back and slides into place
      {false, true, 15, 10},  // jumps ahead and slides back
      {true, true, 10, 5},
  };
  for (const Case& c : cases) {
    auto* move = Make<SimpleMoveAnimation>({10, 0, 0});
    move->DeltaPos = {5, 0, 0};
    move->AnimTime = 1;
    move->MoveToInitPos = c.moveToInitPos;
    move->StartAnimation(c.reverse, Count());
    EXPECT_EQ(Pos(move).x, c.start) << c.moveToInitPos << c.reverse;
    EXPECT_TRUE(move->Animating());
    Run(0.5f);
    EXPECT_NEAR(Pos(move).x, (c.start + c.end) / 2, 0.1f);
    Run(0.6f);
    // An exact comparison: the last frame has to set the end position itself, not a value
    // accumulated near it.
    EXPECT_EQ(Pos(move).x, c.end);
    EXPECT_FALSE(move->Animating());
  }
  EXPECT_EQ(ends_, 4);

  auto* again = Make<SimpleMoveAnimation>({10, 0, 0});
  again->DeltaPos = {5, 0, 0};
  again->StartAnimation();
  again->StartAnimation();
  EXPECT_EQ(Pos(again).x, 20);  // no duration: each start lands at once, one delta further

  again->gameObject()->SetActive(false);
  // On an inactive object the start does nothing, and the end callback is not called either, so
  // ends_ stays at 4.
  again->StartAnimation(false, Count());
  EXPECT_FALSE(again->Animating());
  EXPECT_EQ(ends_, 4);
}

TEST_F(SimpleAnimationTest, MoveHiddenDuringTheDelayThenMovesAtItsFormerScale) {
  auto* move = Make<SimpleMoveAnimation>({0, 0, 0}, glm::vec3(3.0f));
  move->DeltaPos = {0, 10, 0};
  move->AnimTime = 1;
  move->DelayTime = 1;
  // Hiding works by setting the scale to zero, so the former scale has to be remembered and put
  // back when the delay ends.
  move->HideUntilDelay = true;
  move->StartAnimation();
  Run(0.95f);
  EXPECT_EQ(Scale(move), glm::vec3(0.0f));
  EXPECT_EQ(Pos(move), glm::vec3(0.0f));
  // The total is now 1.5 s: 1 s of delay and half of the move, which gives y = 5.
  Run(0.55f);
  EXPECT_EQ(Scale(move), glm::vec3(3.0f));
  EXPECT_NEAR(Pos(move).y, 5, 0.2f);
}

TEST_F(SimpleAnimationTest, ScaleDelaySetsTheStartScaleWhenItEnds) {
  auto* scale = Make<SimpleScaleAnimation>({0, 0, 0}, glm::vec3(2.0f));
  scale->DeltaScale = glm::vec3(1.0f);
  // The current scale of 2 becomes the end, and the start is 2 - 1 = 1.
  scale->ScaleToInitScale = true;
  scale->AnimTime = 1;
  scale->DelayTime = 0.5f;
  scale->StartAnimation(false, Count());
  Run(0.45f);
  EXPECT_EQ(Scale(scale), glm::vec3(2.0f));  // nothing set during the delay
  // At 0.55 s the growth has run for 0.05 s, so the scale is about 1.05.
  Run(0.1f);
  EXPECT_NEAR(Scale(scale).x, 1.05f, 0.05f);  // from 1, growing back into 2
  Run(1);
  EXPECT_EQ(Scale(scale), glm::vec3(2.0f));
  EXPECT_EQ(ends_, 1);
}

TEST_F(SimpleAnimationTest, SpinRunsForEverOrStopsWhereItGot) {
  // At 90 degrees a second, 3 s give 270. A time of 2 s stops the spin at 180. Zero means endless
  // here, whereas a move with no duration ends at once.
  struct Case {
    float animTime;
    float angle;  // about, after 3 s
    bool animating;
  } cases[] = {{0, 270, true}, {2, 180, false}};
  for (const Case& c : cases) {
    auto* spin = Make<SimpleRotateAnimation>();
    spin->RotateSpeeds = {0, 0, 90};
    spin->AnimTime = c.animTime;
    spin->StartAnimation(false, Count());
    Run(3);
    EXPECT_NEAR(AngleZ(spin), c.angle, 3) << c.animTime;  // angles read back in [0, 360)
    EXPECT_EQ(spin->Animating(), c.animating);
  }
  // The endless spin does not call its end callback, so the count comes from the timed one.
  EXPECT_EQ(ends_, 1);
}

TEST_F(SimpleAnimationTest, RotateToAnglesStartsFromTheInitialAnglesWithoutWrapping) {
  auto* rotate = Make<SimpleRotateAnimation>();
  // Init sets the angles the turn starts from, and they take precedence over the 45 written to the
  // transform next.
  rotate->Init({0, 0, 170}, glm::vec3(0.0f));
  rotate->transform()->SetLocalEulerAngles({0, 0, 45});  // not where it starts from
  rotate->AnimTime = 1;
  rotate->StartAnimation(glm::vec3(0, 0, -150), Count());
  EXPECT_NEAR(AngleZ(rotate), 170, 1e-3f);
  Run(0.5f);
  // The angles are blended as plain numbers: (170 - 150) / 2 = 10. A shortest-path rotation would
  // be near 190 here.
  EXPECT_NEAR(AngleZ(rotate), 10, 1);  // halfway back through 0, not across 180
  Run(0.6f);
  EXPECT_NEAR(AngleZ(rotate), 210, 1e-3f) << "-150 reads back as 210";
  EXPECT_EQ(ends_, 1);

  // Authored at 350, the angle taken at wake is 350 (not -10): a turn to 10
  // runs back through 180.
  engine::GameObject* go = engine::GameObject::Create("authored");
  go->SetActive(false);
  go->transform()->SetLocalEulerAngles({0, 0, 350});
  auto* authored = go->AddComponent<SimpleRotateAnimation>();
  authored->AnimTime = 1;
  go->SetActive(true);
  authored->StartAnimation(glm::vec3(0, 0, 10), Count());
  EXPECT_NEAR(AngleZ(authored), 350, 1e-3f);
  Run(0.5f);
  // Halfway between 350 and 10 as plain numbers is 180. Had waking stored -10, the object would be
  // at 0.
  EXPECT_NEAR(AngleZ(authored), 180, 1.5f);
  Run(0.6f);
  EXPECT_NEAR(AngleZ(authored), 10, 1e-3f);
}

TEST_F(SimpleAnimationTest, RotateToWithAnOvershootingCurveNeverPassesTheDestination) {
  auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
  engine::Transform* target = engine::GameObject::Create("target")->transform();
  // The curve reaches 1.5 at half time, which without a limit would turn the target to 1.5 * 90 =
  // 135 degrees.
  const engine::AnimationCurve overshoot({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
  engine::Coroutine slot;
  SimpleRotateAnimation::StartRotate(host, target, slot, engine::EulerToQuat({0, 0, 90}), 1, overshoot,
                                     Count());
  float most = 0;
  // Samples the angle on each frame, as the end value alone would not reveal an overshoot on the
  // way.
  for (int i = 0; i < 70; ++i, Step()) most = std::max(most, target->LocalEulerAngles().z);
  EXPECT_NEAR(most, 90, 1e-3f);
  EXPECT_NEAR(target->LocalEulerAngles().z, 90, 1e-3f);
  EXPECT_EQ(ends_, 1);
}

TEST_F(SimpleAnimationTest, MoveToAgainInTheSameSlotContinuesFromWhereTheFirstStopped) {
  auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
  engine::Transform* target = engine::GameObject::Create("target")->transform();
  engine::Coroutine slot;
  int first = 0;
  SimpleMoveAnimation::StartMove(host, target, slot, {100, 0, 0}, 1, std::nullopt, [&] { ++first; });
  Run(0.5f);
  const float stopped = target->LocalPosition().x;
  EXPECT_NEAR(stopped, 50, 1);
  // Using the same slot stops the first move where it is. Its end callback is dropped, which is
  // why first stays 0.
  SimpleMoveAnimation::StartMove(host, target, slot, {0, 100, 0}, 1, std::nullopt, Count());
  EXPECT_EQ(target->LocalPosition(), glm::vec3(stopped, 0, 0));
  Run(0.5f);
  // The new path runs from about (50, 0, 0) to (0, 100, 0), so its midpoint is about (25, 50, 0).
  EXPECT_NEAR(target->LocalPosition().x, stopped / 2, 1);
  EXPECT_NEAR(target->LocalPosition().y, 50, 1);
  Run(0.6f);
  EXPECT_EQ(target->LocalPosition(), glm::vec3(0, 100, 0));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(ends_, 1);

  SimpleMoveAnimation::StartMove(host, target, slot, {7, 7, 7}, 0, std::nullopt, Count());
  EXPECT_EQ(target->LocalPosition(), glm::vec3(7, 7, 7));  // no time: there inside the call
  EXPECT_EQ(ends_, 2);
}

}  // namespace
