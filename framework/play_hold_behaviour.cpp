#include "framework/play_hold_behaviour.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/particles.h"
#include "engine/scene_manager.h"
#include "framework/application_behaviour.h"
#include "framework/destroy_behaviour.h"
#include "framework/interface_behaviour.h"
#include "framework/motion_behaviour.h"
#include "framework/quaternion_behaviour.h"
#include "framework/translate_behaviour.h"
#include "framework/vibrate_behaviour.h"

namespace tapsmith {

namespace {

// Whether the object belongs to the play: the scene in play is the active one.
bool InPlay(const engine::GameObject* go, const engine::Scene& play) {
  return go && play.IsValid() && go->GetScene() == play;
}

// A component of the play that moves on with the frame time by itself.
bool Moves(engine::Behaviour* b) {
  return dynamic_cast<MotionBehaviour*>(b) || dynamic_cast<TranslateBehaviour*>(b) ||
         dynamic_cast<LifetimeBehaviour*>(b) || dynamic_cast<QuaternionMotionBase*>(b) ||
         dynamic_cast<VibrateBehaviour*>(b);
}

CMessageQueue* RootQueue() {
  ApplicationBehaviour* root = ApplicationBehaviourBase::This.get();
  return root ? root->MessageQueue.get() : nullptr;
}

}  // namespace

engine::Ref<PlayHoldBehaviour> PlayHoldBehaviour::This;

PlayHoldBehaviour::PlayHoldBehaviour() { SetLateUpdateLast(true); }

bool PlayHoldBehaviour::IsHeld() {
  const PlayHoldBehaviour* hold = This.get();
  return hold && hold->bHolding;
}

void PlayHoldBehaviour::Awake() {
  if (!This) This = engine::Ref<PlayHoldBehaviour>(this);
  FrameworkBehaviour::Awake();
}

void PlayHoldBehaviour::OnDestroy() {
  if (This.get() == this) This = nullptr;
}

void PlayHoldBehaviour::LateUpdate() {
  if (This.get() != this) return;
  const bool held = CInterface::IsPlayHeld();
  if (held == bHolding) return;
  bHolding = held;
  if (held)
    Hold();
  else
    Resume();
}

void PlayHoldBehaviour::Hold() {
  const engine::Scene play = engine::SceneManager::GetActiveScene();
  engine::Engine& engine = engine::Engine::Current();
  for (engine::Animator* a : engine.FindObjectsOfType<engine::Animator>())
    if (InPlay(a->gameObject(), play)) {
      animators_->push_back({engine::Ref<engine::Animator>(a), a->speed});
      a->speed = 0.0f;
    }
  for (engine::ParticleSystem* p : engine.FindObjectsOfType<engine::ParticleSystem>())
    if (InPlay(p->gameObject(), play)) {
      particles_->push_back({engine::Ref<engine::ParticleSystem>(p), p->simulationSpeed});
      p->simulationSpeed = 0.0f;
    }
  for (engine::Behaviour* b : engine.FindObjectsOfType<engine::Behaviour>())
    if (b->Enabled() && InPlay(b->gameObject(), play) && Moves(b)) {
      motions_->emplace_back(b);
      b->SetEnabled(false);
    }
  // What is queued in game time now was posted by the play that ran until
  // now (the hammer's judgement, the failure view's opening a second after
  // a failure): it waits with the play, its delay as it stood. What the
  // screens over the play post from now on runs.
  if (CMessageQueue* queue = RootQueue()) {
    auto forPlay = [](const MessagePtr& m) { return !m->unscaledDeltaTime; };
    for (const MessagePtr& m : queue->Messages)
      if (forPlay(m)) messages_->push_back(m);
    std::erase_if(queue->Messages, forPlay);
  }
}

void PlayHoldBehaviour::Resume() {
  for (const auto& [a, speed] : *animators_)
    if (a) a->speed = speed;
  for (const auto& [p, speed] : *particles_)
    if (p) p->simulationSpeed = speed;
  for (const auto& b : *motions_)
    if (b) b->SetEnabled(true);
  if (CMessageQueue* queue = RootQueue())
    for (const MessagePtr& m : *messages_) {
      MessagePtr again = queue->ON(m->wParam, m->lParam, m->delay, m->CallBack, m->skip);
      again->unscaledDeltaTime = m->unscaledDeltaTime;
    }
  animators_->clear();
  particles_->clear();
  motions_->clear();
  messages_->clear();
}

}  // namespace tapsmith
