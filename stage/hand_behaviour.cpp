/*
 * Publishes the first hand to wake through This, which a later hand does not take over while the
 * first exists, and plays its tap on request.
 */
#include "stage/hand_behaviour.h"

#include "engine/game_object.h"
#include "framework/util.h"

namespace tapsmith {

engine::Ref<HandBehaviour> HandBehaviour::This;

void HandBehaviour::Awake() {
  if (!This) This = engine::Ref<HandBehaviour>(this);
  TransformBehaviour::Awake();
  m_animator = engine::Ref<AnimatorBehaviour>(GetComponentInChildren<AnimatorBehaviour>());
}

void HandBehaviour::OnDestroy() {
  if (This.get() == this) This = nullptr;
}

void HandBehaviour::Beat() {
  CUtil::Activate(gameObject());
  if (AnimatorBehaviour* animator = m_animator->get()) {
    // Going through the idle state first lets a tap that arrives during Hand_Action start over.
    animator->Play("Hand_Idle", 1.0f);
    animator->Play("Hand_Action", 1.0f);
  }
}

}  // namespace tapsmith
