#include "framework/time_service.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/time.h"
#include "framework/util.h"

namespace tapsmith {

bool CTime::Holds(const engine::Object* holder) const {
  return std::any_of(m_holders.begin(), m_holders.end(), [holder](const auto& h) { return h.get() == holder; });
}

void CTime::ON(engine::Object* holder, float scale, float duration) {
  if (!holder || Holds(holder)) return;
  fFromScale = engine::Time::TimeScale();
  fToScale = scale;
  fLerp = 0.0f;
  fSpeed = CUtil::SafeDivide(1.0f, duration);
  m_holders.emplace_back(holder);
  SetEnabled(true);
}

void CTime::OFF(engine::Object* holder) {
  if (!holder) return;
  std::erase_if(m_holders, [holder](const auto& h) { return h.get() == holder; });
  if (!m_holders.empty()) return;
  // Back to normal speed at the rate of the last ON.
  fFromScale = engine::Time::TimeScale();
  fToScale = 1.0f;
  fLerp = 0.0f;
  SetEnabled(true);
}

void CTime::funcOFF(engine::Var wParam, engine::Var) {
  if (engine::Object* holder = wParam.AsObject()) OFF(holder);
}

void CTime::Reset() {
  m_holders.clear();
  engine::Time::SetTimeScale(1.0f);
  // A running ease would otherwise put its own scale back on the next frame
  // and carry on to its target; with no holder left to let go, nothing would
  // ever bring the game back to 1.
  SetEnabled(false);
}

void CTime::Update() {
  // A duration of 0 (speed 0) changes the scale at once. At speed 0 the
  // ease would never advance: the requested scale would never arrive, and
  // the service would run for ever, writing its start scale every frame over
  // every other writer of the time scale (the stage's speed, the failure
  // view's and the pause's 0).
  if (fSpeed <= 0.0f) {
    engine::Time::SetTimeScale(fToScale);
    SetEnabled(false);
    return;
  }
  // Counted in real time, not in the game time this ease sets: at a scale
  // of 0 the game-time step is 0, so an ease toward 0 would stall short of
  // its end and the ease back to 1 after the last OFF would never start,
  // leaving the game frozen.
  fLerp += CUtil::UnscaledDeltaTime(false) * fSpeed;
  float eased = std::clamp(std::sin(std::pow(fLerp, fPower) * std::numbers::pi_v<float> / 2.0f), 0.0f, 1.0f);
  engine::Time::SetTimeScale(fFromScale + (fToScale - fFromScale) * eased);
  if (fLerp >= 1.0f) SetEnabled(false);
}

}  // namespace tapsmith
