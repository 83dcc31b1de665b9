// Follow, spin, shake and pulse components.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time.h"
#include "engine/ui.h"
#include "framework/chubby_behaviour.h"
#include "framework/flicker.h"
#include "framework/rotate_fixed.h"
#include "framework/tracking_behaviour.h"
#include "framework/vibrate_behaviour.h"
#include "motion_fixture.h"

using namespace tapsmith;
using motion_test::EngineTest;

namespace {

class FollowTest : public EngineTest {};

TEST_F(FollowTest, TrackingFollowsItsTargetAndStopsWithoutOne) {
  auto* target = engine::GameObject::Create("target");
  auto* tracking = engine::GameObject::Create("follower")->AddComponent<TrackingBehaviour>();
  // Passing no target leaves the component disabled rather than running with nothing to follow.
  tracking->ON(nullptr);
  EXPECT_FALSE(tracking->Enabled());
  EXPECT_FALSE(tracking->Is());

  tracking->ON(target->transform());
  EXPECT_TRUE(tracking->Is());
  target->transform()->SetPosition(glm::vec3(3, 4, 5));
  // One frame is enough for an exact match: the follower takes over the position at once instead
  // of easing towards it.
  Frames(1);
  EXPECT_EQ(tracking->transform()->Position(), glm::vec3(3, 4, 5));

  // Losing the target switches the follower off within two frames and leaves it at the last
  // position it copied, not back at the origin.
  engine::Destroy(target);
  Frames(2);
  EXPECT_FALSE(tracking->Enabled());
  EXPECT_EQ(tracking->transform()->Position(), glm::vec3(3, 4, 5));

  // An unstarted one switches itself off after its first frame.
  auto* idle = engine::GameObject::Create("idle")->AddComponent<TrackingBehaviour>();
  Frames(1);
  EXPECT_FALSE(idle->Enabled());
}

TEST_F(FollowTest, RotationSpinsInScaledTimeOnly) {
  auto* spin = engine::GameObject::Create("spin")->AddComponent<Rotation>();
  // Degrees per second: 60 frames of 1/60 s add up to 90 degrees. The half degree of tolerance
  // covers the error that builds up over the frames.
  spin->vRotation = glm::vec3(0, 0, 90);
  Frames(60);
  EXPECT_NEAR(spin->transform()->LocalEulerAngles().z, 90.0f, 0.5f);
  // From here on no scaled time passes, so the rotation must stay exactly equal, not merely close.
  engine::Time::SetTimeScale(0.0f);
  const glm::quat held = spin->transform()->LocalRotation();
  Frames(30);
  EXPECT_EQ(spin->transform()->LocalRotation(), held);
}

TEST_F(FollowTest, RotateFixedKeepsItsWorldRotationWhileTheParentTurns) {
  auto* parent = engine::GameObject::Create("parent");
  auto* child = engine::GameObject::Create("child", parent->transform());
  auto* fixed = child->AddComponent<RotateFixed>();
  // Lets the component run once while the parent is still unrotated, so the turn that follows is a
  // real change of the parent.
  Frames(1);
  parent->transform()->SetLocalEulerAngles(glm::vec3(0, 0, 45));
  Frames(1);
  // The dot product of two unit quaternions is 1 when they are the same; glm's constructor takes w
  // first, so (1, 0, 0, 0) is no rotation. A child that simply inherited the 45 degrees would give
  // cos(22.5°), about 0.92.
  EXPECT_NEAR(glm::dot(fixed->transform()->Rotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-6f);
}

class ShakeTest : public EngineTest {};

TEST_F(ShakeTest, DecaysToRestOnItsOriginAndFiresOnce) {
  auto* go = engine::GameObject::Create("camera");
  go->transform()->SetLocalPosition(glm::vec3(1, 2, 3));
  auto* shake = go->AddComponent<VibrateBehaviour>();
  EXPECT_FALSE(shake->IsAction());
  // Zero and negative amplitudes are ignored, so neither call starts a shake.
  shake->ON(0.0f);
  shake->ON(-1.0f);
  EXPECT_FALSE(shake->IsAction());

  int calls = 0;
  bool runningInCallback = false;
  // The callback runs while the shake still counts as active, and the switch-off comes after it.
  // That order is why the ON inside it has no lasting effect.
  shake->CallBack(engine::Callback::Lambda([&](engine::Var, engine::Var) {
                    ++calls;
                    runningInCallback = shake->IsAction();
                    shake->ON(0.4f);  // a restart from the callback is switched off with it
                  }),
                  nullptr, nullptr);
  shake->ON(0.5f);
  Frames(1);
  const glm::vec3 d = go->transform()->LocalPosition() - glm::vec3(1, 2, 3);
  // The amplitude limits each axis on its own, not the length of the offset, which could reach
  // about 0.87 with all three axes at 0.5.
  EXPECT_LE(std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)}), 0.5f);
  EXPECT_NEAR(shake->fAmplitude, 0.5f * (1 - 0.147f), 1e-4f);  // 14.7 % per frame at 60 Hz

  // 0.5 · 0.853^n <= 0.001 after 40 frames.
  Frames(38);
  // This is frame 39: 0.5 · 0.853^39 is about 0.00101, still just above the limit. Frame 40 brings
  // it to about 0.00087 and ends the shake.
  EXPECT_TRUE(shake->IsAction());
  Frames(2);
  EXPECT_FALSE(shake->IsAction());
  EXPECT_EQ(go->transform()->LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(runningInCallback);
  // More frames would show a second call or a new offset if the restart made inside the callback
  // had survived.
  Frames(5);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(shake->IsAction());
  EXPECT_EQ(go->transform()->LocalPosition(), glm::vec3(1, 2, 3));
}

