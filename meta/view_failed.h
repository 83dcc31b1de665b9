#pragma once
// The failure view "Failed": opens one second (game time) after a failure,
// stores a beaten best score, shows best and run score and holds the game
// frozen (time scale 0) until it goes. Only one exists at a time.
#include "engine/ui.h"
#include "engine/var.h"
#include "framework/interface_behaviour.h"

namespace tapsmith {

class ViewFailed : public ViewBehaviour {
  ENGINE_COMPONENT(ViewFailed)
 public:
  static constexpr const char* kPath = "Failed";
  // Game seconds from the failure to the view.
  static constexpr float kOpenDelay = 1.0f;

  static engine::Ref<ViewFailed> This;

  engine::Ref<engine::Text> m_best_score;
  engine::Ref<engine::Text> m_score;

  // The stage's failure hook: freezes the current note and opens the view
  // a second later. Ignored while the view is up or already on its way.
  static void ONAndDelay();
  static void funcOpen(engine::Var wParam, engine::Var lParam);
  static void ON();
  static void OFF();
  static bool Is() { return static_cast<bool>(This); }

  void Awake() override;
  bool HoldsPlay() const override { return false; }  // one of the play's own views
  bool EndsPlay() const override { return true; }

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace tapsmith
