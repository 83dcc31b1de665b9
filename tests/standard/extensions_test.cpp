// Routine slots, delayed and conditional calls, shared waits, layer and
// rectangle shortcuts, on a real engine with a fixed clock.
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/time.h"
#include "standard/extensions/behaviour_extensions.h"
#include "standard/extensions/game_object_extensions.h"
#include "standard/extensions/rect_transform_extensions.h"
#include "standard/extensions/time_extensions.h"
#include "tests/standard/standard_fixture.h"

using standard::BehaviourExtensions;
using standard::HorizontalAnchor;
using standard::RectTransformExtensions;
using standard::TimeExtensions;
using standard::VerticalAnchor;

namespace {

// Gives the tests a component to start routines on, with no behaviour of its own, so each log
// entry comes from a routine or callback the test passed in.
class Host : public engine::Behaviour {
  ENGINE_COMPONENT(Host)
};

// GoogleTest builds a new fixture for each test, so log_ starts empty and the host starts active.
// Steps and Note both write to log_ through this object, so routines and callbacks made here may
// run only while the fixture is alive.
class ExtensionsTest : public standard_test::StandardFixture {
 protected:
  // The base fixture is constructed before this initialiser runs, so whatever it sets up is in
  // place when the host object is created.
  ExtensionsTest() : host_(engine::GameObject::Create("host")->AddComponent<Host>()) {}

  // Logs "<name> begin", waits `seconds`, logs "<name> end".
  engine::Routine Steps(std::string name, float seconds) {
    // This line runs inside the start call, up to the first co_await, and not when the routine
    // object is made. The tests rely on that: a routine that is refused leaves no "begin" entry.
    // The name is a by-value parameter because the coroutine frame must own it after the caller's
    // temporary string is gone.
    log_.push_back(name + " begin");
    co_await engine::WaitForSeconds{seconds};
    log_.push_back(name + " end");
  }
  std::function<void()> Note(std::string text) {
    // The text is copied into the callback, since the callback may run many frames after the
    // argument has been destroyed.
    return [this, text] { log_.push_back(text); };
  }

