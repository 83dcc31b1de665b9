/*
 * Selecting runs the base step, sends the icon towards 1.65 and shows the mark; unselecting sends
 * it back to 1 and hides the mark.
 */
#include "meta/main_tab_behaviour.h"

#include "framework/scale_behaviour.h"
#include "framework/util.h"

namespace tapsmith {

void MainTabBehaviour::Awake() {
  // A repeated Awake leaves before the base step and the icon search run again.
  if (IsWoken()) return;
  TabBehaviour::Awake();
  m_icon = engine::Ref<ScaleBehaviour>(GetComponentInChildren<ScaleBehaviour>(true));
}

void MainTabBehaviour::ScaleIcon(float scale) {
  // -1 keeps the motion's own duration, exponent and delay.
  if (ScaleBehaviour* icon = m_icon->get()) icon->ON({scale, scale, 1.0f}, -1.0f, -1.0f, -1.0f, eMotionEnd::NOTHING);
}

void MainTabBehaviour::OnSelect() {
  TabBehaviour::OnSelect();
  ScaleIcon(kSelectedScale);
  CUtil::Activate(m_select.get());
}

void MainTabBehaviour::Unselect() {
  TabBehaviour::Unselect();
  ScaleIcon(1.0f);
  CUtil::Deactivate(m_select.get());
}

}  // namespace tapsmith
