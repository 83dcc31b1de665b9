// The deferred message queue: when messages are dispatched, in which order,
// and what Cancel and Is match.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "framework/application_behaviour.h"
#include "framework/message_queue.h"
#include "framework/util.h"

namespace {

using engine::Callback;
using engine::Var;
using tapsmith::CSchedule;

// Shared by all recorders, because Note is static. It points at the fixture's list while a test
// runs and is null after TearDown, so a late call is dropped rather than written to a list that is
// gone.
std::vector<std::string>* gCalls = nullptr;

// Notes "<name>@<frame>" for each call.
class Recorder : public engine::Behaviour {
  ENGINE_COMPONENT(Recorder)
 public:
  void funcA(Var, Var) { Note("A"); }
  void funcB(Var, Var) { Note("B"); }
  void funcC(Var, Var) { Note("C"); }

 private:
  static void Note(const char* name) {
    // The frame number is part of the entry, so one comparison of the list checks both the order
    // and the timing.
    if (gCalls) gCalls->push_back(std::string(name) + "@" + std::to_string(engine::Time::FrameCount()));
  }
};

// Runs a function in its first Update or its first LateUpdate.
class Script : public engine::Behaviour {
  ENGINE_COMPONENT(Script)
 public:
  std::function<void()> onUpdate, onLateUpdate;

 protected:
  void Update() override {
    // The slot is emptied before the function is called. It therefore runs once, and the function
    // may put a new one in the slot without destroying itself while running.
    if (auto fn = std::exchange(onUpdate, nullptr)) fn();
  }
  void LateUpdate() override {
    if (auto fn = std::exchange(onLateUpdate, nullptr)) fn();
  }
};

// The members are public because the table's lambdas reach them through a MessageQueueTest
// reference. Each test body lives in a derived class, and protected access from there would not
// work through a reference to the base.
class MessageQueueTest : public ::testing::Test {
 public:
  void SetUp() override {
    engine::EngineConfig config;
    config.memoryPrefs = true;
    // The old engine has to go first: in a plain assignment, make_unique would build the new one
    // before the old one was destroyed.
    engine_.reset();  // one engine at a time
    calls.clear();
    engine_ = std::make_unique<engine::Engine>(config);
    content::RegisterTemplates();
    // Creates the root whose queue is fetched on the next line. The pointer kept there is borrowed
    // and ends with the root.
    tapsmith::CUtil::Create("Application");
    queue = tapsmith::ApplicationBehaviourBase::This->MessageQueue.get();
    rec = engine::GameObject::Create("rec")->AddComponent<Recorder>();
    gCalls = &calls;
  }
  void TearDown() override { gCalls = nullptr; }
  // Binds to the current rec, so a callback made before a SetUp must not be used after it.
  Callback A() { return Callback::Of(rec, &Recorder::funcA); }
  Callback B() { return Callback::Of(rec, &Recorder::funcB); }
  Callback C() { return Callback::Of(rec, &Recorder::funcC); }
  void InUpdate(std::function<void()> fn) {
    engine::GameObject::Create("script")->AddComponent<Script>()->onUpdate = std::move(fn);
  }
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine_->Step(dt);
  }

  std::unique_ptr<engine::Engine> engine_;
  tapsmith::CMessageQueue* queue = nullptr;
  Recorder* rec = nullptr;
  std::vector<std::string> calls;
};

