// The headless backend: no window and no SDL. Scripted input events are
// pushed when the fixed clock reaches their time; the frame is only drawn
// into the render module's own software target.
#include <algorithm>

#include "engine/platform.h"

namespace engine {
namespace {

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform(std::vector<ScriptedEvent> script, double frameDelta)
      : script_(std::move(script)), frameDelta_(frameDelta > 0 ? frameDelta : 1.0 / 60.0) {
    std::stable_sort(script_.begin(), script_.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.time < b.time; });
  }
  bool Init(const PlatformConfig& config, std::string&) override {
    width_ = config.width;
    height_ = config.height;
    sizePending_ = true;
    return true;
  }
  PlatformEvents Poll(Input& input) override {
    if (sizePending_) {
      // Handed to the engine here: Init may run before there is one.
      sizePending_ = false;
      ScreenState& s = Screen::State();
      s.width = width_;
      s.height = height_;
      s.safeArea = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    }
    // Events due by the end of the coming frame take effect in it. Focus
    // comes and goes as a window's would: the frame loop holds the game.
    PlatformEvents ev;
    double frameEnd = clock_ + frameDelta_;
    while (next_ < script_.size() && script_[next_].time <= frameEnd + 1e-9) {
      const InputEvent& e = script_[next_++].event;
      if (e.type == InputEvent::Type::FocusLost || e.type == InputEvent::Type::FocusGained) {
        ev.focusChanged = true;
        ev.focused = e.type == InputEvent::Type::FocusGained;
      } else {
        input.Push(e);
      }
    }
    return ev;
  }
  // Away, the clock runs on a frame at a time; no frame is stepped.
  void Idle() override { clock_ += frameDelta_; }
  double Now() override { return clock_; }
  double FrameDelta() override { return frameDelta_; }
  void Present() override { clock_ += frameDelta_; }
  SDL_Renderer* Renderer() override { return nullptr; }
  bool Headless() const override { return true; }

 private:
  std::vector<ScriptedEvent> script_;
  size_t next_ = 0;
  double frameDelta_;
  double clock_ = 0;
  int width_ = 0, height_ = 0;
  bool sizePending_ = false;
};

}  // namespace

std::unique_ptr<Platform> MakeHeadlessPlatform(std::vector<ScriptedEvent> script, double frameDelta) {
  return std::make_unique<HeadlessPlatform>(std::move(script), frameDelta);
}

}  // namespace engine
