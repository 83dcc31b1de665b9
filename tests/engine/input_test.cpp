// Input state stepped from queued events: scripted and device events alike.
#include "engine/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Type = InputEvent::Type;

// Feeds hand-built events to an Input module on a real engine and checks what the static Input
// queries answer after each step. Events are pushed first, then the engine steps once, and the
// queries are read while that engine is still alive. The fixture keeps one engine and steps it
// through Frame, while the script comparison makes a fresh engine per run and keeps value
// snapshots that outlive it. The parser tests need no engine and look at the parsed event list or
// the error text.
InputEvent Mouse(Type type, float x, float y, int button = 0) { return InputEvent{type, button, {x, y}, Key::None}; }
// The index slot that holds the button in a mouse event holds the finger id here, so the same
// number means different things depending on the event type.
InputEvent Finger(Type type, int id, float x, float y) { return InputEvent{type, id, {x, y}, Key::None}; }
// Key events leave index and position at zero; the key is the part that differs between them.
InputEvent KeyEvent(Type type, Key key) { return InputEvent{type, 0, {0, 0}, key}; }

// What the game can see of the input in one frame.
struct Snapshot {
  // Down and up belong to the one frame in which the change shows, while held lasts from the press
  // until the release. A press frame therefore has both down and held set, and a release frame has
  // up alone.
  bool down[3], held[3], up[3];
  glm::vec2 mouse;
  bool escDown, escHeld, escUp;
  // Floats are compared exactly, which works because both runs end up with the same whole-number
  // coordinates, such as 310 and 420.
  bool operator==(const Snapshot& o) const {
    for (int b = 0; b < 3; ++b)
      if (down[b] != o.down[b] || held[b] != o.held[b] || up[b] != o.up[b]) return false;
    return mouse == o.mouse && escDown == o.escDown && escHeld == o.escHeld && escUp == o.escUp;
  }
};

// The queries are static and take no engine, so this must run after Step and before the engine
// that was stepped is destroyed.
Snapshot Take() {
  Snapshot s{};
  for (int b = 0; b < 3; ++b) {
    s.down[b] = Input::GetMouseButtonDown(b);
    s.held[b] = Input::GetMouseButton(b);
    s.up[b] = Input::GetMouseButtonUp(b);
  }
  s.mouse = Input::MousePosition();
  s.escDown = Input::GetKeyDown(Key::Escape);
  s.escHeld = Input::GetKey(Key::Escape);
  s.escUp = Input::GetKeyUp(Key::Escape);
  return s;
}

// Builds the text for a failed comparison: a left button pressed in this frame gives "0:DH- ", and
// its release gives "0:--U ".
std::string Describe(const Snapshot& s) {
  std::string out;
  for (int b = 0; b < 3; ++b)
    out += std::to_string(b) + ":" + (s.down[b] ? "D" : "-") + (s.held[b] ? "H" : "-") + (s.up[b] ? "U" : "-") + " ";
  out += "at " + std::to_string(s.mouse.x) + "," + std::to_string(s.mouse.y);
  out += std::string(" esc:") + (s.escDown ? "D" : "-") + (s.escHeld ? "H" : "-") + (s.escUp ? "U" : "-");
  return out;
}

class InputTest : public ::testing::Test {
 protected:
  // The engine owns the module; input_ is a borrowed pointer that dangles once engine_ is reset,
  // so resetting the engine calls for running SetUp again before input_ is used.
  void SetUp() override {
    EngineConfig c;
    c.memoryPrefs = true;
    engine_ = std::make_unique<Engine>(c);
    input_ = engine_->AddModule(std::make_unique<Input>());
  }
  // All events go in before the single step, in the order listed, as if they arrived between two
  // frames. With no events it still steps, which lets presses held back from earlier frames come
  // out.
  void Frame(std::initializer_list<InputEvent> events = {}) {
    for (const InputEvent& e : events) input_->Push(e);
    engine_->Step(kDt);
  }
  static constexpr float kDt = 0.1f;
  std::unique_ptr<Engine> engine_;
  Input* input_ = nullptr;
};

