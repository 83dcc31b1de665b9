#pragma once
// The one hold of the play. While a view that holds the play is open
// (settings, rewards, the roulette: CInterface::IsPlayHeld), every piece of
// the play scene stands still where it is: the bar clock, the nails and the
// metronome (the note reads IsHeld), the hand's and the hammer's
// animations, the camera's moves, the effects and their lifetimes, the
// speed-up alert, and the messages queued in game time (the hammer's
// judgement, the failure view's opening). When the last such view closes,
// each goes on from where it stood, so the play is that of unpaused play
// shifted by the pause. The screens over the play keep running; the game's
// time scale is left alone.
#include <vector>

#include "engine/object.h"
#include "framework/behaviour_bases.h"
#include "framework/message_queue.h"

namespace engine {
class Animator;
class ParticleSystem;
class Behaviour;
}  // namespace engine

namespace tapsmith {

class PlayHoldBehaviour : public FrameworkBehaviour {
  ENGINE_COMPONENT(PlayHoldBehaviour)
 public:
  static engine::Ref<PlayHoldBehaviour> This;

  bool bHolding = false;  // the play is held in this frame

  PlayHoldBehaviour();
  // Whether the play is held in this frame (false without a hold).
  static bool IsHeld();

  void Awake() override;

 protected:
  // The hold is taken and let go at the end of a frame, after the message
  // queue's pass: every piece of the play sees the same frames held,
  // whatever the order it runs in.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Hold();
  void Resume();

  template <class T>
  struct Speed {
    engine::Ref<T> part;
    float speed;
  };
  // What the hold stopped, to be set going again.
  engine::Transient<std::vector<Speed<engine::Animator>>> animators_;
  engine::Transient<std::vector<Speed<engine::ParticleSystem>>> particles_;
  engine::Transient<std::vector<engine::Ref<engine::Behaviour>>> motions_;
  engine::Transient<std::vector<MessagePtr>> messages_;
};

}  // namespace tapsmith
