/*
 * Runs a fade as a start fraction, an end fraction and a speed that Update turns into an eased
 * alpha. In and Out save the resting alpha if none is saved, then Begin stores the run and enables
 * the component. Update waits out the delay, advances the fade and, at its end, calls the callback
 * and disables the component.
 */
#include "framework/fade_behaviour.h"

#include "engine/resources.h"
#include "engine/time.h"
#include "framework/motion_behaviour.h"
#include "framework/util.h"

namespace tapsmith {

void FadeBehaviour::Awake() {
  // Every run takes the graphic's alpha as the resting one: when an accessor
  // woke the fade early, the alpha the graphic holds when the engine wakes it
  // is the one it fades to.
  AwakeGraphic();
  fAlpha = Alpha();
  bAlphaSaved = true;
  if (!AutoStart) SetEnabled(false);
}

void FadeBehaviour::Start() {
  if (State() == eInOut::NOTHING && AutoStart) {
    Alpha(0.0f);
    In(-1.0f);
  }
}

void FadeBehaviour::SaveAlpha() {
  if (bAlphaSaved) return;
  fAlpha = Alpha();
  bAlphaSaved = true;
}

void FadeBehaviour::Begin(float to, float duration, eInOut state) {
  // Starting from the alpha now shown avoids a jump: 0.4 shown with 0.8 resting gives 0.5.
  fFrom = CUtil::SafeDivide(Alpha(), fAlpha);
  fTo = to;
  fLerp = 0.0f;
  // A duration of 0.5 gives a speed of 2 per second.
  if (duration > 0.0f) fSpeed = 1.0f / duration;
  ai.Action = static_cast<int>(state);
  if (!Enabled()) SetEnabled(true);
}

void FadeBehaviour::In(float duration) {
  SaveAlpha();
  if (duration == 0.0f) {
    Alpha(fAlpha);
    return;
  }
  Begin(1.0f, duration, eInOut::IN);
}

void FadeBehaviour::Out(float duration, float power, bool destroy) {
  SaveAlpha();
  if (duration == 0.0f) {
    Alpha(0.0f);
    return;
  }
  if (power > 0.0f) fPower = power;
  bDestroyOnOut = destroy;
  Begin(0.0f, duration, eInOut::OUT);
}

void FadeBehaviour::SetCallback(engine::Callback func, engine::Var wParam, engine::Var lParam) {
  if (!func) return;
  callback.Set(std::move(func), std::move(wParam), std::move(lParam));
}

void FadeBehaviour::Update() {
  if (delay > 0.0f) {
    delay -= engine::Time::DeltaTime();
    return;
  }
  fLerp += engine::Time::DeltaTime() * fSpeed;
  Alpha(fAlpha * (fFrom + (fTo - fFrom) * Ease(fLerp, fPower)));
  if (fLerp < 1.0f) return;
  InvokeOnce(callback);
  if (State() == eInOut::OUT && bDestroyOnOut) engine::Destroy(gameObject());
  // fLerp can step past 1, so the exact end alpha is written here.
  Alpha(fTo * fAlpha);
  ai.Action = static_cast<int>(eInOut::NOTHING);
  SetEnabled(false);
}

}  // namespace tapsmith