// Runs `frames` frames of 0.1 s on a fresh engine, `feed` pushing the events
// for each frame (1-based) first, and returns what each frame saw.
std::vector<Snapshot> RunFrames(int frames, const std::function<void(Input&, int)>& feed) {
  // The engine is local, so nothing carries over from one run to the next and it is gone before
  // another run builds its own.
  EngineConfig c;
  c.memoryPrefs = true;
  Engine e(c);
  Input* input = e.AddModule(std::make_unique<Input>());
  std::vector<Snapshot> seen;
  for (int f = 1; f <= frames; ++f) {
    feed(*input, f);
    e.Step(0.1f);
    // The snapshot is taken inside the loop because down and up change with the next step.
    seen.push_back(Take());
  }
  return seen;
}

TEST(InputScriptTest, ScriptedTapsMatchTheSameTapsFromDeviceEvents) {
  const char* script =
      "# a tap, a drag with the right button, a tap on a frame's edge, the back key\n"
      "0.05 tap 100 200\n"
      "0.12 down 300 400 1\n"
      "0.25 move 310 420\n"
      "0.33 up 1\n"
      "0.4 tap\n"
      "0.42 key-down escape\n"
      "0.61 key-up escape\r\n";
  std::vector<ScriptedEvent> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript(script, events, error)) << error;
  const int frames = 9;

  // Script run: before each frame, every event due by that frame's time.
  size_t next = 0;
  // The index is captured by reference, so each frame carries on where the last one stopped and no
  // event is pushed twice.
  const auto scripted = RunFrames(frames, [&](Input& input, int f) {
    // The small slack keeps an event stamped on a frame's edge in that frame in spite of rounding:
    // the tap at 0.4 is due in frame 4. Its release shows in frame 5 whether it is pushed with the
    // press or one frame later.
    const double now = f * 0.1 + 1e-9;
    while (next < events.size() && events[next].time <= now) input.Push(events[next++].event);
  });
  // Nine frames reach 0.9 s and the last event is at 0.61, so a leftover event would mean that the
  // feeding loop stalled.
  EXPECT_EQ(next, events.size());

  // Device run: the same actions as a window's event loop delivers them
  // between two frames (a quick click's press and release together).
  std::map<int, std::vector<InputEvent>> byFrame = {
      {1, {Mouse(Type::MouseDown, 100, 200), Mouse(Type::MouseUp, 100, 200)}},
      {2, {Mouse(Type::MouseDown, 300, 400, 1)}},
      {3, {Mouse(Type::MouseMove, 310, 420)}},
      {4, {Mouse(Type::MouseUp, 310, 420, 1), Mouse(Type::MouseDown, 310, 420), Mouse(Type::MouseUp, 310, 420)}},
      {5, {KeyEvent(Type::KeyDown, Key::Escape)}},
      {7, {KeyEvent(Type::KeyUp, Key::Escape)}},
  };
  // Frames 6, 8 and 9 have no entry in the map; operator[] adds an empty list for them, so nothing
  // is pushed.
  const auto fromDevice = RunFrames(frames, [&](Input& input, int f) {
    for (const InputEvent& e : byFrame[f]) input.Push(e);
  });

  for (int f = 0; f < frames; ++f)
    EXPECT_EQ(scripted[f], fromDevice[f]) << "frame " << f + 1 << "\n script: " << Describe(scripted[f])
                                          << "\n device: " << Describe(fromDevice[f]);

  // And what that is, frame by frame, for the left button.
  const std::vector<std::string> left = {"DH-", "--U", "---", "DH-", "--U", "---", "---", "---", "---"};
  // Comparing the two runs alone would pass if both were wrong in the same way, so the left button
  // is also held against fixed text.
  for (int f = 0; f < frames; ++f) {
    const Snapshot& s = scripted[f];
    EXPECT_EQ(std::string(s.down[0] ? "D" : "-") + (s.held[0] ? "H" : "-") + (s.up[0] ? "U" : "-"), left[f])
        << "frame " << f + 1;
  }
  // Snapshots count from 0 and frames from 1. The tap at 0.05 falls in frame 1, which is index 0,
  // and the right button's press at 0.12 falls in frame 2, index 1.
  EXPECT_EQ(scripted[0].mouse, glm::vec2(100, 200));
  EXPECT_TRUE(scripted[1].down[1]);
  EXPECT_TRUE(scripted[2].held[1]);
  EXPECT_EQ(scripted[2].mouse, glm::vec2(310, 420));
  EXPECT_TRUE(scripted[3].up[1]);
  EXPECT_TRUE(scripted[4].escDown);
  EXPECT_TRUE(scripted[5].escHeld);
  EXPECT_TRUE(scripted[6].escUp);
}

