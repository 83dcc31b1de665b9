// Motion components and the shared ease curve, driven frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/time.h"
#include "engine/camera.h"
#include "framework/anchored_translate_behaviour.h"
#include "framework/field_of_view_behaviour.h"
#include "framework/motion_behaviour.h"
#include "framework/quaternion_behaviour.h"
#include "framework/scale_behaviour.h"
#include "framework/translate_behaviour.h"
#include "framework/vibrate_behaviour.h"
#include "motion_fixture.h"

using namespace tapsmith;
using motion_test::EngineTest;

namespace {

// Steps the motion components on the 60 Hz clock and compares what they reach with the shared ease
// curve. A start sets target, speed and exponent; each running frame adds speed times frame time
// to the progress, and the curve turns that progress into the share of the way covered. At
// progress 1 the scale mover stands exactly on its target, runs its callback and then switches
// itself off. The later tests reuse the curve values pinned by this first table, so a failure here
// explains failures further down.
TEST(EaseTest, ReferenceValues) {
  struct Case {
    float t, power, expected;
  } cases[] = {
      {0.25f, 2, 0.0980f}, {0.5f, 2, 0.3827f}, {0.75f, 2, 0.7730f}, {1.0f, 2, 1.0f},
      {0.5f, 1, 0.7071f},  {0.0f, 2, 0.0f},    {1.5f, 2, 1.0f},  // progress past the end stays on target
  };
  // The expected figures agree with sin(t^power * pi/2): for t = 0.5 and power 2 that is sin(0.25
  // * pi/2) = 0.3827, and for power 1 it is sin(pi/4) = 0.7071. A higher power therefore means a
  // slower departure.
  for (const Case& c : cases) EXPECT_NEAR(Ease(c.t, c.power), c.expected, 1e-4f) << "t=" << c.t << " p=" << c.power;
}

class MotionTest : public EngineTest {
 protected:
  // Starts from scale 0 so that with a target of 1 the scale read back is the curve value itself.
  // The object belongs to the engine, so the raw pointer is good only until the object or
  // component is destroyed.
  ScaleBehaviour* MakeScale() {
    auto* go = engine::GameObject::Create("scaled");
    go->transform()->SetLocalScale(glm::vec3(0.0f));
    return go->AddComponent<ScaleBehaviour>();
  }
};

// Covers the whole life of a motion: off after its first frames, running after ON, off again on
// target. With a duration of 1 second each frame adds 1/60, so 15 frames give progress 0.25 and 30
// give 0.5.
TEST_F(MotionTest, IdleUntilStartedThenFollowsTheCurveAndLandsOnTarget) {
  ScaleBehaviour* s = MakeScale();
  Frames(3);
  EXPECT_FALSE(s->Enabled());
  EXPECT_EQ(s->transform()->LocalScale(), glm::vec3(0.0f));

  s->ON(glm::vec3(1.0f), 1.0f, -1, -1, eMotionEnd::NOTHING);
  Frames(15);  // a quarter of the way
  EXPECT_NEAR(s->transform()->LocalScale().x, 0.0980f, 1e-3f);
  Frames(15);
  EXPECT_NEAR(s->transform()->LocalScale().y, 0.3827f, 1e-3f);
  // Makes 61 frames in all, one more than the nominal 60, so rounding in the summed frame times
  // can't leave the motion a step short. The final comparison is exact because the end writes the
  // target itself.
  Frames(31);
  EXPECT_EQ(s->transform()->LocalScale(), glm::vec3(1.0f));
  EXPECT_FALSE(s->Enabled());
}

// Speed is the inverse of the duration, so 0.5 s gives 2 and 4 s gives 0.25. The rows share one
// component and must run in this order: the fourth expects what the third left behind, and the
// last changes the speed alone.
TEST_F(MotionTest, ArgumentsOfZeroOrBelowKeepTheCurrentSetting) {
  ScaleBehaviour* s = MakeScale();
  struct Case {
    float duration, power, delay;
    float speed, exponent, wait;
  } cases[] = {
      {0, 0, 0, 1.0f, 2.0f, 0.0f},       // a fresh member: one second, exponent 2, no wait
      {-1, -1, -1, 1.0f, 2.0f, 0.0f},
      {0.5f, 3, 0.25f, 2.0f, 3.0f, 0.25f},
      {-1, -1, -1, 2.0f, 3.0f, 0.25f},   // kept from the previous start
      {4, 0, 0, 0.25f, 3.0f, 0.25f},
  };
  for (const Case& c : cases) {
    s->ON(glm::vec3(1.0f), c.duration, c.power, c.delay, eMotionEnd::NOTHING);
    EXPECT_FLOAT_EQ(s->fSpeed, c.speed) << c.duration;
    EXPECT_FLOAT_EQ(s->fPower, c.exponent) << c.power;
    EXPECT_FLOAT_EQ(s->delay, c.wait) << c.delay;
    // Progress goes back to 0 on each start, whatever settings were kept.
    EXPECT_EQ(s->fLerp, 0.0f);
    s->Cencel();
  }
}

// For each end action, checks that the callback comes once, on the completing frame, with the
// target already applied, and that only the two destroying actions remove anything. The Refs turn
// false once their object or component is gone, which a raw pointer could not show.
TEST_F(MotionTest, EndActionAndCallbackRunExactlyOnce) {
  struct Case {
    eMotionEnd action;
    bool componentGone, objectGone;
  } cases[] = {
      {eMotionEnd::NOTHING, false, false},
      {eMotionEnd::END, false, false},
      {eMotionEnd::COMPONENT_DESTROY, true, false},
      {eMotionEnd::DESTROY, true, true},
  };
  for (const Case& c : cases) {
    ScaleBehaviour* s = MakeScale();
    engine::Ref<ScaleBehaviour> ref(s);
    engine::Ref<engine::GameObject> object(s->gameObject());
    int calls = 0;
    float scaleAtCallback = -1;
    s->SetCallback(engine::Callback::Lambda([&](engine::Var, engine::Var) {
                     ++calls;
                     // Read through the object's Ref during the callback, so this also shows that
                     // the object still stands at that moment, even when the action is DESTROY.
                     scaleAtCallback = object->transform()->LocalScale().x;
                   }),
                   nullptr, nullptr);
    s->SetCallback(nullptr, nullptr, nullptr);  // ignored: the stored callback stays
    s->ON(glm::vec3(2.0f), 0.5f, -1, -1, c.action);
    // Half a second is 30 frames: 29 leave progress at about 0.967 and nothing may fire yet, and
    // the next one completes it.
    Frames(29);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1) << static_cast<int>(c.action);
    EXPECT_EQ(scaleAtCallback, 2.0f);
    Frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(!ref, c.componentGone) << static_cast<int>(c.action);
    EXPECT_EQ(!object, c.objectGone) << static_cast<int>(c.action);
    // Only the NOTHING and END rows get here with a live component; after the other two, touching
    // it would be invalid.
    if (ref) {
      // A restart after the end fires nothing: the callback was forgotten.
      ref->ON(glm::vec3(1.0f), 0.1f, -1, -1, eMotionEnd::NOTHING);
      Frames(10);
      EXPECT_EQ(calls, 1);
    }
  }
}

