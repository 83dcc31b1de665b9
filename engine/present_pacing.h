#pragma once
// How a window keeps the display's pace, decided from the intervals between
// its presents. A renderer that reports vsync is trusted while its presents
// come about a display period apart (or slower: a frame that costs more
// wants no wait either); once the presents of a recent stretch come faster
// than the display's rate, the present does not wait (a software renderer
// reports vsync and returns at once) and frames are paced on the timer from
// then on. The decision keeps being checked, so a slow start (long first
// frames while the store is locked elsewhere, say) cannot make it for good.
// Fed with present times only, it has no clock of its own.
#include <array>
#include <cstddef>

namespace engine {

class PresentPacing {
 public:
  // `period`: the display's refresh period in seconds.
  PresentPacing(double period, bool vsyncReported);

  // A present returned at `now` (seconds on any steady clock).
  void Presented(double now);
  // The game was held (out of focus): the next interval starts afresh.
  void Restart();
  // Whether frames are paced on the timer (else the present waits).
  bool OnTimer() const { return onTimer_; }

  // Presents in the stretch judged, and the share of a period under which
  // the stretch's middle interval counts as faster than the display.
  static constexpr size_t kWindow = 15;
  static constexpr double kFaster = 0.9;

 private:
  double period_;
  bool onTimer_;
  std::array<double, kWindow> intervals_{};
  size_t count_ = 0;  // intervals recorded (the ring holds the last kWindow)
  double last_ = 0;
  bool haveLast_ = false;
};

}  // namespace engine
