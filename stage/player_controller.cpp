#include "stage/player_controller.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/ui.h"
#include "framework/camera_behaviour.h"
#include "framework/camera_size_behaviour.h"
#include "framework/interface_behaviour.h"
#include "stage/hammer_behaviour.h"
#include "stage/note_behaviour.h"
#include "stage/play_events.h"
#include "stage/stage_behaviour.h"

namespace tapsmith {

namespace {

// A press that lands on a screen's button, toggle or pointer-catching panel
// is the screen's, and no press plays while a screen holds the play: a tap
// on a menu would otherwise swing at nothing and end the run.
bool PressBelongsToScreen(int pointerId) {
  return engine::EventSystem::IsPressOnUi(pointerId) || CInterface::IsPlayHeld();
}

constexpr int kMousePointer = -1;  // the primary mouse button's pointer id

}  // namespace

engine::Ref<PlayerController> PlayerController::This;

void PlayerController::Awake() {
  This = engine::Ref<PlayerController>(this);
  FrameworkBehaviour::Awake();
}

void PlayerController::OnDestroy() {
  if (This.get() == this) This = nullptr;
}

void PlayerController::Start() {
  CameraBehaviour* camera = CMainCamera::GetCamera();
  if (!camera) return;
  camera->Size()->Cancel();
  if (engine::Camera* c = camera->Get()) c->orthographicSize = vCameraSizeRange.y;
}

void PlayerController::Update() {
  // The primary pointer (the mouse button, or the first touch on a touch
  // screen) is read directly: the play does not go through the UI's input
  // gate, so a tap swings in the frame that carries it.
  if (!engine::Input::GetPrimaryDown()) return;
  if (PressBelongsToScreen(engine::Input::PrimaryPointerId().value_or(kMousePointer))) return;
  const NoteBehaviour* note = NoteBehaviour::Get();
  if (!note) return;
  if (note->ePhase != eNotePhase::HAMMER && note->fPlayTime < kEarlySwingFrom) return;
  if (CInterface::IsPlayOver()) return;
  if (HammerBehaviour* hammer = HammerBehaviour::Get()) hammer->Beat(false);
}

void PlayerController::Reset() {
  nScore = 0;
  if (StageBehaviour* stage = StageBehaviour::Get()) stage->Reset();
  PlayEvents::onScore.Invoke(0);
}

void PlayerController::Score(int n) {
  nScore += n;
  PlayEvents::onScore.Invoke(nScore);
}

}  // namespace tapsmith