TEST_F(ShakeTest, SecondOnRaisesTheAmplitudeButKeepsTheFirstOrigin) {
  auto* go = engine::GameObject::Create("camera");
  auto* shake = go->AddComponent<VibrateBehaviour>();
  shake->ON(0.2f);
  Frames(5);
  // The object must be off its origin when the second ON arrives; otherwise the test couldn't tell
  // a kept origin from one taken again at the shaken position.
  EXPECT_NE(go->transform()->LocalPosition(), glm::vec3(0.0f));
  shake->ON(1.0f);
  // Five frames have cut 0.2 to about 0.09, and ON lifts it straight to the new value.
  EXPECT_EQ(shake->fAmplitude, 1.0f);
  EXPECT_EQ(shake->vOrigin, glm::vec3(0.0f));
  // From amplitude 1 the decay takes 44 frames to pass 0.001, so 60 are enough to come to rest.
  Frames(60);
  EXPECT_FALSE(shake->IsAction());
  EXPECT_EQ(go->transform()->LocalPosition(), glm::vec3(0.0f));
}

class PulseTest : public EngineTest {
 protected:
  // The scale of 2 is set before the component is added, so it is there to be taken as the default
  // scale. The delay is set before any frame runs, in time for the automatic start.
  ChubbyBehaviour* Make(float delay, bool withImage) {
    auto* go = engine::GameObject::CreateUI("icon");
    go->transform()->SetLocalScale(glm::vec3(2.0f));
    if (withImage) go->AddComponent<engine::Image>();
    auto* c = go->AddComponent<ChubbyBehaviour>();
    c->delay = delay;
    return c;
  }
};

TEST_F(PulseTest, TimelineFromZeroScaleToTheDefault) {
  // Frames at 60 Hz: the angle advances by 1/3 rad a frame, so the pulse
  // takes ceil(π · 3) = 10 frames, and the scale reads cos of the angle
  // before each advance.
  engine::Time::SetTimeScale(0.0f);  // real time drives the pulse
  ChubbyBehaviour* c = Make(0.0f, false);
  const float power = c->Power;
  engine::Transform* t = c->transform();
  Frames(1);
  EXPECT_NEAR(t->LocalScale().x, 2.0f + power, 1e-6f);  // cos(0) on the first frame
  EXPECT_EQ(t->LocalScale().z, 2.0f);                   // z only with is3D
  // Frame n shows the angle (n - 1) / 3. By frame 9 that is 8/3, whose cosine is about -0.89, so
  // the scale has swung below its default by then.
  for (int frame = 2; frame <= 9; ++frame) {
    Frames(1);
    EXPECT_NEAR(t->LocalScale().x, 2.0f + std::cos((frame - 1) / 3.0f) * power, 1e-5f) << frame;
  }
  // The tenth advance would reach 10/3, past π. The angle is held at π, the scale is set to
  // exactly the default and the component disables itself.
  Frames(1);
  EXPECT_EQ(t->LocalScale(), glm::vec3(2.0f));
  EXPECT_FALSE(c->Enabled());
  EXPECT_FLOAT_EQ(c->time, 3.1415927f);
}

