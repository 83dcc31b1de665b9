#pragma once
// Plays named animation states on the first animator below it; a repeat of
// the state just started is ignored.
#include <string>
#include <string_view>

#include "engine/animator.h"

namespace tapsmith {

class AnimatorBehaviour : public engine::Behaviour {
  ENGINE_COMPONENT(AnimatorBehaviour)
 public:
  engine::Transient<engine::Ref<engine::Animator>> m_animator;
  std::string m_current;  // state last started by Play
  std::string DefaultAnimationName;

  // Plays the default state, then `name`, at `speed`.
  void Play(const std::string& name, float speed);
  void Default() { Play(DefaultAnimationName, 1.0f); }
  float GetNormalizeTime() const;
  bool IsName(std::string_view name) const;
  // The state has run through once, or another state has taken over.
  bool IsEnd() const;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace tapsmith