TEST_F(MotionTest, CallbackFiresBeforeTheMotionSwitchesItselfOff) {
  // A callback that restarts its own motion finds it still running, and the
  // end of the finished motion then switches the restart off.
  ScaleBehaviour* s = MakeScale();
  int calls = 0;
  bool runningInCallback = false;
  s->SetCallback(engine::Callback::Lambda([&](engine::Var, engine::Var) {
                   ++calls;
                   runningInCallback = s->IsAction();
                   s->ON(glm::vec3(3.0f), 0.5f, -1, -1, eMotionEnd::NOTHING);
                 }),
                 nullptr, nullptr);
  s->ON(glm::vec3(1.0f), 0.5f, -1, -1, eMotionEnd::NOTHING);
  Frames(30);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(runningInCallback);
  EXPECT_FALSE(s->Enabled());
  // Long enough for the 0.5 s restart to have finished if it were still running; the scale would
  // then be 3 and not 1.
  Frames(31);
  EXPECT_EQ(s->transform()->LocalScale(), glm::vec3(1.0f));
}

TEST_F(MotionTest, CancelStopsWhereItIsWithoutCallbackAndRestartGoesOnFromThere) {
  ScaleBehaviour* s = MakeScale();
  int calls = 0;
  s->SetCallback(Counter(calls), nullptr, nullptr);
  // DESTROY is chosen on purpose: the object must survive the cancel, since a cancelled motion
  // never reaches its end action. The later reads through s depend on that.
  s->ON(glm::vec3(1.0f), 1.0f, -1, -1, eMotionEnd::DESTROY);
  Frames(30);
  const glm::vec3 reached = s->transform()->LocalScale();
  s->Cencel();
  Frames(60);
  EXPECT_EQ(s->transform()->LocalScale(), reached);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(s->IsAction());

  s->ON(glm::vec3(1.0f), 1.0f, -1, -1, eMotionEnd::NOTHING);
  // The new motion takes the present scale as its start, not the original 0, so a cancelled motion
  // resumes without a jump.
  EXPECT_EQ(s->vFrom, reached);
  Frames(1);
  // At least, not greater: the curve is nearly flat at first, and one frame of progress 1/60
  // covers only about 0.0004 of the remaining way.
  EXPECT_GE(s->transform()->LocalScale().x, reached.x);
}

