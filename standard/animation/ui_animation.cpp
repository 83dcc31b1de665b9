/*
 * Holds the start and end steps shared by UI animations: the derived kind supplies the routine,
 * one slot runs it, and Finish closes it.
 */
#include "standard/animation/ui_animation.h"

#include "engine/game_object.h"
#include "standard/animation/animation_steps.h"

namespace standard {

void UIAnimation::StartAnimation(bool reverse, bool fromCurState, Action endAction) {
  if (!gameObject()->ActiveInHierarchy()) return;
  StartInSlot(AnimateRoutine(reverse, fromCurState, std::move(endAction)));
}

void UIAnimation::StartInSlot(engine::Routine routine) {
  StartAnimationRoutine(this, *animateRoutine, animating, std::move(routine));
}

// A routine that is replaced never gets here, so the flag then stays set for its successor.
void UIAnimation::Finish(const Action& endAction) {
  if (endAction) endAction();
  animating = false;
}

void UIAnimation::OnEnable() {
  if (animateOnEnable) StartAnimation();
}

}  // namespace standard
