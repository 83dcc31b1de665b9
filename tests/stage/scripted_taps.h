#pragma once
// Taps scripted at moments of one note's hammer bar, given as its bar clock
// (bar units; below 0 is the end of the nail bar before it). Each tap is
// pushed before the frame whose time span holds its moment, as a platform
// hands a tap to the next frame it polls; the frame that sees it has moved
// the clock to the moment or up to one frame past it.
#include <vector>

#include "runner/runner.h"
#include "engine/input.h"
#include "engine/time.h"
#include "stage/note_behaviour.h"

namespace playtest {

class ScriptedTaps {
 public:
  ScriptedTaps(runner::GameRunner& run, const tapsmith::NoteBehaviour* note, std::vector<float> moments)
      : run_(run), note_(note), moments_(std::move(moments)), pushed_(moments_.size(), false) {}

  // One frame of `dt` real seconds, with the taps it reaches pushed first.
  void Step(float dt) {
    const tapsmith::NoteBehaviour* current = tapsmith::NoteBehaviour::Get();
    if (!over_ && current == note_ && note_->Enabled() && note_->fDelay <= 0) {
      const float clock = note_->IsHammerBar() ? note_->fPlayTime : note_->fPlayTime - 1.0f;
      sawHammerBar_ |= note_->IsHammerBar();
      over_ = sawHammerBar_ && !note_->IsHammerBar();
      const float reach = clock + dt * engine::Time::TimeScale() * note_->fSpeed;
      for (size_t i = 0; i < moments_.size() && !over_; ++i) {
        if (pushed_[i] || moments_[i] > reach) continue;
        pushed_[i] = true;
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::MouseDown;
        run_.Input().Push(e);
        e.type = engine::InputEvent::Type::MouseUp;
        run_.Input().Push(e);
      }
    }
    run_.Step(1, dt);
  }

  int Pushed() const {
    int n = 0;
    for (bool p : pushed_) n += p ? 1 : 0;
    return n;
  }

 private:
  runner::GameRunner& run_;
  const tapsmith::NoteBehaviour* note_;
  std::vector<float> moments_;
  std::vector<bool> pushed_;
  bool sawHammerBar_ = false;
  bool over_ = false;
};

}  // namespace playtest