TEST_F(MessageQueueTest, DispatchTiming) {
  struct Case {
    const char* name;
    // Runs before the first frame, at frame 0. Rows that need to post from within a frame go
    // through a Script instead.
    std::function<void(MessageQueueTest&)> post;
    float dt;
    int frames;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"delay 0 skip 0 from an update: same frame, after the updates",
       [](MessageQueueTest& t) { t.InUpdate([&t] { CSchedule::Post(t.A(), 0, 0); }); }, 1 / 60.f, 2, {"A@1"}},
      {"posted from another after-updates handler: still the same frame",
       [](MessageQueueTest& t) {
         engine::GameObject::Create("late")->AddComponent<Script>()->onLateUpdate = [&t] {
           CSchedule::Post(t.A(), 0, 0);
         };
       },
       1 / 60.f, 2, {"A@1"}},
      {"skip 1: the next frame's pass",
       [](MessageQueueTest& t) { t.InUpdate([&t] { CSchedule::Post(t.A(), 0, 1); }); }, 1 / 60.f, 3, {"A@2"}},
      {"delays 2, 2, 1 posted A, B, C: C first, then B before A",
       [](MessageQueueTest& t) {
         // At 0.25 s a frame, a delay of 1 runs out in frame 4 and is called in frame 5; a delay
         // of 2 runs out in frame 8 and is called in frame 9.
         CSchedule::Post(t.A(), 2, 0);
         CSchedule::Post(t.B(), 2, 0);
         CSchedule::Post(t.C(), 1, 0);
       },
       0.25f, 10, {"C@5", "B@9", "A@9"}},
      {"an immediate post waits behind a head that is not due",
       [](MessageQueueTest& t) {
         // A is at the head and has a second to wait. B has no delay, yet it is called only in
         // frame 5, together with A.
         CSchedule::Post(t.A(), 1, 0);
         CSchedule::Post(t.B(), 0, 0);
       },
       0.25f, 6, {"A@5", "B@5"}},
      {"unscaled at time scale 0: real time clamped to 1/30 s per frame; scaled waits",
       [](MessageQueueTest& t) {
         engine::Time::SetTimeScale(0);
         // Each 0.5 s frame counts as 1/30 s, so 0.05 s runs out in frame 2 and the call comes in
         // frame 3. The scaled 0.01 s of C never shrinks while the time scale is 0.
         CSchedule::PostUnscaled(t.A(), nullptr, nullptr, 0.05f, 0);
         CSchedule::Post(t.C(), 0.01f, 0);
       },
       0.5f, 5, {"A@3"}},
      {"an unscaled countdown while the time scale is not 1 re-sorts",
       [](MessageQueueTest& t) {
         engine::Time::SetTimeScale(0);
         // A starts at the head. Its countdown in frame 1 triggers the sort that moves B in front,
         // so B goes in frame 2 instead of waiting out A's second.
         CSchedule::PostUnscaled(t.A(), nullptr, nullptr, 1, 0);
         CSchedule::Post(t.B(), 0, 0);
       },
       1 / 60.f, 3, {"B@2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each row starts the frame count again, so the frame numbers in the table
    // hold whatever ran before.
    SetUp();
    c.post(*this);
    Frames(c.frames, c.dt);
    EXPECT_EQ(calls, c.expected);
  }
}

TEST_F(MessageQueueTest, ACallbackWhoseTargetIsGoneIsDroppedWhenDue) {
  Recorder* gone = engine::GameObject::Create("gone")->AddComponent<Recorder>();
  CSchedule::Post(Callback::Of(gone, &Recorder::funcA), 0, 1);
  CSchedule::Post(B(), 0, 2);
  // The message is already queued when its target dies, so the loss has to be noticed at the time
  // of the call.
  engine::DestroyImmediate(gone->gameObject());
  Frames(3, 1 / 60.f);
  EXPECT_EQ(calls, std::vector<std::string>{"B@3"});
  // The dropped message has left the queue as well; one that stayed would hold up those behind it.
  EXPECT_TRUE(queue->Messages.empty());
}

// Dispatched messages are reused for later posts, but never one that a
// caller still holds: its handle keeps what it was posted with.
TEST_F(MessageQueueTest, AHeldMessageIsNeverReusedForALaterPost) {
  const engine::Var arg = engine::Var::Box(7);
  tapsmith::MessagePtr held = CSchedule::Post(A(), arg, nullptr, 0, 0);
  CSchedule::Post(B(), 0, 0);  // not held: reused after dispatch
  Frames(1, 1 / 60.f);
  // Posted after frame 1 with a skip of 1: the pass in frame 2 uses up the skip and frame 3 makes
  // the call. The next post, with a skip of 2, follows in frame 4.
  tapsmith::MessagePtr later = CSchedule::Post(C(), 0, 1);
  tapsmith::MessagePtr latest = CSchedule::Post(C(), 0, 2);
  EXPECT_NE(later, held);
  EXPECT_NE(latest, held);
  // The held message has been dispatched and two posts have followed, yet its callback and
  // argument are untouched.
  EXPECT_TRUE(held->CallBack == A());
  EXPECT_TRUE(held->wParam == arg);
  EXPECT_TRUE(later->wParam.IsNone()) << "a reused message starts empty";
  EXPECT_EQ(later->skip, 1);
  Frames(3, 1 / 60.f);
  EXPECT_EQ(calls, (std::vector<std::string>{"A@1", "B@1", "C@3", "C@4"}));
}

TEST_F(MessageQueueTest, CancelAndIsMatchArgumentsByIdentity) {
  // one and sameNumber hold equal numbers in separate boxes, which is what tells a match by
  // identity from a match by value.
  Var one = Var::Box(1), sameNumber = Var::Box(1), other = Var::Box(2);
  // Starts each case from the same three messages, two for A and one for B. Their delay of 5 never
  // runs down, as this test steps no frames.
  auto fill = [&] {
    queue->Clear();
    queue->ON(A(), one, nullptr, 5, 0);
    queue->ON(A(), other, nullptr, 5, 0);
    queue->ON(B(), one, other, 5, 0);
  };
  struct Case {
    const char* name;
    std::function<void()> cancel;
    size_t left;
  };
  const Case cancels[] = {
      {"callback with its argument: only that message", [&] { queue->Cancel(A(), one, nullptr); }, 2},
      {"callback with no argument: all of its messages", [&] { queue->Cancel(A(), nullptr, nullptr); }, 1},
      {"a new box of the same number matches nothing", [&] { queue->Cancel(A(), sameNumber, nullptr); }, 3},
      {"no callback: nothing", [&] { queue->Cancel(nullptr, one, nullptr); }, 3},
  };
  for (const Case& c : cancels) {
    SCOPED_TRACE(c.name);
    fill();
    c.cancel();
    EXPECT_EQ(queue->Messages.size(), c.left);
  }
  fill();
  // Together with a callback, a missing argument matches anything: B's message carries one as its
  // first argument and is still found. The form without a callback, checked below, compares both
  // arguments exactly.
  EXPECT_TRUE(queue->Is(B(), nullptr, other));
  EXPECT_FALSE(queue->Is(C(), nullptr, nullptr));
  EXPECT_FALSE(queue->Is(nullptr, one, nullptr));
  EXPECT_TRUE(queue->Is(one, other)) << "exactly these two arguments";
  EXPECT_FALSE(queue->Is(nullptr, other)) << "none matches only none";
  EXPECT_TRUE(CSchedule::Is(A(), other, nullptr));
  EXPECT_EQ(CSchedule::Post(nullptr, 0, 0), nullptr) << "no callback, nothing queued";

  // An argument whose object is destroyed still names that object only.
  engine::GameObject* gone = engine::GameObject::Create("gone");
  Var goneArg(gone);
  queue->Clear();
  queue->ON(A(), goneArg, nullptr, 5, 0);
  // A second message for the same callback with a living argument, there to show whether a cancel
  // takes too much.
  queue->ON(A(), one, nullptr, 5, 0);
  engine::DestroyImmediate(gone);
  EXPECT_TRUE(queue->Is(A(), goneArg, nullptr));
  EXPECT_FALSE(queue->Is(nullptr, nullptr)) << "the destroyed argument is not none";
  // If the destroyed argument were read as none, it would match every argument, and this call
  // would remove the message carrying one as well.
  queue->Cancel(A(), goneArg, nullptr);
  ASSERT_EQ(queue->Messages.size(), 1u) << "only the message carrying that object goes";
  EXPECT_TRUE(queue->Messages.front()->wParam == one);
  EXPECT_FALSE(queue->Is(A(), goneArg, nullptr));
}

// A message whose delay ran out waits for the next pass; RunDue calls it at
// once. Only that callback's due messages go: one still counting down, one
// with a skip left and another callback's stay queued.
TEST_F(MessageQueueTest, RunDueCallsOnlyTheCallbacksMessagesWhoseWaitIsOver) {
  Var one = Var::Box(1), other = Var::Box(2);
  CSchedule::Post(A(), one, nullptr, 0.1f, 0);
  CSchedule::Post(A(), other, nullptr, 0.1f, 0);
  CSchedule::Post(A(), nullptr, nullptr, 0.5f, 0);
  CSchedule::Post(B(), nullptr, nullptr, 0.1f, 0);
  CSchedule::Post(A(), nullptr, nullptr, 0.0f, 5);
  // After this frame the three 0.1 s messages have run out, the 0.5 s one has 0.35 s left and the
  // last still has skips to go.
  Frames(1, 0.15f);  // the 0.1 s run out in this frame's pass; due in the next
  ASSERT_TRUE(calls.empty());
  // Takes only the message carrying other. The next call, without an argument, finds the one
  // remaining due message of A.
  queue->RunDue(A(), other, nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"A@1"}) << "the argument filter as for Cancel";
  CSchedule::RunDue(A(), nullptr, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"A@1", "A@1"}));
  EXPECT_EQ(queue->Messages.size(), 3u);
  EXPECT_TRUE(queue->Is(B(), nullptr, nullptr));
  // The normal pass now calls B in frame 2. The 0.5 s message still has 0.2 s left, so no A is
  // added.
  Frames(1, 0.15f);
  EXPECT_EQ(calls, (std::vector<std::string>{"A@1", "A@1", "B@2"})) << "nothing runs twice";
}