TEST_F(InputTest, QuickClicksAreNeverLost) {
  // Two whole clicks and a move between two frames: each press and each
  // release gets a frame of its own, in order; the move comes with the last.
  Frame({Mouse(Type::MouseDown, 1, 1), Mouse(Type::MouseUp, 2, 2), Mouse(Type::MouseDown, 3, 3),
         Mouse(Type::MouseUp, 4, 4), Mouse(Type::MouseMove, 5, 5)});
  struct Expect {
    bool down, held, up;
    glm::vec2 at;
  };
  // The fourth row expects (5,5) and not (4,4): the move queued behind the last release has no
  // press or release after it to wait for, so it lands in the same frame and overwrites the
  // position.
  const Expect want[] = {{true, true, false, {1, 1}},  {false, false, true, {2, 2}},
                         {true, true, false, {3, 3}},  {false, false, true, {5, 5}},
                         {false, false, false, {5, 5}}};
  for (size_t f = 0; f < std::size(want); ++f) {
    // Row 0 was already stepped by the call that pushed the events; stepping again here would skip
    // it.
    if (f > 0) Frame();
    EXPECT_EQ(Input::GetMouseButtonDown(0), want[f].down) << "frame " << f;
    EXPECT_EQ(Input::GetMouseButton(0), want[f].held) << "frame " << f;
    EXPECT_EQ(Input::GetMouseButtonUp(0), want[f].up) << "frame " << f;
    EXPECT_EQ(Input::MousePosition(), want[f].at) << "frame " << f;
  }

  // A key tapped within one frame, and a repeated press that is no new press.
  Frame({KeyEvent(Type::KeyDown, Key::Space), KeyEvent(Type::KeyUp, Key::Space)});
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_FALSE(Input::GetKey(Key::Space));
  Frame({KeyEvent(Type::KeyDown, Key::Return)});
  // The key is still held from the frame before, so a second KeyDown, such as key repeat sends,
  // leaves it held without a new down.
  Frame({KeyEvent(Type::KeyDown, Key::Return)});
  EXPECT_FALSE(Input::GetKeyDown(Key::Return));
  EXPECT_TRUE(Input::GetKey(Key::Return));
  // Out-of-range buttons are ignored, not stored.
  Frame({Mouse(Type::MouseDown, 0, 0, 7)});
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetMouseButton(-1));
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
  // Looks a touch up by finger id, because GetTouch takes a position in the list and that position
  // can shift as other fingers come and go. A finger that is not listed gives "none".
  auto phaseOf = [](int finger) -> std::string {
    for (int i = 0; i < Input::TouchCount(); ++i) {
      const Touch t = Input::GetTouch(i);
      if (t.fingerId != finger) continue;
      switch (t.phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
      }
    }
    return "none";
  };
  Frame({Finger(Type::TouchDown, 3, 10, 10)});
  EXPECT_EQ(phaseOf(3), "Began");
  EXPECT_EQ(Input::TouchCount(), 1);
  Frame();
  EXPECT_EQ(phaseOf(3), "Stationary");
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
  // The delta spans the whole frame, not the last move: from (10,10) to (20,20) is (10,10),
  // whereas the last move alone would give (5,8).
  Frame({Finger(Type::TouchMove, 3, 15, 12), Finger(Type::TouchMove, 3, 20, 20)});
  EXPECT_EQ(phaseOf(3), "Moved");
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(20, 20));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, 10));
  // A finger that lifts stays listed for the frame of its release, with the release position, so
  // finger 3 is still at index 0 while finger 5 begins.
  Frame({Finger(Type::TouchDown, 5, 50, 50), Finger(Type::TouchUp, 3, 21, 20)});
  EXPECT_EQ(phaseOf(3), "Ended");
  EXPECT_EQ(phaseOf(5), "Began");
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(21, 20));
  // Finger 3 showed its end in the frame before and is dropped now, which leaves the cancelled
  // finger 5 as the one touch counted.
  Frame({Finger(Type::TouchCancel, 5, 50, 50)});
  EXPECT_EQ(phaseOf(3), "none");
  EXPECT_EQ(phaseOf(5), "Canceled");
  EXPECT_EQ(Input::TouchCount(), 1);
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);

  // A touch that starts and ends between two frames is seen in both phases.
  Frame({Finger(Type::TouchDown, 1, 5, 5), Finger(Type::TouchUp, 1, 6, 6)});
  EXPECT_EQ(phaseOf(1), "Began");
  // The release was pushed together with the press but waits for this frame, so a quick tap cannot
  // skip Began.
  Frame();
  EXPECT_EQ(phaseOf(1), "Ended");
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(6, 6));
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // out of range: a default touch
}

