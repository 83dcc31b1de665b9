#pragma once
// Fades a graphic's alpha in (to its resting alpha) or out, on the shared
// ease, after an optional delay in scaled time. By default it fades in from
// transparent before its first frame.
#include "engine/var.h"
#include "framework/graphic_behaviour.h"
#include "framework/message_queue.h"
#include "framework/tag_ai.h"
#include "framework/ui_enums.h"

namespace tapsmith {

class FadeBehaviour : public GraphicBehaviour {
  ENGINE_COMPONENT(FadeBehaviour)
 public:
  bool AutoStart = true;
  float fAlpha = 0.0f;        // the resting alpha
  bool bAlphaSaved = false;
  tagAi ai;                   // Action holds the eInOut state
  float fFrom = 0.0f;         // fractions of fAlpha
  float fTo = 0.0f;
  float fLerp = 0.0f;
  float fSpeed = 1.0f;        // 1 / duration
  float fPower = 2.0f;
  float delay = 0.0f;         // scaled seconds before the fade advances
  tagCallback callback;       // called once when a fade ends
  bool bDestroyOnOut = false;

  void Awake() override;
  // A duration of 0 jumps; below 0 keeps the speed.
  void In(float duration);
  // A power of 0 or below keeps the exponent.
  void Out(float duration, float power, bool destroy);
  void Out(float duration, bool destroy) { Out(duration, -1.0f, destroy); }
  bool IsAction() const { return State() != eInOut::NOTHING; }
  void SetCallback(engine::Callback func, engine::Var wParam, engine::Var lParam);

 protected:
  void Start() override;
  void Update() override;

 private:
  eInOut State() const { return static_cast<eInOut>(ai.Action); }
  void SaveAlpha();
  void Begin(float to, float duration, eInOut state);
};

}  // namespace tapsmith
