// Pointer input: the pool's records through the touch phases and the mouse,
// the input gate, and the dispatch to the touch receivers.
#include <string>
#include <vector>

#include "framework/proc_behaviour.h"
#include "framework/touch_behaviour.h"
#include "ui_fixture.h"

using namespace tapsmith;
using ui_test::UiTest;
using Type = engine::InputEvent::Type;

namespace {

// Writes every hook call into a shared log; can consume downs.
class Recorder : public TouchBehaviour {
  ENGINE_COMPONENT(Recorder)
 public:
  // Not owned. It may stay null, in which case Note records nothing.
  std::vector<std::string>* log = nullptr;
  std::string name;
  bool consumeDown = false;

  // Note returns false, so consumeDown alone decides whether a press is consumed; drags and
  // releases never are.
  bool ONTOUCHDOWN(glm::vec2 p, tagPointer&) override { return Note("down", p) || consumeDown; }
  bool ONDRAG(glm::vec2 p, tagPointer&) override { return Note("drag", p); }
  bool ONTOUCHUP(glm::vec2 p, tagPointer&) override { return Note("up", p); }

 private:
  bool Note(const char* what, glm::vec2 p) {
    // Coordinates are cut to whole numbers to keep the expected strings short, so a fractional
    // position would not show up in the log.
    if (log)
      log->push_back(name + " " + what + " " + std::to_string(static_cast<int>(p.x)) + "," +
                     std::to_string(static_cast<int>(p.y)));
    return false;
  }
};

class InputTest : public UiTest {
 protected:
  // The base set-up comes first because the object below is created in the world it prepares.
  void SetUp() override {
    UiTest::SetUp();
    engine::GameObject::Create("Input")->AddComponent<ProcBehaviour>();
  }
  // The name is copied for the object and only then moved into the recorder. All recorders write
  // to the fixture's one log, so the order of calls across receivers can be checked.
  Recorder* AddRecorder(std::string name) {
    auto* r = engine::GameObject::Create(name)->AddComponent<Recorder>();
    r->log = &log_;
    r->name = std::move(name);
    return r;
  }
  std::vector<std::string> log_;
};

// The index is the finger for touch events and the button for mouse events, where 1 is the
// secondary one.
struct Event {
  Type type;
  int index;
  glm::vec2 at;
};

TEST_F(InputTest, PointerPhases) {
  struct Case {
    const char* name;
    bool touch;
    bool gate;
    std::vector<Event> events;  // one frame each
    // The pool record examined after the last event. Its length is the path travelled: (1,1) to
    // (4,5) is 3 across and 4 up, so 5.
    int record;
    bool down;
    float length;
    std::vector<std::string> log;
  } cases[] = {
      {"move and release add their path", true, true,
       {{Type::TouchDown, 0, {1, 1}}, {Type::TouchMove, 0, {4, 5}}, {Type::TouchUp, 0, {4, 5}}}, 0, false, 5.0f,
       {"r down 1,1", "r drag 4,5", "r up 4,5"}},
      {"a first move from the origin adds nothing", true, true,
       {{Type::TouchDown, 2, {0, 0}}, {Type::TouchMove, 2, {3, 4}}, {Type::TouchUp, 2, {3, 4}}}, 2, false, 0.0f,
       {"r down 0,0", "r drag 3,4", "r up 3,4"}},
      {"a cancel is a release", true, true,
       {{Type::TouchDown, 1, {1, 1}}, {Type::TouchMove, 1, {4, 5}}, {Type::TouchCancel, 1, {4, 5}}}, 1, false, 5.0f,
       {"r down 1,1", "r drag 4,5", "r up 4,5"}},
      {"an eleventh finger is ignored", true, true, {{Type::TouchDown, 10, {1, 1}}}, 9, false, 0.0f, {}},
      {"a closed gate changes nothing", true, false, {{Type::TouchDown, 0, {1, 1}}, {Type::TouchMove, 0, {4, 5}}}, 0,
       false, 0.0f, {}},
      {"mouse: held, with no drag in the frame of the down", false, true,
       {{Type::MouseDown, 0, {1, 1}}, {Type::MouseMove, 0, {4, 5}}}, 0, true, 5.0f, {"r down 1,1", "r drag 4,5"}},
      {"mouse: secondary button", false, true,
       {{Type::MouseDown, 1, {2, 2}}, {Type::MouseMove, 1, {2, 6}}, {Type::MouseUp, 1, {2, 6}}}, 1, false, 4.0f,
       {"r down 2,2", "r drag 2,6", "r up 2,6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp for this test, so each row first takes that down. After
    // the last row the framework's own TearDown matches the last SetUp.
    TearDown();  // a fresh engine per case
    SetUp();
    // The log belongs to the fixture, not to the engine, so it survives the restart and would
    // carry over the previous row's lines.
    log_.clear();
    input_->SetTouchSupported(c.touch);
    CInput::bEnable = c.gate;
    AddRecorder("r");
    for (const Event& e : c.events) {
      Push(e.type, e.index, e.at);
      Frames(1);
    }
    // For the eleventh finger, index 10, the row looks at record 9, the last one, to show that the
    // event was not squeezed into a neighbouring slot.
    PointerPtr record = CTouch::GetTouch(c.record);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->bDown, c.down);
    EXPECT_FLOAT_EQ(record->fLength, c.length);
    EXPECT_EQ(log_, c.log);
  }
  // Indexes just outside the pool, on both sides, give null instead of a record.
  EXPECT_EQ(CTouch::GetTouch(-1), nullptr);
  EXPECT_EQ(CTouch::GetTouch(CTouch::kPointers), nullptr);
}

// A pointer released while the gate is closed is let go once it opens, on
// the touch path as on the mouse path.
TEST_F(InputTest, APointerLiftedBehindTheClosedGateIsReleasedWhenItOpens) {
  struct Case {
    bool touch;
    Type down, up;
  } cases[] = {{true, Type::TouchDown, Type::TouchUp}, {false, Type::MouseDown, Type::MouseUp}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.touch ? "touch" : "mouse");
    TearDown();
    SetUp();
    log_.clear();
    input_->SetTouchSupported(c.touch);
    AddRecorder("r");
    Push(c.down, 0, {1, 1});
    Frames(1);
    CInput::bEnable = false;
    // The release arrives while the gate is closed and is not sent again later, so the record can
    // only be let go by noticing, once the gate opens, that the pointer is no longer held.
    Push(c.up, 0, {7, 7});
    Frames(3);
    EXPECT_TRUE(CTouch::GetTouch(0)->bDown) << "nothing changes behind the gate";
    CInput::bEnable = true;
    Frames(1);
    EXPECT_FALSE(CTouch::GetTouch(0)->bDown);
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_EQ(log_[0], "r down 1,1");
    // Only the start of the line is compared, which leaves open at which position the late release
    // is reported.
    EXPECT_EQ(log_[1].substr(0, 5), "r up ") << "released once";
    Frames(2);
    EXPECT_EQ(log_.size(), 2u);
  }
  // A finger still held over the closed gate stays down.
  TearDown();
  SetUp();
  input_->SetTouchSupported(true);
  // The counterpart: no release is pushed, so opening the gate must not be taken for a release by
  // itself.
  Push(Type::TouchDown, 3, {2, 2});
  Frames(1);
  CInput::bEnable = false;
  Frames(2);
  CInput::bEnable = true;
  Frames(1);
  EXPECT_TRUE(CTouch::GetTouch(3)->bDown);
}

TEST_F(InputTest, ConsumedPressStopsOnlyThatEvent) {
  input_->SetTouchSupported(true);
  // Receivers are called in the order they were created, so "a" sees the press first and can keep
  // it from "b". The later drag and release still reach "b", although it never saw the press.
  AddRecorder("a")->consumeDown = true;
  AddRecorder("b");
  Push(Type::TouchDown, 0, {1, 1});
  Frames(1);
  Push(Type::TouchMove, 0, {2, 2});
  Frames(1);
  Push(Type::TouchUp, 0, {2, 2});
  Frames(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"a down 1,1", "a drag 2,2", "b drag 2,2", "a up 2,2", "b up 2,2"}));
}

