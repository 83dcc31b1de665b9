/*
 * Caches the transforms at wake and sends each start through one slot: StartAnimation asks the
 * derived kind for its routine, and StartInSlot passes it to the shared starter.
 */
#include "standard/animation/simple_animation.h"

#include "engine/game_object.h"
#include "standard/animation/animation_steps.h"

namespace standard {

void SimpleAnimation::Awake() {
  trans = engine::Ref<engine::Transform>(transform());
  rectTrans = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
}

void SimpleAnimation::StartAnimation(bool reverse, Action endAction) {
  // Checked before the routine is built, so an inactive object never calls the derived
  // AnimateRoutine.
  if (!gameObject()->ActiveInHierarchy()) return;
  StartInSlot(AnimateRoutine(reverse, std::move(endAction)));
}

void SimpleAnimation::StartInSlot(engine::Routine routine) {
  StartAnimationRoutine(this, *animateRoutine, animating, std::move(routine));
}

void SimpleAnimation::OnEnable() {
  if (AnimateOnEnable) StartAnimation();
}

}  // namespace standard
