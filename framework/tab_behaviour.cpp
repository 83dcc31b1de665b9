/*
 * Routes a tab's click to its controller, which unselects the previous tab before selecting the
 * new one.
 */
#include "framework/tab_behaviour.h"

namespace tapsmith {

void TabBehaviour::Awake() {
  if (IsWoken()) return;
  ButtonBehaviour::Awake();
  controller = engine::Ref<TabController>(GetComponentInParent<TabController>());
}

void TabBehaviour::OnSelect() {
  // The controller may select a tab that has not woken yet.
  if (!IsWoken()) Awake();
}

bool TabBehaviour::Click() {
  if (TabController* c = controller->get()) c->Select(this);
  return true;
}

void TabController::Start() {
  if (m_default) Select(m_default.get());
}

void TabController::Select(TabBehaviour* tab) {
  if (!tab) return;
  TabBehaviour* previous = m_selected->get();
  // Reselecting the current tab skips Unselect, though OnSelect still runs.
  if (previous && previous != tab) previous->Unselect();
  m_selected = engine::Ref<TabBehaviour>(tab);
  tab->OnSelect();
}

}  // namespace tapsmith