TEST_F(PulseTest, DelayKeepsZeroScaleAndHiddenImageInRealTime) {
  engine::Time::SetTimeScale(0.0f);
  ChubbyBehaviour* c = Make(0.49f, true);
  // 0.49 s is 29.4 frames at 60 Hz, so the wait ends in frame 30, and that frame still shows zero
  // scale and no image. The time scale of 0 proves that the wait counts real time.
  Frames(30);
  EXPECT_EQ(c->transform()->LocalScale(), glm::vec3(0.0f));
  EXPECT_FALSE(c->Image()->Enabled());
  Frames(1);  // the wait ran out on the frame before: the pulse starts now
  EXPECT_TRUE(c->Image()->Enabled());
  Frames(20);
  EXPECT_EQ(c->transform()->LocalScale(), glm::vec3(2.0f));
}

TEST_F(PulseTest, ClickDuringAPulseDoesNothingButFuncOnTrueRestarts) {
  ChubbyBehaviour* c = Make(0.0f, false);
  Frames(4);
  const float angle = c->time;
  // A pulse is running, so the click must leave its angle alone instead of starting again.
  c->OnClick();
  EXPECT_EQ(c->time, angle);
  // Unlike a click, funcON with a boxed true sets the angle back to 0 even in the middle of a
  // pulse.
  c->funcON(nullptr, engine::Var::Box(true));
  EXPECT_EQ(c->time, 0.0f);
  Frames(20);
  EXPECT_FALSE(c->Enabled());
  // An idle pulse restarts on click from the scale it has.
  c->OnClick();
  EXPECT_TRUE(c->Enabled());
  Frames(1);
  EXPECT_NEAR(c->transform()->LocalScale().x, 2.0f + c->Power, 1e-6f);
}

TEST_F(PulseTest, DefaultScaleComesFromTheCompanionWhenPresent) {
  auto* go = engine::GameObject::CreateUI("button");
  go->transform()->SetLocalScale(glm::vec3(1.0f));
  go->AddComponent<objDefaultScale>();
  auto* c = go->AddComponent<ChubbyBehaviour>();
  // Without this the pulse would start by itself, and the click would no longer be what starts it.
  c->AutoStart = false;
  // A frame passes at scale 1 before the squash, so the companion has the unsquashed scale to
  // offer. The pulse then ends at 1, not at the 0.5 found when the click came.
  Frames(1);
  go->transform()->SetLocalScale(glm::vec3(0.5f));  // squashed when the click comes
  c->OnClick();
  Frames(20);
  EXPECT_EQ(go->transform()->LocalScale(), glm::vec3(1.0f));
}

TEST_F(FollowTest, FlickerShowsTheFirstSecondOfEveryTwo) {
  auto* go = engine::GameObject::CreateUI("blink");
  auto* image = go->AddComponent<engine::Image>();
  go->AddComponent<Flicker>();
  struct Case {
    int frames;
    bool shown;
  } cases[] = {{30, true}, {60, false}, {60, true}};  // game time 0.5, 1.5, 2.5
  // The frame counts add up on one object, 30, 90 and 150 in all, which puts each check in the
  // middle of a second, away from the moments of change.
  for (const Case& c : cases) {
    Frames(c.frames);
    EXPECT_EQ(image->Enabled(), c.shown) << engine::Time::Now();
  }
}

}  // namespace
