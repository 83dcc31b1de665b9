#pragma once
// A tab of the main menu's tab bar: its icon grows to 1.65 while the tab is
// selected and a selection mark shows.
#include "engine/game_object.h"
#include "framework/tab_behaviour.h"

namespace tapsmith {

class ScaleBehaviour;

class MainTabBehaviour : public TabBehaviour {
  ENGINE_COMPONENT(MainTabBehaviour)
 public:
  static constexpr float kSelectedScale = 1.65f;

  engine::Transient<engine::Ref<ScaleBehaviour>> m_icon;
  engine::Ref<engine::GameObject> m_select;

  void Awake() override;
  void OnSelect() override;
  void Unselect() override;

 private:
  void ScaleIcon(float scale);
};

}  // namespace tapsmith
