/*
 * Caches the bounce component on waking; Chubby plays it and does nothing when none was found.
 */
#include "framework/icon_behaviour.h"

#include "framework/chubby_behaviour.h"

namespace tapsmith {

void IconBehaviour::Awake() {
  AwakeRectTransform();
  chubby = engine::Ref<ChubbyBehaviour>(GetComponentInChildren<ChubbyBehaviour>());
}

void IconBehaviour::Chubby() {
  if (ChubbyBehaviour* c = chubby->get()) c->ON(0.0f, false);
}

}  // namespace tapsmith
