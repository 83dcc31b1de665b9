/*
 * Gathers the notes beneath its object, hides them and then shows one at a time. A switch retires
 * the current note, asks the stage for the next, begins it and turns the camera to it. Start makes
 * the first switch with a lead-in, funcRandom makes later ones without.
 */
#include "stage/note_controller.h"

#include "engine/game_object.h"
#include "framework/camera_behaviour.h"
#include "framework/camera_size_behaviour.h"
#include "framework/message_queue.h"
#include "framework/motion_behaviour.h"
#include "framework/tracking_behaviour.h"
#include "framework/util.h"
#include "stage/note_behaviour.h"
#include "stage/player_controller.h"
#include "stage/stage_behaviour.h"

namespace tapsmith {

namespace {
constexpr float kZoomOutSeconds = 0.5f;
}

engine::Ref<NoteController> NoteController::This;

const std::vector<engine::Ref<NoteBehaviour>>* NoteController::GetNotes() {
  NoteController* c = This.get();
  return c ? &*c->m_notes : nullptr;
}

void NoteController::Awake() {
  This = engine::Ref<NoteController>(this);
  // Collected first, hidden after: hiding changes what the walk sees.
  std::vector<NoteBehaviour*> found;
  gameObject()->Walk(false, [&](const engine::GameObject& go) {
    // The controller's own object is skipped, since hiding it would switch off the controller too.
    if (&go != gameObject())
      for (NoteBehaviour* n : go.GetComponents<NoteBehaviour>()) found.push_back(n);
    return false;
  });
  for (NoteBehaviour* note : found) {
    CUtil::Deactivate(note->gameObject());
    m_notes->emplace_back(note);
  }
}

void NoteController::OnDestroy() {
  // Awake takes over `This` unconditionally, so an older controller destroyed later must not clear
  // its successor.
  if (This.get() == this) This = nullptr;
}

void NoteController::Start() { Random(true); }

NoteBehaviour* NoteController::Current() const { return m_current->get(); }

void NoteController::funcRandom(engine::Var, engine::Var) { Random(false); }

void NoteController::Random(bool delayed) {
  if (NoteBehaviour* current = m_current->get()) {
    CUtil::Deactivate(current->gameObject());
    // A swing is judged 0.1 seconds later; a judgement still queued must not reach the note just
    // hidden.
    CSchedule::Cancel(engine::Callback::Of(current, &NoteBehaviour::funcHammer), nullptr, nullptr);
  }
  if (!m_notes->empty()) {
    StageBehaviour* stage = StageBehaviour::Get();
    NoteBehaviour* note = stage ? stage->RandomNote() : nullptr;
    // Stored even when no note was picked: the current note is then none, and the camera is left
    // alone below.
    m_current = engine::Ref<NoteBehaviour>(note);
    if (note) {
      CUtil::Activate(note->gameObject());
      note->Begin(delayed);
    }
  }
  CameraBehaviour* camera = CMainCamera::GetCamera();
  NoteBehaviour* current = m_current->get();
  if (!camera || !current) return;
  camera->Tracking()->ON(current->transform());
  const PlayerController* player = PlayerController::Get();
  // Returns to the wide nail-bar zoom; without a player the fallback equals the default y, 10.
  camera->Size()->ON(player ? player->vCameraSizeRange.y : 10.0f, kZoomOutSeconds, 0.0f, 0.0f, eMotionEnd::NOTHING);
}

}  // namespace tapsmith
