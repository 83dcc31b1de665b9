/*
 * Remembers the last state name it started and passes playback and progress questions to the
 * animator found in Awake; without one, nothing plays and progress reads 0.
 */
#include "framework/animator_behaviour.h"

#include "engine/game_object.h"

namespace tapsmith {

void AnimatorBehaviour::Awake() {
  m_animator = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>());
}

void AnimatorBehaviour::Start() {
  if (!DefaultAnimationName.empty()) Play(DefaultAnimationName, 1.0f);
}

void AnimatorBehaviour::Play(const std::string& name, float speed) {
  if (name.empty() || name == m_current) return;
  engine::Animator* animator = m_animator->get();
  if (!animator) return;
  // Recorded only once an animator is known, so a call that found none can be repeated with the
  // same name.
  m_current = name;
  animator->Play(DefaultAnimationName);
  animator->Play(name);
  animator->speed = speed;
}

float AnimatorBehaviour::GetNormalizeTime() const {
  const engine::Animator* animator = m_animator->get();
  return animator ? animator->GetCurrentNormalizedTime() : 0.0f;
}

bool AnimatorBehaviour::IsName(std::string_view name) const {
  const engine::Animator* animator = m_animator->get();
  return !name.empty() && animator && animator->IsInState(name);
}

// Without an animator IsName is false, so this reports the end.
bool AnimatorBehaviour::IsEnd() const { return GetNormalizeTime() >= 1.0f || !IsName(m_current); }

}  // namespace tapsmith
