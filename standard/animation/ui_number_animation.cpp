/*
 * Counts an integer towards a target and writes it to a label between two affixes. StartAnimation
 * runs CountRoutine in a slot, so a new count stops the old one and goes on from the number
 * reached, while Init sets a number at once. Both show their result through UpdateText.
 */
#include "standard/animation/ui_number_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "standard/animation/animation_steps.h"
#include "standard/extensions/behaviour_extensions.h"
#include "standard/extensions/time_extensions.h"

namespace standard {

void UINumberAnimation::Awake() {
  text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
  stringBuilder->reserve(32);
}

void UINumberAnimation::Init(int value, std::string prefixText, std::string postfixText) {
  // A count still running would overwrite the new value on its next frame.
  StopAllCoroutines();
  number = value;
  prefix = std::move(prefixText);
  postfix = std::move(postfixText);
  UpdateText();
}

void UINumberAnimation::StartAnimation(int toNumber) {
  BehaviourExtensions::SafeStartCoroutine(this, *animateRoutine, CountRoutine(toNumber));
}

void UINumberAnimation::SetBestFit(bool value) {
  if (engine::Text* label = text->get()) label->bestFit = value;
}

engine::Routine UINumberAnimation::CountRoutine(int toNumber) {
  const float from = static_cast<float>(number);
  const double low = std::min(number, toNumber);
  const double high = std::max(number, toNumber);
  // The delay follows game time whatever useRealTime says.
  if (delayTime != 0) co_await TimeExtensions::WaitForSeconds(delayTime);
  for (float t = 0; t < animTime; t += FrameStep(useRealTime)) {
    // Counting from 10 to 20 with animTime 0.2, t = 0.05 gives 10 + 0.25 * 10 = 12.5, shown as 12.
    const float value = from + std::clamp(t / animTime, 0.0f, 1.0f) * (static_cast<float>(toNumber) - from);
    // Truncated toward zero; kept between the ends so that rounding near the
    // limits of int never leaves its range.
    number = static_cast<int>(std::clamp(static_cast<double>(std::trunc(value)), low, high));
    UpdateText();
    co_await engine::WaitForNextFrame{};
  }
  // The steps stop short of animTime, so the exact target is set here, at once when animTime is 0.
  number = toNumber;
  UpdateText();
}

void UINumberAnimation::UpdateText() {
  engine::Text* label = text->get();
  // The number has already changed when this returns early; the label keeps its old text until a
  // later call.
  if (!label || !gameObject()->ActiveInHierarchy()) return;
  std::string& builder = *stringBuilder;
  builder.clear();
  builder += prefix;
  builder += std::to_string(number);
  builder += postfix;
  label->text = builder;
}

}  // namespace standard