TEST_F(MessageQueueTest, FacadeDoesNothingWithoutTheRoot) {
  // The fixture's queue pointer came from this root, so from here on the test uses only the
  // CSchedule functions, which must cope with the missing root by returning null or false.
  engine::DestroyImmediate(tapsmith::ApplicationBehaviourBase::This->gameObject());
  EXPECT_FALSE(tapsmith::ApplicationBehaviourBase::IsStartup());
  EXPECT_EQ(CSchedule::Post(A(), 0, 0), nullptr);
  EXPECT_EQ(CSchedule::PostUnscaled(A(), nullptr, nullptr, 1, 0), nullptr);
  EXPECT_FALSE(CSchedule::Is(A(), nullptr, nullptr));
  Frames(2, 1 / 60.f);
  EXPECT_TRUE(calls.empty());
}

TEST_F(MessageQueueTest, CompletionRecordStoresOnlyWithACallbackAndClearsOnInvoke) {
  tapsmith::tagCallback record(nullptr, Var::Box(1), nullptr);
  EXPECT_FALSE(record.IsValid());
  record.Set(A(), nullptr, nullptr);
  record.Set(nullptr, Var::Box(2), nullptr);
  EXPECT_TRUE(record.wParam.IsNone()) << "Set without a callback keeps the contents";
  // Invoke(false) calls and keeps the record, the first Invoke(true) calls and clears it, and the
  // second finds nothing to call. That makes two entries, both at frame 0 because no frame has
  // run.
  record.Invoke(false);
  record.Invoke(true);
  record.Invoke(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"A@0", "A@0"}));
  EXPECT_FALSE(record.IsValid());
}

}  // namespace
