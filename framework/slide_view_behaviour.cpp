/*
 * Drives a view's entrance and exit through a TranslateBehaviour on the same object. Awake finds
 * or adds that mover and records the resting place, In slides there, and Out slides past a screen
 * edge. nState makes a repeated In or Out do nothing.
 */
#include "framework/slide_view_behaviour.h"

#include "framework/translate_behaviour.h"
#include "framework/util.h"

namespace tapsmith {

namespace {
// The anchored x just off screen on that side.
float OffScreenX(eSlideDirection side) {
  // With a width of 1080, LEFT gives -1080 and any other side 1080.
  const float w = CScreen::Width();
  return side == eSlideDirection::LEFT ? -w : w;
}
}  // namespace

void SlideViewBehaviour::Awake() {
  if (IsWoken()) return;
  InterfaceBehaviour::Awake();
  TranslateBehaviour* mover = GetComponent<TranslateBehaviour>();
  if (!mover) {
    mover = gameObject()->AddComponent<TranslateBehaviour>();
    mover->isAnchored = true;
    mover->fSpeed = 3.0f;
  }
  translate = engine::Ref<TranslateBehaviour>(mover);
  // Must be read before In moves the rect off screen, or the view would come to rest there.
  if (engine::RectTransform* rect = _RectTransform()) vHome = rect->anchoredPosition;
}

void SlideViewBehaviour::Start() {
  if (nDirection != eSlideDirection::NOTHING) In();
}

void SlideViewBehaviour::In() {
  if (!IsWoken()) Awake();
  TranslateBehaviour* mover = translate->get();
  if (!mover || nDirection == eSlideDirection::NOTHING || nState == eInOut::IN) return;
  engine::RectTransform* rect = _RectTransform();
  // Only the first entrance jumps to the edge; an In after Out slides back from wherever the view
  // is.
  if (nState == eInOut::NOTHING && rect) rect->anchoredPosition.x = OffScreenX(nDirection);
  mover->ON(glm::vec3(vHome, 0.0f), -1.0f, 0.0f);
  // Withdraws the destroy that an earlier Out allowed.
  mover->allowDestroy = false;
  nState = eInOut::IN;
}

void SlideViewBehaviour::Out(eSlideDirection direction) {
  if (direction == eSlideDirection::NOTHING) direction = nDirection;
  TranslateBehaviour* mover = translate->get();
  if (direction == eSlideDirection::NOTHING || !mover || nState == eInOut::OUT) return;
  engine::RectTransform* rect = _RectTransform();
  // Keeps the current height so that the exit is purely horizontal.
  const float y = rect ? rect->anchoredPosition.y : 0.0f;
  mover->ON(glm::vec3(OffScreenX(direction), y, 0.0f), -1.0f, 0.0f);
  mover->allowDestroy = true;
  nState = eInOut::OUT;
}

}  // namespace tapsmith
