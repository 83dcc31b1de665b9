#pragma once
// Eases the engine's global time scale toward a target for as long as at
// least one requester holds a change, and back to 1 when the last lets go.
#include <vector>

#include "engine/var.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

class CTime : public FrameworkBehaviour {
  ENGINE_COMPONENT(CTime)
 public:
  float fFromScale = 1.0f;
  float fToScale = 0.0f;
  float fLerp = 0.0f;   // ease progress, 0 to 1
  float fSpeed = 1.0f;  // progress per second of real time
  float fPower = 2.0f;
  std::vector<engine::Ref<engine::Object>> m_holders;

  // A holder that already holds changes nothing. A duration of 0 or below
  // sets the scale on the next frame instead of easing, and the service
  // stops (see Update).
  void ON(engine::Object* holder, float scale, float duration);
  void OFF(engine::Object* holder);
  void funcOFF(engine::Var wParam, engine::Var lParam);
  // Drops every holder, stops a running ease and sets the time scale to 1
  // at once.
  void Reset();

 protected:
  void Start() override { SetEnabled(false); }
  void Update() override;

 private:
  bool Holds(const engine::Object* holder) const;
};

}  // namespace tapsmith
