#include "framework/proc_behaviour.h"

#include <glm/geometric.hpp>

#include "engine/input.h"
#include "engine/log.h"
#include "framework/touch_behaviour.h"

namespace tapsmith {

namespace {
constexpr float kEpsilon = 1e-10f;  // squared distances below this are no move

bool IsZero(glm::vec2 v) { return glm::dot(v, v) < kEpsilon; }

// Offers one event to the receivers in order until one consumes it. The
// walk is over a copy, so a hook may add or remove receivers; one destroyed
// meanwhile (or on its way out) is skipped.
template <class Hook>
void Dispatch(Hook&& hook) {
  const std::vector<engine::Ref<TouchBehaviour>> receivers = TouchBehaviour::GetList();
  for (const auto& ref : receivers) {
    TouchBehaviour* r = ref.get();
    if (!r || r->IsPendingDestroy() || r->gameObject()->IsPendingDestroy()) continue;
    if (hook(*r)) return;
  }
}
// Whether the engine reports a touch of this finger in this frame.
bool IsReported(int finger) {
  for (int i = 0, n = engine::Input::TouchCount(); i < n; ++i)
    if (engine::Input::GetTouch(i).fingerId == finger) return true;
  return false;
}
}  // namespace

void ProcBehaviour::Awake() {
  AwakeFramework();
  CTouch::touches.clear();
  for (int i = 0; i < CTouch::kPointers; ++i) CTouch::touches.push_back(std::make_shared<tagPointer>());
}

void ProcBehaviour::Update() {
  if (!CInput::bEnable) return;
  if (!engine::Input::TouchSupported()) {
    ProcInput(0);
    ProcInput(1);
    ProcInput(2);
  } else {
    ProcInput();
  }
}

void ProcBehaviour::ProcInput() {
  for (int i = 0, n = engine::Input::TouchCount(); i < n; ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    PointerPtr keep = CTouch::GetTouch(touch.fingerId);
    tagPointer* record = keep.get();
    if (!record) continue;
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        record->bDown = true;
        record->vPosition = touch.position;
        OnPointerDown(touch.position, record);
        break;
      case engine::TouchPhase::Moved:
        record->vPosition = touch.position;
        OnPointerDrag(touch.position, record);
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        // A cancelled touch (the system took the finger) is a release too:
        // left down, the record would stay pressed until that finger touched
        // again, and a drag holding it would never let go.
        if (record->bDown) {
          record->bDown = false;
          record->vPosition = touch.position;
          OnPointerUp(touch.position, record);
        } else {
          engine::Log::Info(record->ToString());
        }
        break;
      case engine::TouchPhase::Stationary:
        break;
    }
  }
  // A finger that is down on its record but no longer reported was lifted
  // while the input gate was closed: deliver its release now, where it last
  // was, as the mouse path does for a missed button release.
  for (int finger = 0; finger < CTouch::kPointers; ++finger) {
    PointerPtr keep = CTouch::GetTouch(finger);
    if (!keep || !keep->bDown || IsReported(finger)) continue;
    keep->bDown = false;
    OnPointerUp(keep->vPosition, keep.get());
  }
}

void ProcBehaviour::ProcInput(int button) {
  PointerPtr keep = CTouch::GetTouch(button);
  tagPointer* record = keep.get();
  if (!record) return;
  const glm::vec2 p = engine::Input::MousePosition();
  if (engine::Input::GetMouseButtonDown(button)) {
    record->bDown = true;
    record->vPosition = p;
    OnPointerDown(p, record);
  }
  const bool held = engine::Input::GetMouseButton(button);
  if (held) {
    record->vPosition = p;
    OnPointerDrag(p, record);
  }
  if (engine::Input::GetMouseButtonUp(button)) {
    record->bDown = false;
    record->vPosition = p;
    OnPointerUp(p, record);
  } else if (record->bDown && !held) {
    // The release was missed: deliver it now, where the pointer last was.
    record->bDown = false;
    OnPointerUp(p, record);
  }
}

void ProcBehaviour::OnPointerDown(glm::vec2 p, tagPointer* record) {
  if (!record) return;
  record->ClearOwner();
  record->vLast = p;
  record->fLength = 0.0f;
  record->vDown = p;
  Dispatch([&](TouchBehaviour& r) { return r.ONTOUCHDOWN(p, *record); });
}

void ProcBehaviour::OnPointerDrag(glm::vec2 p, tagPointer* record) {
  if (!record || IsZero(p - record->vLast)) return;
  if (!IsZero(record->vLast)) record->fLength += glm::distance(record->vLast, p);
  Dispatch([&](TouchBehaviour& r) { return r.ONDRAG(p, *record); });
  record->vLast = p;
}

void ProcBehaviour::OnPointerUp(glm::vec2 p, tagPointer* record) {
  if (!record) return;
  if (!IsZero(record->vLast)) record->fLength += glm::distance(record->vLast, p);
  Dispatch([&](TouchBehaviour& r) { return r.ONTOUCHUP(p, *record); });
  record->ClearOwner();
}

}  // namespace tapsmith
