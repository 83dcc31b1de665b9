#pragma once
// The menu's roulette button: counts down to the next free spin ("04:59"),
// shows "SPIN!" and plays its animation once the spin is due, then stays
// still until a free spin enables it again. A click opens the roulette,
// also while the component is off for a due spin.
#include "engine/animator.h"
#include "engine/ui.h"
#include "framework/button_behaviour.h"

namespace tapsmith {

class ButtonRoulette : public ButtonBehaviour {
  ENGINE_COMPONENT(ButtonRoulette)
 public:
  static constexpr const char* kDueText = "SPIN!";

  engine::Ref<engine::Text> m_text;
  engine::Ref<engine::Animator> m_animation;

  void Awake() override;

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  bool Click() override;
  // Switched off, the button only stops counting: the due spin is what the
  // player taps it for.
  bool Clickable() const override { return true; }
};

}  // namespace tapsmith
