#pragma once
// The platform contract: what a backend gives the frame loop. A backend
// starts up, turns its events into engine::Input events (and window events
// into application events), keeps the clock and shows the drawn frame. The
// SDL backend opens a window; the headless backend replays a script of timed
// events on a fixed clock and shows nothing. Everything after the event
// source is shared: one frame loop (RunFrames) serves both.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"

struct SDL_Renderer;

namespace engine {

struct PlatformConfig {
  int width = 720;   // logical window size (portrait)
  int height = 1280;
  std::string title = "tapsmith";
  bool resizable = true;
};

// Application-level happenings of one poll.
struct PlatformEvents {
  bool quit = false;          // the window was closed
  bool focusChanged = false;  // focused holds the new state
  bool focused = true;
};

class Platform {
 public:
  virtual ~Platform() = default;
  // Starts the backend; false (with a one-line reason) when it cannot run.
  // It may run before the engine exists: the screen's facts reach the
  // current engine's Screen::State() at the first Poll (and on changes).
  virtual bool Init(const PlatformConfig& config, std::string& error) = 0;
  // Pushes the events due by now into `input`; reports window events.
  virtual PlatformEvents Poll(Input& input) = 0;
  // Seconds of the platform clock since Init.
  virtual double Now() = 0;
  // Seconds the next frame advances the engine (measured, or fixed headless).
  virtual double FrameDelta() = 0;
  // Shows the frame and keeps the pace.
  virtual void Present() = 0;
  // Called instead of a frame while the game is held (out of focus or
  // minimised): waits a little for events; the wait counts in no frame.
  virtual void Idle() {}
  // The backend's renderer (a window's), or null: the render module then
  // draws into its own software target.
  virtual SDL_Renderer* Renderer() = 0;
  virtual bool Headless() const = 0;
};

// A window with SDL video. Init fails without a display.
std::unique_ptr<Platform> MakeSdlPlatform();
// No window: scripted input at its times, a fixed frame delta.
std::unique_ptr<Platform> MakeHeadlessPlatform(std::vector<ScriptedEvent> script, double frameDelta = 1.0 / 60.0);

struct RunOptions {
  double seconds = -1;  // stop once this much engine time has run (<0: until quit)
  // Called after the last frame is drawn, before it is shown (screenshots),
  // and when a closed window or a quit signal ends the run.
  std::function<void()> onLastFrame;
};
struct RunResult {
  uint64_t frames = 0;
  double time = 0;  // engine seconds run
  bool quitByWindow = false;
  bool quitBySignal = false;  // SIGTERM, SIGINT or SIGHUP (see quit_signal.h)
};

// The frame loop: poll, application callbacks, step, present. Focus loss
// (a minimised window counts as one) sends focus(false) and pause(true) and
// holds the game still: no frame is stepped, the platform idles, until focus
// returns and sends the reverse. A closed window, a quit signal or an engine
// quit request sends the quit callback and ends the loop. With `seconds` >= 0
// it runs at least one frame.
RunResult RunFrames(Engine& engine, Platform& platform, Input& input, const RunOptions& options);

}  // namespace engine
