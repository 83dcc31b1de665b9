#pragma once
// Tabs: a click selects the tab on the nearest controller above it. The
// controller keeps one selected tab; reselecting it runs its OnSelect again.
#include "engine/component.h"
#include "framework/button_behaviour.h"

namespace tapsmith {

class TabController;

class TabBehaviour : public ButtonBehaviour {
  ENGINE_COMPONENT(TabBehaviour)
 public:
  engine::Transient<engine::Ref<TabController>> controller;

  void Awake() override;
  virtual void Unselect() {}
  // Subclasses show the selected look.
  virtual void OnSelect();

 protected:
  bool Click() override;
};

class TabController : public engine::Behaviour {
  ENGINE_COMPONENT(TabController)
 public:
  engine::Transient<engine::Ref<TabBehaviour>> m_selected;
  engine::Ref<TabBehaviour> m_default;  // selected before the first frame

  void Select(TabBehaviour* tab);

 protected:
  void Start() override;
};

}  // namespace tapsmith
