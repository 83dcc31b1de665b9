#pragma once
// The note catalogue: owns the scene's notes, shows one at a time, begins
// it and points the play camera at it.
#include <vector>

#include "engine/component.h"
#include "engine/var.h"

namespace tapsmith {

class NoteBehaviour;

class NoteController : public engine::Behaviour {
  ENGINE_COMPONENT(NoteController)
 public:
  static engine::Ref<NoteController> This;
  static NoteController* Get() { return This.get(); }
  // The notes of the current catalogue, or none without one.
  static const std::vector<engine::Ref<NoteBehaviour>>* GetNotes();

  engine::Transient<std::vector<engine::Ref<NoteBehaviour>>> m_notes;
  engine::Transient<engine::Ref<NoteBehaviour>> m_current;

  // Switches to the next note chosen by the stage; delayed gives it a
  // one-bar lead-in.
  void Random(bool delayed);
  void funcRandom(engine::Var wParam, engine::Var lParam);
  NoteBehaviour* Current() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace tapsmith
