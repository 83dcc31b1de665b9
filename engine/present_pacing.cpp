#include "engine/present_pacing.h"

#include <algorithm>

namespace engine {

PresentPacing::PresentPacing(double period, bool vsyncReported) : period_(period), onTimer_(!vsyncReported) {}

void PresentPacing::Presented(double now) {
  if (onTimer_) return;
  if (haveLast_) intervals_[count_++ % kWindow] = now - last_;
  last_ = now;
  haveLast_ = true;
  if (count_ < kWindow) return;
  // The middle interval of the stretch: a hitch or two (a long frame, a
  // stall) moves it no more than a frame of normal length does.
  std::array<double, kWindow> sorted = intervals_;
  std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
  if (sorted[kWindow / 2] < period_ * kFaster) onTimer_ = true;
}

void PresentPacing::Restart() {
  count_ = 0;
  haveLast_ = false;
}

}  // namespace engine