// With the time scale at 0 game time stands still, so only the component set to unscaled time can
// get through its wait and move. The scaled one must stay at 0 through all 62 frames.
TEST_F(MotionTest, DelayAndClockFollowUnscaledSetting) {
  struct Case {
    bool unscaled;
    bool moves;
  } cases[] = {{false, false}, {true, true}};
  engine::Time::SetTimeScale(0.0f);
  for (const Case& c : cases) {
    ScaleBehaviour* s = MakeScale();
    s->unscaleDeltaTime = c.unscaled;
    // A wait of 0.49 s falls between frame 29 (0.483 s) and frame 30 (0.5 s), which keeps the
    // frame on which it ends clear of rounding.
    s->ON(glm::vec3(1.0f), 0.5f, -1, 0.49f, eMotionEnd::NOTHING);
    Frames(30);  // the wait runs out on frame 30, which does not advance
    EXPECT_EQ(s->transform()->LocalScale(), glm::vec3(0.0f));
    Frames(1);
    EXPECT_EQ(s->transform()->LocalScale().x > 0.0f, c.moves) << c.unscaled;
    // Together with the frame before, this gives 32 moving frames for a motion that needs 30.
    Frames(31);
    EXPECT_EQ(s->transform()->LocalScale() == glm::vec3(1.0f), c.moves) << c.unscaled;
  }
}

