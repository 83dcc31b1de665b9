// The shared frame loop over a backend that reports window events.
#include "engine/platform.h"
#include "engine/present_pacing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/time.h"

using namespace engine;

namespace {

// A backend whose polls report the window events scripted by poll number.
class ScriptedWindow : public Platform {
 public:
  struct Happening {
    int poll;  // 1-based
    bool focused;
  };
  explicit ScriptedWindow(std::vector<Happening> script) : script_(std::move(script)) {}
  bool Init(const PlatformConfig&, std::string&) override { return true; }
  PlatformEvents Poll(Input&) override {
    ++polls;
    PlatformEvents ev;
    for (const Happening& h : script_)
      if (h.poll == polls) {
        ev.focusChanged = true;
        ev.focused = h.focused;
      }
    ev.quit = polls == closeAt;
    return ev;
  }
  double Now() override { return 0; }
  double FrameDelta() override { return 0.1; }
  void Present() override {}
  void Idle() override {
    ++idles;
    if (mixer && mixer->Paused()) ++silentIdles;
  }
  SDL_Renderer* Renderer() override { return nullptr; }
  bool Headless() const override { return true; }

  int polls = 0, idles = 0;
  const AudioMixer* mixer = nullptr;  // when set: counts the idles it is paused in
  int silentIdles = 0;
  int closeAt = 0;  // the poll at which the window is closed (0: never)

 private:
  std::vector<Happening> script_;
};

// Hears the application callbacks and counts the frames it is updated in.
class Listener : public Behaviour {
  ENGINE_COMPONENT(Listener)
 public:
  std::vector<std::string> heard;
  int updates = 0;

 protected:
  void Update() override { ++updates; }
  void OnApplicationFocus(bool focused) override {
    heard.push_back(std::string(focused ? "focus" : "blur") + "@" + std::to_string(Time::FrameCount()));
  }
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
};

// Hears the quit callback.
class QuitListener : public Behaviour {
  ENGINE_COMPONENT(QuitListener)
 public:
  std::vector<std::string> heard;

 protected:
  void OnApplicationQuit() override { heard.push_back("quit"); }
};

// Out of focus (or minimised, which the window reports the same way) the
// game is held still: the callbacks run, no frame is stepped, the backend
// idles with the sound paused, and the run's time counts only the frames
// that ran.
TEST(FrameLoopTest, AGameOutOfFocusIsHeldStillUntilFocusReturns) {
  EngineConfig c;
  c.memoryPrefs = true;
  Engine engine(c);
  auto* input = engine.AddModule(std::make_unique<Input>());
  AudioMixer& mixer = engine.AddModule(std::make_unique<AudioModule>(AudioMixer::Output::Silent))->Mixer();
  auto* l = GameObject::Create("l")->AddComponent<Listener>();
  ScriptedWindow window({{3, false}, {7, true}});
  window.mixer = &mixer;
  RunOptions run;
  run.seconds = 0.5;
  RunResult result = RunFrames(engine, window, *input, run);

  EXPECT_EQ(result.frames, 5u);
  EXPECT_NEAR(result.time, 0.5, 1e-9);
  EXPECT_EQ(Time::FrameCount(), 5u);
  EXPECT_EQ(l->updates, 5);
  EXPECT_EQ(window.idles, 4) << "polls 3 to 6 idle";
  EXPECT_EQ(window.silentIdles, 4) << "the sound holds with the frames";
  EXPECT_FALSE(mixer.Paused()) << "and comes back with them";
  EXPECT_EQ(window.polls, 9);
  EXPECT_EQ(l->heard, (std::vector<std::string>{"blur@2", "pause", "focus@2", "resume"}))
      << "no frame ran between the loss and the return";
}

// A closed window ends the run the orderly way, and the last frame is still
// read (the screenshot asked for), before the quit callbacks run.
TEST(FrameLoopTest, AClosedWindowStillReadsTheLastFrameBeforeTheQuit) {
  EngineConfig c;
  c.memoryPrefs = true;
  Engine engine(c);
  auto* input = engine.AddModule(std::make_unique<Input>());
  auto* l = GameObject::Create("l")->AddComponent<QuitListener>();
  ScriptedWindow window({});
  window.closeAt = 4;
  RunOptions run;  // until the window closes
  run.onLastFrame = [&] { l->heard.push_back("shot"); };
  RunResult result = RunFrames(engine, window, *input, run);
  EXPECT_TRUE(result.quitByWindow);
  EXPECT_EQ(result.frames, 3u);
  EXPECT_EQ(l->heard, (std::vector<std::string>{"shot", "quit"})) << "read once, before the quit callback";
}

}  // namespace

namespace {

// Pacing decided from scripted present intervals: runs of (count, seconds
// between presents), a hold (Idle) where the interval is negative.
struct PresentRun {
  int count;
  double interval;
};

bool OnTimerAfter(bool vsyncReported, const std::vector<PresentRun>& runs) {
  constexpr double kPeriod = 1.0 / 60.0;
  engine::PresentPacing pacing(kPeriod, vsyncReported);
  double now = 0;
  for (const PresentRun& run : runs) {
    if (run.interval < 0) {
      pacing.Restart();
      continue;
    }
    for (int i = 0; i < run.count; ++i) {
      now += run.interval;
      pacing.Presented(now);
    }
  }
  return pacing.OnTimer();
}

TEST(PresentPacingTest, PresentsFasterThanTheDisplayArePacedOnTheTimer) {
  constexpr double kPeriod = 1.0 / 60.0;
  struct Case {
    const char* what;
    bool vsyncReported;
    std::vector<PresentRun> runs;
    bool onTimer;
  };
  const std::vector<Case> cases = {
      {"no vsync reported", false, {{1, kPeriod}}, true},
      {"presents that wait for vsync", true, {{600, kPeriod}}, false},
      {"vsync with jitter and a hitch now and then", true,
       {{100, kPeriod * 1.02}, {2, 0.2}, {100, kPeriod * 0.98}, {1, kPeriod * 3}, {100, kPeriod}}, false},
      {"vsync after a slow start", true, {{10, 0.15}, {300, kPeriod}}, false},
      {"a slow frame costs more than a period", true, {{300, kPeriod * 1.5}}, false},
      // The present returns at once: a slow start cannot make vsync stick.
      {"a slow start, then presents that do not wait", true, {{10, 0.15}, {40, 0.0008}}, true},
      {"a free run near the old threshold", true, {{40, 0.0108}}, true},
      {"a free run just under the display's rate", true, {{40, kPeriod * 0.85}}, true},
      {"a stretch of fast presents long into the run", true, {{600, kPeriod}, {20, 0.001}}, true},
      {"too few fast presents to judge", true, {{300, kPeriod}, {5, 0.001}}, false},
      // The time held out of focus is no interval.
      {"a hold between presents", true, {{20, kPeriod}, {0, -1}, {20, kPeriod}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OnTimerAfter(c.vsyncReported, c.runs), c.onTimer);
  }
}

}  // namespace