  Host* host_;
  std::vector<std::string> log_;
};

// Checks the order inside a slot restart: the old routine is stopped, then the new one starts and
// its handle replaces the old one.
TEST_F(ExtensionsTest, SlotStartStopsThePreviousRoutineFirst) {
  engine::Coroutine slot;
  BehaviourExtensions::SafeStartCoroutine(host_, slot, Steps("a", 0.1f));
  // The restart overwrites the slot, so a copy of the handle is needed to ask about the first
  // routine afterwards.
  engine::Coroutine first = slot;
  BehaviourExtensions::SafeStartCoroutine(host_, slot, Steps("b", 0.1f));
  // No frame has passed since the restart, so the stop must take effect within the call itself.
  EXPECT_TRUE(first.IsDone());
  EXPECT_FALSE(slot == first);
  // Half a second is well past both waits of 0.1 s, so a missing "a end" means that the routine
  // was stopped and not merely late.
  Run(0.5f);
  EXPECT_EQ(log_, (std::vector<std::string>{"a begin", "b begin", "b end"}));
  // A finished routine stays in its slot until it is emptied.
  EXPECT_TRUE(static_cast<bool>(slot));
  BehaviourExtensions::SafeStopCoroutine(host_, slot);
  EXPECT_FALSE(static_cast<bool>(slot));
  BehaviourExtensions::SafeStopCoroutine(host_, slot);  // empty: nothing to stop
  EXPECT_FALSE(static_cast<bool>(slot));
}

// The slot still holds the handle of "a" when the second start is refused. It must come out empty,
// or the caller would take the old routine for the new one.
TEST_F(ExtensionsTest, SlotStartOnAnInactiveHostStoresAnEmptyHandle) {
  engine::Coroutine slot;
  BehaviourExtensions::SafeStartCoroutine(host_, slot, Steps("a", 0.1f));
  host_->gameObject()->SetActive(false);
  BehaviourExtensions::SafeStartCoroutine(host_, slot, Steps("b", 0.1f));
  EXPECT_FALSE(static_cast<bool>(slot));
  BehaviourExtensions::SafeStopCoroutine(host_, slot);
  // The missing "b begin" shows that the refused routine was not even entered, and the missing "a
  // end" is expected because no frame is stepped here.
  EXPECT_EQ(log_, (std::vector<std::string>{"a begin"}));
}

// The first call is due at 0.5 s and the second at 0.25 + 0.5 = 0.75 s. The log is read at about
// 0.70 s, where only a surviving first call could have written, and again at about 0.80 s.
TEST_F(ExtensionsTest, SafeDelayExecuteKeepsOnlyTheLatestCall) {
  engine::Coroutine slot;
  BehaviourExtensions::SafeDelayExecute(host_, slot, 0.5f, Note("first"));
  Run(0.25f);
  BehaviourExtensions::SafeDelayExecute(host_, slot, 0.5f, Note("second"));
  Run(0.45f);  // the first call's time is long past; the second's not yet
  EXPECT_TRUE(log_.empty());
  Run(0.1f);
  EXPECT_EQ(log_, (std::vector<std::string>{"second"}));
}

// The last argument picks the clock: real time when true, scaled game time when left out. With the
// time scale at 0 the scaled call makes no progress, so it still needs its whole 0.5 s once the
// scale is back at 1, and the 0.6 s run covers that.
TEST_F(ExtensionsTest, DelayedCallsWaitInTheirOwnClock) {
  engine::Time::SetTimeScale(0);
  BehaviourExtensions::DelayExecute(host_, 0.5f, Note("scaled"));
  BehaviourExtensions::DelayExecute(host_, 0.5f, Note("real"), true);
  BehaviourExtensions::DelayExecute(host_, 0.5f, nullptr, true);  // no action: skipped
  Run(1.0f);
  EXPECT_EQ(log_, (std::vector<std::string>{"real"}));
  engine::Time::SetTimeScale(1);
  Run(0.6f);
  EXPECT_EQ(log_, (std::vector<std::string>{"real", "scaled"}));
}

// The two helpers treat zero differently. A delayed call still goes through a routine and needs a
// frame, while HandleActive without a delay changes the object before it returns.
TEST_F(ExtensionsTest, DelayOfZeroWaitsAFrameButActivationOfZeroIsImmediate) {
  BehaviourExtensions::DelayExecute(host_, 0, Note("called"));
  EXPECT_TRUE(log_.empty());
  Step();
  EXPECT_EQ(log_, (std::vector<std::string>{"called"}));

  engine::GameObject* target = engine::GameObject::Create("target");
  BehaviourExtensions::HandleActive(host_, target, false);
  EXPECT_FALSE(target->ActiveSelf());
  BehaviourExtensions::HandleActive(host_, target, true, 0.5f);
  // The two runs bracket the 0.5 s delay, at about 0.45 s and 0.55 s.
  Run(0.45f);
  EXPECT_FALSE(target->ActiveSelf());
  Run(0.1f);
  EXPECT_TRUE(target->ActiveSelf());
}

// Pending calls live on the host as routines, so they end with its activity. Code that must run
// after its host is switched off needs a different host.
TEST_F(ExtensionsTest, DeactivatingTheHostDropsPendingCalls) {
  engine::GameObject* target = engine::GameObject::Create("target");
  BehaviourExtensions::DelayExecute(host_, 0.2f, Note("called"));
  BehaviourExtensions::HandleActive(host_, target, false, 0.2f);
  host_->gameObject()->SetActive(false);
  Run(0.5f);
  EXPECT_TRUE(log_.empty());
  // The target was created active and the dropped call would have switched it off, so being active
  // means that the call did not run.
  EXPECT_TRUE(target->ActiveSelf());
}

TEST_F(ExtensionsTest, DelayedActivationOfADestroyedObjectDoesNothing) {
  engine::GameObject* target = engine::GameObject::Create("target");
  BehaviourExtensions::HandleActive(host_, target, false, 0.2f);
  // The object is gone while the routine that refers to it is still waiting, so the routine has to
  // find that out when its delay ends.
  engine::DestroyImmediate(target);
  Run(0.5f);  // must not touch the destroyed object
  SUCCEED();
}

// Covers both paths: a condition that holds on the first check runs the action synchronously, and
// any other is polled once a frame.
TEST_F(ExtensionsTest, SafeExecuteRunsWhenTheConditionHolds) {
  BehaviourExtensions::SafeExecute(host_, Note("now"), [] { return true; });
  EXPECT_EQ(log_, (std::vector<std::string>{"now"}));  // inside the call

  bool ready = false;
  int checks = 0;
  // The condition captures locals by reference, which works here because the routine has finished
  // before the test body ends.
  BehaviourExtensions::SafeExecute(host_, Note("later"), [&] {
    ++checks;
    return ready;
  });
  Step(3);
  ready = true;
  // Taken after ready is set but before the next frame, so exactly one more check is expected, the
  // one that sees true.
  int checksWhenReady = checks;
  Step();  // this frame's check finds it ...
  EXPECT_EQ(log_.size(), 1u);
  Step();  // ... and the action runs a frame later, without a second check
  EXPECT_EQ(log_, (std::vector<std::string>{"now", "later"}));
  EXPECT_EQ(checks, checksWhenReady + 1);
}

TEST_F(ExtensionsTest, SafeExecuteTimeOut) {
  // No time-out: neither callback, however long.
  BehaviourExtensions::SafeExecute(host_, Note("done"), [] { return false; }, Note("timed out"), 0);
  // The limit of 0 passed above means no limit, so this routine is still polling through the rest
  // of the test.
  Run(5.0f);
  EXPECT_TRUE(log_.empty());

  // A time-out counts real time, so it also expires while the game is frozen.
  engine::Time::SetTimeScale(0);
  // The limit is bracketed at about 0.95 s and 1.05 s. The endless routine from above carries the
  // same texts, so a single "timed out" also shows that it stayed silent.
  BehaviourExtensions::SafeExecute(host_, Note("done"), [] { return false; }, Note("timed out"), 1.0f);
  Run(0.95f);
  EXPECT_TRUE(log_.empty());
  Run(0.1f);
  EXPECT_EQ(log_, (std::vector<std::string>{"timed out"}));
  // A missing time-out callback is skipped.
  BehaviourExtensions::SafeExecute(host_, Note("done"), [] { return false; }, nullptr, 0.1f);
  Run(0.5f);
  // The count stays at the one entry from before: the expired wait has no callback to run and must
  // not fall back to the action.
  EXPECT_EQ(log_.size(), 1u);
}

// Compares addresses, because the getters return references to shared objects. Equal contents
// alone would not show that the object is reused.
TEST(TimeExtensionsTest, OneSharedWaitPerExactDuration) {
  const auto& a = TimeExtensions::WaitForSeconds(0.5f);
  const auto& b = TimeExtensions::WaitForSeconds(0.5f);
  EXPECT_EQ(&a, &b);
  // The lookup uses the exact float, with no rounding to a near value. Reading a.seconds
  // afterwards also needs earlier references to stay valid when a further duration is added.
  EXPECT_NE(&TimeExtensions::WaitForSeconds(0.50001f), &a);
  EXPECT_EQ(a.seconds, 0.5f);
  EXPECT_EQ(&TimeExtensions::WaitForSecondsRealtime(0.25f), &TimeExtensions::WaitForSecondsRealtime(0.25f));
  EXPECT_EQ(&TimeExtensions::WaitForEndOfFrame(), &TimeExtensions::WaitForEndOfFrame());
  EXPECT_EQ(&TimeExtensions::WaitForFixedUpdate(), &TimeExtensions::WaitForFixedUpdate());
}

// The first call is due at 0.5 s and the second at 0.75 s, with checks at about 0.55 s and 0.80 s.
// Both use one duration, so the start time must belong to each waiting routine: if it were kept in
// the shared wait, the second start would shift the first.
TEST_F(ExtensionsTest, SharedRealTimeWaitServesTwoRoutinesAtOnce) {
  BehaviourExtensions::DelayExecute(host_, 0.5f, Note("first"), true);
  Run(0.25f);
  BehaviourExtensions::DelayExecute(host_, 0.5f, Note("second"), true);
  Run(0.3f);
  EXPECT_EQ(log_, (std::vector<std::string>{"first"}));
  Run(0.25f);
  EXPECT_EQ(log_, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ExtensionsTest, SetLayerReachesInactiveDescendants) {
  engine::GameObject* root = engine::GameObject::Create("root");
  engine::GameObject* child = engine::GameObject::Create("child", root->transform());
  engine::GameObject* grandchild = engine::GameObject::Create("grandchild", child->transform());
  // Switching off the middle object makes the grandchild inactive through its parent, so the walk
  // must cover inactive branches too.
  child->SetActive(false);
  // With false only the object itself changes, which is why the grandchild keeps layer 0. Leaving
  // the argument out includes the descendants.
  standard::GameObjectExtensions::SetLayer(root, 5, false);
  EXPECT_EQ(root->layer, 5);
  EXPECT_EQ(grandchild->layer, 0);
  standard::GameObjectExtensions::SetLayer(root, 7);
  EXPECT_EQ(root->layer, 7);
  EXPECT_EQ(child->layer, 7);
  EXPECT_EQ(grandchild->layer, 7);
}

class RectExtensionsTest : public standard_test::StandardFixture {
 protected:
  // Width and height, and x and y, all differ, so a helper that mixes up the axes gives a wrong
  // number instead of passing by chance.
  RectExtensionsTest() {
    parent_ = engine::GameObject::CreateUI("parent")->rectTransform();
    parent_->sizeDelta = {400, 200};
    rt_ = engine::GameObject::Create("child", parent_, true)->rectTransform();
    rt_->sizeDelta = {50, 30};
    rt_->anchoredPosition = {10, 20};
  }
  engine::RectTransform* parent_;
  engine::RectTransform* rt_;
};

TEST_F(RectExtensionsTest, InsetsArePositiveOnAllSidesAndChain) {
  // The insets are measured from the parent's edges, which needs the anchors at those edges first.
  RectTransformExtensions::SetAnchor(rt_, HorizontalAnchor::Stretch, VerticalAnchor::Stretch);
  EXPECT_EQ(RectTransformExtensions::Top(RectTransformExtensions::Right(
                RectTransformExtensions::Bottom(RectTransformExtensions::Left(rt_, 10), 20), 30), 40),
            rt_);
  // Left and bottom go into the minimum offset as given, while right and top go into the maximum
  // offset negated. Insets of 10, 20, 30 and 40 thus leave a rectangle of 360 by 140 in the 400 by
  // 200 parent.
  EXPECT_EQ(rt_->OffsetMin(), glm::vec2(10, 20));
  EXPECT_EQ(rt_->OffsetMax(), glm::vec2(-30, -40));
  engine::Rect r = rt_->GetRect();
  EXPECT_FLOAT_EQ(r.width, 400 - 10 - 30);
  EXPECT_FLOAT_EQ(r.height, 200 - 20 - 40);
}

// A stretched axis gets zero offsets and so fills the parent, while the other axis keeps the
// offsets it had before the anchors moved.
TEST_F(RectExtensionsTest, SetAnchorPresets) {
  struct Case {
    HorizontalAnchor h;
    VerticalAnchor v;
    glm::vec2 min, max;
    bool stretchX, stretchY;
  };
  const Case cases[] = {
      {HorizontalAnchor::Stretch, VerticalAnchor::Middle, {0, 0.5f}, {1, 0.5f}, true, false},
      {HorizontalAnchor::Left, VerticalAnchor::Top, {0, 1}, {0, 1}, false, false},
      {HorizontalAnchor::Right, VerticalAnchor::Bottom, {1, 0}, {1, 0}, false, false},
      {HorizontalAnchor::Middle, VerticalAnchor::Stretch, {0.5f, 0}, {0.5f, 1}, false, true},
  };
  for (const Case& c : cases) {
    // Each case starts from the same state, because the previous one has changed the anchors, the
    // offsets and, in its last step, the pivot.
    rt_->anchorMin = rt_->anchorMax = {0.5f, 0.5f};
    // This pivot is not the anchor midpoint of any case, so an unwanted pivot change would show.
    rt_->pivot = {0.25f, 0.75f};
    rt_->sizeDelta = {50, 30};
    rt_->anchoredPosition = {10, 20};
    glm::vec2 offMin = rt_->OffsetMin(), offMax = rt_->OffsetMax();
    RectTransformExtensions::SetAnchor(rt_, c.h, c.v);
    EXPECT_EQ(rt_->anchorMin, c.min);
    EXPECT_EQ(rt_->anchorMax, c.max);
    EXPECT_EQ(rt_->pivot, glm::vec2(0.25f, 0.75f));  // without withPivot
    EXPECT_FLOAT_EQ(rt_->OffsetMin().x, c.stretchX ? 0 : offMin.x);
    EXPECT_FLOAT_EQ(rt_->OffsetMax().x, c.stretchX ? 0 : offMax.x);
    EXPECT_FLOAT_EQ(rt_->OffsetMin().y, c.stretchY ? 0 : offMin.y);
    EXPECT_FLOAT_EQ(rt_->OffsetMax().y, c.stretchY ? 0 : offMax.y);
    RectTransformExtensions::SetAnchor(rt_, c.h, c.v, true);
    // The pivot moves to the middle of the anchors: (0, 1) for left and top, and (0.5, 0.5) for a
    // stretched x with a middle y.
    EXPECT_EQ(rt_->pivot, (c.min + c.max) * 0.5f);
  }
}

TEST_F(RectExtensionsTest, FullScreenFillsTheParentAndKeepsThePivot) {
  // Every value starts away from its full-screen result, so each reset below is really tested. The
  // pivot is the one that must survive.
  rt_->pivot = {0, 1};
  rt_->SetLocalScale({2, 3, 1});
  rt_->SetLocalEulerAngles({0, 0, 45});
  rt_->localZ = 7;
  RectTransformExtensions::SetFullScreen(rt_);
  EXPECT_EQ(rt_->anchorMin, glm::vec2(0, 0));
  EXPECT_EQ(rt_->anchorMax, glm::vec2(1, 1));
  EXPECT_EQ(rt_->anchoredPosition, glm::vec2(0, 0));
  EXPECT_EQ(rt_->sizeDelta, glm::vec2(0, 0));
  EXPECT_EQ(rt_->pivot, glm::vec2(0, 1));
  EXPECT_EQ(rt_->LocalPosition().z, 0);
  EXPECT_EQ(rt_->LocalScale(), glm::vec3(1));
  // The glm constructor takes w first, so this is the identity rotation.
  EXPECT_EQ(rt_->LocalRotation(), glm::quat(1, 0, 0, 0));
  EXPECT_FLOAT_EQ(rt_->GetRect().width, 400);
}

// The pairs are compared whole after both setters have run, so a second setter that disturbed the
// first one's component would fail here.
TEST_F(RectExtensionsTest, SingleComponentSetters) {
  RectTransformExtensions::SetAnchoredPositionX(rt_, 5);
  RectTransformExtensions::SetAnchoredPositionY(rt_, 6);
  RectTransformExtensions::SetWidth(rt_, 70);
  RectTransformExtensions::SetHeight(rt_, 80);
  RectTransformExtensions::SetPosZ(rt_, 9);
  EXPECT_EQ(rt_->anchoredPosition, glm::vec2(5, 6));
  EXPECT_EQ(rt_->sizeDelta, glm::vec2(70, 80));
  EXPECT_EQ(rt_->LocalPosition().z, 9);
}

}  // namespace
