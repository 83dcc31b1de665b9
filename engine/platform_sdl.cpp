// The SDL backend: a resizable portrait window, its renderer, and SDL events
// turned into engine input events. The only engine file that uses SDL video.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <string_view>
#include <thread>

#include "engine/log.h"
#include "engine/platform.h"
#include "engine/present_pacing.h"

namespace engine {
namespace {

Key KeyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return Key::None;
  }
}

int ButtonOf(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

class SdlPlatform : public Platform {
 public:
  ~SdlPlatform() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  bool Init(const PlatformConfig& config, std::string& error) override {
    // Touches are handled as touches; no synthetic mouse events from them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The game is a light 2-D scene that the software renderer draws well
    // within a frame, and it keeps the process small (a GL driver, software
    // GL above all, costs several times the game's own memory). The
    // SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION environment
    // variables still choose otherwise.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("no display (") + SDL_GetError() + ")";
      return false;
    }
    started_ = true;
    // SDL falls back to drivers that draw nowhere when there is no display;
    // a window there would show nothing, so the game runs headless instead.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") {
      error = std::string("no display (video driver ") + (driver ? driver : "none") + ")";
      return false;
    }
    // Scale the logical size down to fit the usable display area.
    int w = config.width, h = config.height;
    SDL_Rect usable{0, 0, w, h};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      double fit = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.92 / h});
      w = std::max(1, static_cast<int>(std::lround(w * fit)));
      h = std::max(1, static_cast<int>(std::lround(h * fit)));
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (config.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
      error = std::string("cannot open a window (") + SDL_GetError() + ")";
      return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      error = std::string("cannot create a renderer (") + SDL_GetError() + ")";
      return false;
    }
    SDL_RendererInfo info;
    bool vsync = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    SDL_DisplayMode mode;
    int rate = 60;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0)
      rate = mode.refresh_rate;
    refreshRate_ = rate;
    period_ = 1.0 / rate;
    pacing_ = PresentPacing(period_, vsync);
    UpdateScreen();
    start_ = SDL_GetPerformanceCounter();
    last_ = Now();
    nextPresent_ = last_ + period_;
    return true;
  }

  PlatformEvents Poll(Input& input) override {
    PlatformEvents out;
    ApplyScreen();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      InputEvent ie;
      switch (e.type) {
        case SDL_QUIT: out.quit = true; break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            hasFocus_ = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
            minimised_ = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
          } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            UpdateScreen();
            ApplyScreen();
          } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            out.quit = true;
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (e.button.which == SDL_TOUCH_MOUSEID) break;
          ie.index = ButtonOf(e.button.button);
          if (ie.index < 0) break;
          ie.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
          ie.position = FromWindow(e.button.x, e.button.y);
          input.Push(ie);
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which == SDL_TOUCH_MOUSEID) break;
          ie.type = InputEvent::Type::MouseMove;
          ie.position = FromWindow(e.motion.x, e.motion.y);
          input.Push(ie);
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
          ie.type = e.type == SDL_FINGERDOWN   ? InputEvent::Type::TouchDown
                    : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                             : InputEvent::Type::TouchMove;
          ie.index = static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF);
          // Finger positions are normalised to the window.
          ie.position = {e.tfinger.x * pixelW_, (1.0f - e.tfinger.y) * pixelH_};
          input.Push(ie);
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          if (e.key.repeat) break;
          ie.key = KeyOf(e.key.keysym.sym);
          if (ie.key == Key::None) break;
          ie.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
          input.Push(ie);
          break;
        default: break;
      }
    }
    // A minimised window counts as one out of focus.
    const bool focused = hasFocus_ && !minimised_;
    if (focused != focused_) {
      focused_ = focused;
      out.focusChanged = true;
      out.focused = focused;
    }
    return out;
  }

  void Idle() override {
    SDL_WaitEventTimeout(nullptr, 100);
    // The time held is no frame's: the next frame (and the next present
    // interval) starts from here.
    last_ = Now();
    nextPresent_ = last_ + period_;
    pacing_.Restart();
  }

  double Now() override {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(SDL_GetPerformanceFrequency());
  }

  // A steady pace: the measured delta snaps to the display period when it is
  // close to a whole number of periods (vsync jitter), and is capped.
  double FrameDelta() override {
    double now = Now();
    double dt = now - last_;
    last_ = now;
    double periods = std::round(dt / period_);
    if (periods >= 1 && std::abs(dt - periods * period_) < period_ * 0.2) dt = periods * period_;
    return std::clamp(dt, 0.0, 0.25);
  }

  // Shows the frame, then keeps the display's pace: the present waits for
  // vsync while its intervals say it does (PresentPacing); otherwise the
  // frame sleeps to the next period on the clock.
  void Present() override {
    SDL_RenderPresent(renderer_);
    double now = Now();
    if (!pacing_.OnTimer()) {
      pacing_.Presented(now);
      if (!pacing_.OnTimer()) return;
      Log::Info("platform: presents come faster than the display's " + std::to_string(refreshRate_) +
                " Hz; paced on a timer");
      nextPresent_ = now + period_;
      return;
    }
    if (nextPresent_ > now) std::this_thread::sleep_for(std::chrono::duration<double>(nextPresent_ - now));
    nextPresent_ += period_;
    // Far behind (a long frame, a stall): restart the beat instead of
    // catching up with a burst.
    now = Now();
    if (nextPresent_ < now - period_) nextPresent_ = now + period_;
  }

  SDL_Renderer* Renderer() override { return renderer_; }
  bool Headless() const override { return false; }

 private:
  // Window coordinates (points, origin top-left) to screen pixels (origin
  // lower-left).
  glm::vec2 FromWindow(int x, int y) const {
    return {x * (pixelW_ / std::max(1, windowW_)), pixelH_ - y * (pixelH_ / std::max(1, windowH_))};
  }
  // Reads the window's size (and the display's density).
  void UpdateScreen() {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
    pixelW_ = static_cast<float>(pw);
    pixelH_ = static_cast<float>(ph);
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0) dpi_ = ddpi;
    screenChanged_ = true;
  }
  // Hands the screen facts to the current engine (Init may run before there
  // is one).
  void ApplyScreen() {
    if (!screenChanged_) return;
    screenChanged_ = false;
    ScreenState& s = Screen::State();
    s.width = static_cast<int>(pixelW_);
    s.height = static_cast<int>(pixelH_);
    s.safeArea = {0, 0, pixelW_, pixelH_};  // a desktop's safe area is the whole window
    if (dpi_ > 0) s.dpi = dpi_;
    s.refreshRate = refreshRate_;
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool started_ = false;
  // How the frame keeps the pace (set at Init).
  PresentPacing pacing_{1.0 / 60.0, false};
  bool focused_ = true;  // as last reported: focus and not minimised
  bool hasFocus_ = true;
  bool minimised_ = false;
  double period_ = 1.0 / 60.0;
  Uint64 start_ = 0;
  double last_ = 0;
  double nextPresent_ = 0;
  int windowW_ = 1, windowH_ = 1;
  float pixelW_ = 1, pixelH_ = 1;
  float dpi_ = 0;
  int refreshRate_ = 60;
  bool screenChanged_ = false;
};

}  // namespace

std::unique_ptr<Platform> MakeSdlPlatform() { return std::make_unique<SdlPlatform>(); }

}  // namespace engine
