/*
 * Looks up the engine text once at wake and writes labels through it.
 */
#include "framework/text_behaviour.h"

namespace tapsmith {

void TextBehaviour::Awake() {
  if (IsWoken()) return;
  AwakeRectTransform();
  text = engine::Ref<engine::Text>(GetComponentInChildren<engine::Text>());
}

engine::Text* TextBehaviour::Text() {
  // Lets callers set a label before the engine has woken it.
  if (!IsWoken()) Awake();
  return text->get();
}

void TextBehaviour::Set(std::string_view value) {
  if (engine::Text* t = Text()) t->text = std::string(value);
}

void TextBehaviour::SetEnable(bool enable) {
  if (Enabled() != enable) SetEnabled(enable);
}

}  // namespace tapsmith