// Removes the next receiver and adds a new one from inside its hook.
class Reshuffler : public Recorder {
  ENGINE_COMPONENT(Reshuffler)
 public:
  engine::Ref<Recorder> victim;
  // Limits the removal and the addition to the first press this receiver gets.
  bool done = false;
  bool ONTOUCHDOWN(glm::vec2 p, tagPointer& pointer) override {
    Recorder::ONTOUCHDOWN(p, pointer);
    if (done) return false;
    done = true;
    // The object goes at once, while the press is still being passed round and before the victim's
    // turn, so a dispatch that went on using its pointer would reach a dead receiver.
    engine::DestroyImmediate(victim->gameObject());
    auto* late = engine::GameObject::Create("late")->AddComponent<Recorder>();
    late->log = log;
    late->name = "late";
    return false;
  }
};

TEST_F(InputTest, ReceiversMayComeAndGoInsideAHook) {
  input_->SetTouchSupported(true);
  auto* first = engine::GameObject::Create("first")->AddComponent<Reshuffler>();
  first->log = &log_;
  first->name = "first";
  first->victim = AddRecorder("victim");
  AddRecorder("last");
  Push(Type::TouchDown, 0, {1, 1});
  Frames(1);
  // A second event is needed to see the newcomer: it is missing from the press during which it was
  // created and comes last in the release.
  Push(Type::TouchUp, 0, {1, 1});
  Frames(1);
  // The removed receiver is skipped; the new one joins from the next event.
  EXPECT_EQ(log_, (std::vector<std::string>{"first down 1,1", "last down 1,1", "first up 1,1", "last up 1,1",
                                            "late up 1,1"}));
}

}  // namespace