// Started while its object is inactive, a component wakes early through its
// accessor (or, for the camera values, through ON itself); the engine wakes
// it again when the object is shown. The scale, anchored and position movers
// idle only on their first wake and keep the started motion; the rotation
// mover, the shake and the camera values idle on every wake, so the engine's
// wake stops the early start and leaves the value where it was. Either way a
// start after the engine's wake runs: the camera values find their cameras.
TEST_F(MotionTest, AStartBeforeTheEngineWakeIsKeptOnlyByFirstWakeMovers) {
  const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  struct Case {
    const char* name;
    bool ui;
    std::function<engine::Behaviour*(engine::GameObject*)> add;  // on the inactive object
    std::function<void(engine::Behaviour*)> start;
    // Both predicates compare exactly. That works because an idled mover never writes its value
    // and a finished one writes its target unrounded.
    std::function<bool(engine::GameObject*)> atStart, landed;  // landed: none for the shake
    bool keeps;
  };
  // The two readers are declared before the table because its lambdas capture them by reference
  // and are called later, in the loop.
  auto pos = [](engine::GameObject* go) { return go->transform()->LocalPosition(); };
  auto fov = [](engine::GameObject* go) { return go->GetComponent<engine::Camera>()->fieldOfView; };
  const Case cases[] = {
      {"scale", false,
       [](engine::GameObject* go) {
         // The start must differ from the target of 1, or atStart and landed could not be told
         // apart.
         go->transform()->SetLocalScale(glm::vec3(0.0f));
         return go->AddComponent<ScaleBehaviour>();
       },
       [](engine::Behaviour* b) { static_cast<ScaleBehaviour*>(b)->ON(glm::vec3(1.0f), 0.5f, -1, -1, eMotionEnd::NOTHING); },
       [](engine::GameObject* go) { return go->transform()->LocalScale() == glm::vec3(0.0f); },
       [](engine::GameObject* go) { return go->transform()->LocalScale() == glm::vec3(1.0f); }, true},
      {"anchored", true, [](engine::GameObject* go) { return go->AddComponent<AnchoredTranslateBehaviour>(); },
       [](engine::Behaviour* b) { static_cast<AnchoredTranslateBehaviour*>(b)->ON(glm::vec2(50, 0), 0.5f, -1, -1); },
       [](engine::GameObject* go) { return go->rectTransform()->anchoredPosition == glm::vec2(0.0f); },
       [](engine::GameObject* go) { return go->rectTransform()->anchoredPosition == glm::vec2(50, 0); }, true},
      {"translate", false, [](engine::GameObject* go) { return go->AddComponent<TranslateBehaviour>(); },
       [](engine::Behaviour* b) { static_cast<TranslateBehaviour*>(b)->ON(glm::vec3(5, 0, 0), 0.5f, 0); },
       [&](engine::GameObject* go) { return pos(go) == glm::vec3(0.0f); },
       [&](engine::GameObject* go) { return pos(go) == glm::vec3(5, 0, 0); }, true},
      {"quaternion", false, [](engine::GameObject* go) { return go->AddComponent<QuaternionBehaviour>(); },
       [&](engine::Behaviour* b) { static_cast<QuaternionBehaviour*>(b)->ON(turned, 0.5f); },
       [](engine::GameObject* go) { return go->transform()->LocalRotation() == glm::quat(1, 0, 0, 0); },
       [&](engine::GameObject* go) { return go->transform()->LocalRotation() == turned; }, false},
      {"shake", false, [](engine::GameObject* go) { return go->AddComponent<VibrateBehaviour>(); },
       [](engine::Behaviour* b) { static_cast<VibrateBehaviour*>(b)->ON(0.5f); },
       [&](engine::GameObject* go) { return pos(go) == glm::vec3(0.0f); }, nullptr, false},
      {"field of view", false,
       [](engine::GameObject* go) {
         go->AddComponent<engine::Camera>();
         return go->AddComponent<FieldOfViewBehaviour>();
       },
       [](engine::Behaviour* b) { static_cast<FieldOfViewBehaviour*>(b)->ON(30.0f, 1.0f); },
       [&](engine::GameObject* go) { return fov(go) == 60.0f; }, [&](engine::GameObject* go) { return fov(go) == 30.0f; },
       false},
      {"zoom", false,
       [](engine::GameObject* go) {
         go->AddComponent<engine::Camera>();
         // The zoom value is a distance along negative z: a start toward 20 is expected to end at
         // z = -20, so -10 stands for a zoom of 10.
         go->transform()->SetLocalPosition(glm::vec3(0, 0, -10));
         return go->AddComponent<ZoomBehaviour>();
       },
       [](engine::Behaviour* b) { static_cast<ZoomBehaviour*>(b)->ON(20.0f, 0.5f, -1); },
       [&](engine::GameObject* go) { return pos(go) == glm::vec3(0, 0, -10); },
       [&](engine::GameObject* go) { return pos(go) == glm::vec3(0, 0, -20); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The anchored mover works on a RectTransform, which the plain objects of the other rows are
    // not given here.
    engine::GameObject* go = c.ui ? engine::GameObject::CreateUI(c.name) : engine::GameObject::Create(c.name);
    // Switched off before the component is added, so that the engine can't wake it yet and the
    // start below comes first.
    go->SetActive(false);
    engine::Behaviour* b = c.add(go);
    Frames(1);
    c.start(b);
    go->SetActive(true);  // the engine's wake
    // Tested before any frame runs: waking happens inside SetActive, so a mover that idles on it
    // is already off here.
    EXPECT_EQ(b->Enabled(), c.keeps);
    Frames(1);
    EXPECT_EQ(c.atStart(go), !c.keeps);
    // With the frame above this makes 41, enough for each kept motion, which needs 30.
    Frames(40);
    if (c.keeps) {
      EXPECT_TRUE(c.landed(go));
    } else {
      EXPECT_TRUE(c.atStart(go)) << "an idled start leaves the value alone";
    }
    EXPECT_FALSE(b->Enabled());

    // For the movers that idled this is the first real run. Those that kept their start already
    // stand on the target and run from there to the same place, so for them the checks below show
    // that a repeat does not disturb the value.
    c.start(b);  // started after the engine's wake: runs
    Frames(1);
    EXPECT_FALSE(c.atStart(go));
    Frames(40);
    // An empty std::function tests false, which skips the shake; calling it would throw.
    if (c.landed) {
      EXPECT_TRUE(c.landed(go));
    }
  }
}

// Exponent 1 at half time covers 0.7071 of the way: x goes from 10 to about 80.7 on its way to
// 110. The start is read when ON is called, so the position has to be set before it.
TEST_F(MotionTest, AnchoredTranslateMovesTheAnchoredPosition) {
  auto* go = engine::GameObject::CreateUI("row");
  auto* m = go->AddComponent<AnchoredTranslateBehaviour>();
  go->rectTransform()->anchoredPosition = glm::vec2(10, 20);
  m->ON(glm::vec2(110, -80), 0.5f, 1, -1);
  Frames(15);
  EXPECT_NEAR(go->rectTransform()->anchoredPosition.x, 10 + 100 * 0.7071f, 0.2f);
  Frames(15);
  EXPECT_EQ(go->rectTransform()->anchoredPosition, glm::vec2(110, -80));
  EXPECT_FALSE(m->Enabled());
}

class TranslateTest : public EngineTest {
 protected:
  // The object has no parent, so its world and local positions coincide and the tests may read
  // either.
  TranslateBehaviour* Make() {
    auto* go = engine::GameObject::Create("mover");
    return go->AddComponent<TranslateBehaviour>();
  }
};

TEST_F(TranslateTest, ZeroDurationStandsStillUntilCancelled) {
  // Speed 0: the mover stays at its start, raises onTranslate every frame
  // and never completes.
  TranslateBehaviour* t = Make();
  t->transform()->SetPosition(glm::vec3(1, 1, 1));
  int calls = 0, steps = 0;
  t->onTranslate.Subscribe([&steps](glm::vec3) { ++steps; });
  t->ON(glm::vec3(5, 6, 7), 0.0f, -1);
  t->SetEndCallback(Counter(calls), nullptr, nullptr);
  // A zero duration gives speed 0 here, not an instant jump; RotationBehaviour treats the same
  // argument as a jump, as the last test shows.
  EXPECT_EQ(t->fSpeed, 0.0f);
  Frames(120);
  EXPECT_EQ(steps, 120);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(t->IsAction());
  EXPECT_EQ(t->transform()->Position(), glm::vec3(1, 1, 1));
  t->Cancel();
  Frames(1);
  EXPECT_EQ(steps, 120);
  EXPECT_EQ(calls, 0);
}

// Halfway through a 10 unit move the rows expect x near 3.83, 7.07 and 5. The last differs because
// exponent 0 can only come from the field: ON ignores it and leaves the field's 0 in force.
TEST_F(TranslateTest, ExponentRulesAndCompletion) {
  struct Case {
    float editorPow, onPow, expectedHalfway;
  } cases[] = {
      {2, -1, 0.3827f},  // pow <= 0 keeps the exponent in force
      {2, 1, 0.7071f},
      {0, 0, 0.5f},      // exponent 0 from the editor moves linearly
  };
  for (const Case& c : cases) {
    TranslateBehaviour* t = Make();
    t->fPow = c.editorPow;
    // Makes completion destroy the whole object, so t must not be used after the last Frames call;
    // only the Ref and the counter are read there.
    t->allowDestroy = true;
    engine::Ref<engine::GameObject> object(t->gameObject());
    int calls = 0;
    t->ON(glm::vec3(10, 0, 0), 1.0f, c.onPow);
    t->SetEndCallback(Counter(calls), nullptr, nullptr);
    Frames(30);
    EXPECT_NEAR(t->transform()->Position().x, 10 * c.expectedHalfway, 0.02f) << c.editorPow << "," << c.onPow;
    Frames(31);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(object);  // destroyed at the end of the completing frame
  }
}

TEST_F(TranslateTest, CancelAndOffLeaveThePositionAndFireNothing) {
  for (bool useOff : {false, true}) {
    TranslateBehaviour* t = Make();
    int calls = 0;
    t->ON(glm::vec3(10, 0, 0), 1.0f, -1);
    t->SetEndCallback(Counter(calls), nullptr, nullptr);
    // A third of the way in time, so there is still distance left that a motion not really stopped
    // would cover in the next 60 frames.
    Frames(20);
    const glm::vec3 reached = t->transform()->Position();
    useOff ? t->OFF() : t->Cancel();
    Frames(60);
    EXPECT_EQ(t->transform()->Position(), reached);
    EXPECT_EQ(calls, 0);
  }
}

TEST_F(TranslateTest, LocalAndAnchoredSpaces) {
  auto* parent = engine::GameObject::Create("parent");
  parent->transform()->SetPosition(glm::vec3(100, 0, 0));
  auto* child = engine::GameObject::Create("child", parent->transform());
  auto* local = child->AddComponent<TranslateBehaviour>();
  // The parent at x = 100 separates the two spaces: a world-space move to (1, 2, 3) would leave
  // the child at local x = -99.
  local->isLocal = true;
  local->ON(glm::vec3(1, 2, 3), 0.25f, -1);

  auto* ui = engine::GameObject::CreateUI("panel");
  auto* anchored = ui->AddComponent<TranslateBehaviour>();
  anchored->isAnchored = true;
  // The same start through boxed arguments: target first, then duration. The anchored position has
  // two components, so the z of 9 is dropped.
  anchored->funcON(engine::Var::Box(glm::vec3(40, 50, 9)), engine::Var::Box(0.25f));
  // Both motions last 0.25 s, which is exactly 15 frames.
  Frames(15);
  EXPECT_EQ(child->transform()->LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(ui->rectTransform()->anchoredPosition, glm::vec2(40, 50));
}

TEST_F(MotionTest, RotationMoversQuaternionFromTheStartRotationFromHalfway) {
  const glm::quat target = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  // The angle of the local rotation away from none, in degrees; valid as a measure of progress
  // because both movers start unrotated.
  auto turned = [&](engine::Transform* t) { return glm::degrees(glm::angle(t->LocalRotation())); };

  auto* a = engine::GameObject::Create("q")->AddComponent<QuaternionBehaviour>();
  auto* b = engine::GameObject::Create("r")->AddComponent<RotationBehaviour>();
  // Without this frame the component's own idling would come after ON and switch the started
  // motion off.
  Frames(1);  // a RotationBehaviour idles itself before its first frame
  a->ON(target, 1.0f);
  b->ON(target, 4.0f);  // starts at progress 0.5 at 2 / 4 per second: done after 1 s
  EXPECT_FLOAT_EQ(b->fLerp, 0.5f);
  EXPECT_FLOAT_EQ(b->fSpeed, 0.5f);
  Frames(1);
  // Progress after one frame is 0.5083, which the curve turns into about 0.395, or 35.5 of the 90
  // degrees. A start from progress 0 would show almost none.
  EXPECT_NEAR(turned(b->transform()), 90.0f * Ease(0.5f + 0.5f / 60, 2), 0.5f) << "begins in mid-curve";
  Frames(29);
  EXPECT_TRUE(a->Enabled());
  // Frame 30: progress 0.5 gives about 34.4 degrees here, while the other mover, at 0.75, has
  // reached about 69.6.
  EXPECT_NEAR(turned(a->transform()), 90.0f * 0.3827f, 1.5f);
  EXPECT_TRUE(b->Enabled());
  EXPECT_NEAR(turned(b->transform()), 90.0f * 0.7730f, 1.5f) << "three quarters along after half a second";
  Frames(31);
  for (QuaternionMotionBase* m : {static_cast<QuaternionMotionBase*>(a), static_cast<QuaternionMotionBase*>(b)}) {
    EXPECT_FALSE(m->Enabled());
    EXPECT_EQ(m->transform()->LocalRotation(), target);
  }

  auto* instant = engine::GameObject::Create("i")->AddComponent<RotationBehaviour>();
  Frames(1);
  // Duration 0 applies the target inside the call; no frame is stepped before the checks.
  instant->ON(target, 0.0f);
  EXPECT_EQ(instant->transform()->LocalRotation(), target);
  EXPECT_FALSE(instant->Enabled());
}

}  // namespace