// The primary pointer over a few frames: "D" went down, "H" held, "U" went
// up, "-" for each that did not happen.
TEST_F(InputTest, PrimaryPointerIsTheMouseButtonOrTheFirstTouchButNeverBoth) {
  // Every event made by these two sits at the same point, since the primary pointer is judged here
  // by its presses and releases alone.
  const auto M = [](Type t) { return Mouse(t, 1, 1); };
  const auto F = [](Type t, int id) { return Finger(t, id, 1, 1); };
  // The length of seen decides how many frames are run, and frames holds the events pushed before
  // each of them.
  struct Case {
    const char* name;
    std::vector<std::vector<InputEvent>> frames;
    std::vector<std::string> seen;
  };
  // One press has one owner until it ends. With the mouse event a frame behind the touch, frame 2
  // adds no second down, frame 3 ends the press though the mouse button is still down, and frame 4
  // gives no second up. A second finger does not take over when the first lifts, but one landing
  // in the very frame of the lift gets its down one frame later.
  const Case cases[] = {
      {"mouse click", {{M(Type::MouseDown)}, {M(Type::MouseUp)}, {}}, {"DH-", "--U", "---"}},
      {"mouse down and up together", {{M(Type::MouseDown), M(Type::MouseUp)}, {}}, {"DH-", "--U"}},
      {"right button", {{Mouse(Type::MouseDown, 1, 1, 1)}, {Mouse(Type::MouseUp, 1, 1, 1)}}, {"---", "---"}},
      {"touch", {{F(Type::TouchDown, 4)}, {F(Type::TouchUp, 4)}, {}}, {"DH-", "--U", "---"}},
      {"cancelled touch", {{F(Type::TouchDown, 4)}, {F(Type::TouchCancel, 4)}}, {"DH-", "--U"}},
      {"touch with a mouse event made from it",
       {{F(Type::TouchDown, 4), M(Type::MouseDown)}, {M(Type::MouseUp), F(Type::TouchUp, 4)}, {}},
       {"DH-", "--U", "---"}},
      {"mouse event a frame behind the touch",
       {{F(Type::TouchDown, 4)}, {M(Type::MouseDown)}, {F(Type::TouchUp, 4)}, {M(Type::MouseUp)}},
       {"DH-", "-H-", "--U", "---"}},
      {"touch made from a mouse press", {{M(Type::MouseDown), F(Type::TouchDown, 2)}, {F(Type::TouchUp, 2)}, {M(Type::MouseUp)}},
       {"DH-", "-H-", "--U"}},
      {"second finger while the first is down",
       {{F(Type::TouchDown, 1)}, {F(Type::TouchDown, 2)}, {F(Type::TouchUp, 1)}, {F(Type::TouchUp, 2)}},
       {"DH-", "-H-", "--U", "---"}},
      {"next finger as the first lifts", {{F(Type::TouchDown, 1)}, {F(Type::TouchUp, 1), F(Type::TouchDown, 2)}, {}},
       {"DH-", "--U", "DH-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigning in SetUp alone would build the new engine before the old one is destroyed.
    engine_.reset();  // one engine at a time
    SetUp();
    std::vector<std::string> seen;
    for (size_t frame = 0; frame < c.seen.size(); ++frame) {
      if (frame < c.frames.size())
        for (const InputEvent& e : c.frames[frame]) input_->Push(e);
      // Frame takes an initializer list, which a vector cannot be turned into, so the push and
      // step are written out here.
      engine_->Step(kDt);
      seen.push_back(std::string(Input::GetPrimaryDown() ? "D" : "-") + (Input::GetPrimary() ? "H" : "-") +
                     (Input::GetPrimaryUp() ? "U" : "-"));
    }
    EXPECT_EQ(seen, c.seen);
  }
}

class Listener : public Behaviour {
  ENGINE_COMPONENT(Listener)
 public:
  // One list for both callbacks, so their order relative to each other can be checked too.
  std::vector<std::string> heard;

 protected:
  void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
};

TEST_F(InputTest, FocusAndQuitEventsReachTheGame) {
  auto* l = GameObject::Create("l")->AddComponent<Listener>();
  Frame();  // started
  // Losing and regaining focus between two frames is not collapsed into no change: both pairs of
  // callbacks arrive, focus ahead of pause each time.
  Frame({InputEvent{Type::FocusLost}, InputEvent{Type::FocusGained}});
  EXPECT_EQ(l->heard, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));
  EXPECT_FALSE(engine_->QuitRequested());
  Frame({InputEvent{Type::Quit}});
  EXPECT_TRUE(engine_->QuitRequested());
}

TEST(InputNoModuleTest, QueriesAreFalseAndZero) {
  // The same checks serve two situations that must look alike to the game: no engine, and an
  // engine that has no Input module.
  auto check = [] {
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(0, 0));
    EXPECT_EQ(Input::TouchCount(), 0);
    // With no module to hold the setting, the call has no effect and the query stays false.
    Input::SetTouchSupported(true);
    EXPECT_FALSE(Input::TouchSupported());
  };
  check();  // no engine at all
  EngineConfig c;
  c.memoryPrefs = true;
  Engine e(c);
  e.Step(0.1f);
  check();  // an engine without input
}

