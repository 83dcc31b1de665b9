/*
 * Both calls walk the list and skip missing entries; stopping toggles whole objects, so other
 * components on them are disabled and enabled again too.
 */
#include "standard/animation/ui_animation_reverser.h"

#include "engine/game_object.h"

namespace standard {

void UIAnimationReverser::StartAnimation() {
  for (const auto& entry : animations)
    if (entry) entry->StartAnimation(true, false);
}

void UIAnimationReverser::StopAnimation() {
  for (const auto& entry : animations) {
    if (!entry) continue;
    engine::GameObject* go = entry->gameObject();
    go->SetActive(false);
    go->SetActive(true);
  }
}

}  // namespace standard
