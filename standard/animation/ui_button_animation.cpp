/*
 * Gives a button its pressed look by shrinking it and drawing in its shadows, based on the scale
 * and shadow distances recorded at wake. Pointer down runs a short routine towards that look, and
 * pointer up stops it and restores the recorded values. StayClicked holds the look with a second
 * routine in its own slot, so pointer events do not end it; ReleaseClicked does.
 */
#include "standard/animation/ui_button_animation.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/time.h"
#include "standard/extensions/behaviour_extensions.h"
#include "standard/managers/device_manager.h"
#include "standard/managers/sound_manager.h"

namespace standard {

namespace {
constexpr float kPressTime = 0.1f;  // seconds of real time to the pressed look
}  // namespace

void UIButtonAnimation::Awake() {
  rectTrans = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
  button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
  initScale = transform()->LocalScale();
  // The decrease is an amount and not a factor: a scale of 2.0 with a decrease of 0.1 gives 1.9,
  // not 1.8.
  clickedScale = initScale - glm::vec3(decreaseScale);
  shadows->clear();
  initShadowDistances->clear();
  // The two lists are parallel: SetShadowDistances pairs them by index, so they must be filled and
  // cleared together.
  for (engine::Shadow* shadow : GetComponentsInChildren<engine::Shadow>()) {
    shadows->emplace_back(shadow);
    initShadowDistances->push_back(shadow->effectDistance);
  }
}

void UIButtonAnimation::OnPointerDown(engine::PointerEventData& /*e*/) {
  if (playReactionOnDown) PlayReaction();
  BehaviourExtensions::SafeStartCoroutine(this, *scaleRoutine, ScaleRoutine());
}

void UIButtonAnimation::OnPointerUp(engine::PointerEventData& /*e*/) {
  if (!playReactionOnDown) PlayReaction();
  // Stopped before the reset, so that no later step of the routine can shrink the button again.
  BehaviourExtensions::SafeStopCoroutine(this, *scaleRoutine);
  transform()->SetLocalScale(initScale);
  SetShadowDistances(0);
}

void UIButtonAnimation::PlayReaction() {
  if (playVibrate) DeviceManager::Vibrate();
  if (playSound) SoundManager::PlayButtonSound();
}

void UIButtonAnimation::SetShadowDistances(float f) {
  for (size_t i = 0; i < shadows->size(); ++i) {
    engine::Shadow* shadow = (*shadows)[i].get();
    const glm::vec2 from = (*initShadowDistances)[i];
    // A factor of 0 gives the recorded distance and 1 the clicked one; a shadow that is gone is
    // skipped but keeps its index.
    if (shadow) shadow->effectDistance = from + (clickedShadowDist - from) * f;
  }
}

engine::Routine UIButtonAnimation::ScaleRoutine() {
  // The last step is the last one below kPressTime: the look stops just
  // short of the full press.
  for (float t = 0; t < kPressTime; t += engine::Time::UnscaledDeltaTime()) {
    // With frames of 0.03 s the steps fall at 0, 0.03, 0.06 and 0.09, so the factor ends at 0.9.
    const float f = std::clamp(t / kPressTime, 0.0f, 1.0f);
    transform()->SetLocalScale(initScale + (clickedScale - initScale) * f);
    if (decreaseShadow) SetShadowDistances(f);
    co_await engine::WaitForNextFrame{};
  }
}

void UIButtonAnimation::SetTargetColor(bool pressed) {
  engine::Button* b = button->get();
  // Without a button or a target graphic the colour is left alone, and only the scale shows the
  // state.
  engine::Graphic* target = b ? b->targetGraphic.get() : nullptr;
  if (target) target->color = pressed ? b->pressedColor : b->normalColor;
}

void UIButtonAnimation::StayClicked() {
  BehaviourExtensions::SafeStartCoroutine(this, *stayClickedRoutine, StayClickedRoutine());
}

engine::Routine UIButtonAnimation::StayClickedRoutine() {
  // Written again every frame, because a pointer release in the meantime sets the scale back to
  // its initial value.
  for (;;) {
    SetTargetColor(true);
    transform()->SetLocalScale(clickedScale);
    co_await engine::WaitForNextFrame{};
  }
}

void UIButtonAnimation::ReleaseClicked() {
  SetTargetColor(false);
  transform()->SetLocalScale(initScale);
  BehaviourExtensions::SafeStopCoroutine(this, *stayClickedRoutine);
}

}  // namespace standard