TEST(InputScriptTest, ParsesEveryFormInTimeOrder) {
  const char* script =
      "  # comment\n"
      "\n"
      "1.5 key-down escape\n"
      "0.5 move 10 20\n"
      "0.5 down 2\n"
      "1 touch-cancel 4 1 2\n"
      "2 tap\n";
  std::vector<ScriptedEvent> out;
  std::string error;
  ASSERT_TRUE(ParseInputScript(script, out, error)) << error;
  // Five action lines give six events because a tap becomes a press and a release; the comment and
  // the blank line give none.
  ASSERT_EQ(out.size(), 6u);
  // The move and the press share the time 0.5 and must stay in script order, or the press would
  // come before the pointer reaches its place.
  EXPECT_EQ(out[0].event.type, Type::MouseMove);
  EXPECT_EQ(out[1].event.type, Type::MouseDown);
  // A single number after down is the button, not a coordinate.
  EXPECT_EQ(out[1].event.index, 2);
  EXPECT_EQ(out[1].event.position, glm::vec2(10, 20));  // a line without x y keeps the pointer
  EXPECT_EQ(out[2].event.type, Type::TouchCancel);
  EXPECT_EQ(out[2].event.index, 4);
  EXPECT_EQ(out[3].event.key, Key::Escape);
  EXPECT_EQ(out[4].event.type, Type::MouseDown);
  EXPECT_EQ(out[5].event.type, Type::MouseUp);
  // The touch-cancel at (1,2) does not move the mouse pointer, so the later tap still lands where
  // the move left it.
  EXPECT_EQ(out[4].event.position, glm::vec2(10, 20));
  EXPECT_DOUBLE_EQ(out[4].time, 2.0);
  // The release is stamped a little after the press, by less than a millisecond, so the order of
  // the two is also clear from their times.
  EXPECT_GT(out[5].time, out[4].time);
  EXPECT_LT(out[5].time, 2.001);
}

TEST(InputScriptTest, BadLinesNameTheirLine) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"0.1 tap\n\nfoo", "line 3:"},
      {"-1 down", "line 1:"},
      {"nan tap", "line 1:"},
      {"1", "line 1:"},
      {"1 jump", "line 1:"},
      {"# c\n1 down 5 5 7", "line 2:"},
      {"1 down 5 5 x", "line 1:"},
      {"1 move", "line 1:"},
      {"1 tap 5", "line 1:"},
      {"1 up 1 2 0 4", "line 1:"},
      {"0 tap\n1 touch-down 1 2", "line 2:"},
      {"1 touch-move -1 2 3", "line 1:"},
      {"1 key-down f1", "line 1:"},
      {"1 key-up", "line 1:"},
      {"1\ttap\r\n2 tap 1e999 0", "line 2:"},
      {"1 move 1e39 0", "line 1:"},
      {"1 touch-down 0 5 -1e39", "line 1:"},
  };
  for (const auto& c : cases) {
    // Starting with one event in the list shows that a failed parse leaves the caller's output
    // alone, even when an earlier line, like "0 tap", was valid.
    std::vector<ScriptedEvent> out = {ScriptedEvent{9.0, {}}};
    std::string error;
    EXPECT_FALSE(ParseInputScript(c.text, out, error)) << c.text;
    EXPECT_EQ(error.rfind(c.line, 0), 0u) << c.text << " -> " << error;
    ASSERT_EQ(out.size(), 1u) << "output kept on failure: " << c.text;
  }
}

}  // namespace
