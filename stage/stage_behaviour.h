#pragma once
// The stage controller base (one per play scene, reached through `This`)
// and the level label. The phase base held by CPhase is PhaseBehaviour
// (framework/phase.h).
#include "engine/object.h"
#include "engine/ui.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

class NoteBehaviour;

class StageBehaviour : public FrameworkBehaviour {
 public:
  static engine::Ref<StageBehaviour> This;
  static StageBehaviour* Get() { return This.get(); }

  void Awake() override;

  // Hooks the note play calls at the moments of a bar.
  // End of every hammer bar, also after a failure.
  virtual void NoteComplete() {}
  // Asked at the end of a hammer bar whose note is not complete by itself.
  virtual bool IsComplete(NoteBehaviour* /*note*/) { return false; }
  virtual void OnStart() {}
  // A nail came within half the hit window in a hammer bar.
  virtual void OnHitRange() {}
  // A miss, a nail passed unhit, or nails left at the end of a hammer bar:
  // the failure view opens one second later.
  virtual void Failed();
  // A note drawn uniformly from the catalogue; none when it is empty.
  virtual NoteBehaviour* RandomNote();
  virtual void Reset() {}

  // Failure reports received since this controller woke (diagnostics).
  int FailureCount() const { return *nFailures; }

 protected:
  // Resets the player, closes a leftover failure view, then OnStart.
  void Start() override;
  void OnDestroy() override;

  engine::Transient<int> nFailures;
};

// A label "LEVEL NN" with the unwrapped stage number (stage index + 1).
class LevelBehaviour : public engine::Behaviour {
  ENGINE_COMPONENT(LevelBehaviour)
 public:
  engine::Transient<engine::Ref<engine::Text>> m_text;

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace tapsmith
