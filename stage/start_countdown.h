#pragma once
// The count-down "StartCount" shown over the stage's first lead-in bar when
// the tutorial hands over.
#include "engine/object.h"
#include "engine/ui.h"
#include "framework/interface_behaviour.h"

namespace tapsmith {

// Counts "3", "2", "1", "GO!" on its label, one step per kStep real
// seconds (the stage's speed does not stretch it), each step swelling in,
// then releases its view.
class StartCountdown : public engine::Behaviour {
  ENGINE_COMPONENT(StartCountdown)
 public:
  static constexpr float kStep = 0.5f;
  static constexpr int kSteps = 4;

  engine::Ref<engine::Text> m_label;

 protected:
  void Update() override;
};

// The count-down is one of the play's own views: the stage runs under it.
class StartCountView : public ViewBehaviour {
  ENGINE_COMPONENT(StartCountView)
 public:
  bool HoldsPlay() const override { return false; }
};

}  // namespace tapsmith
