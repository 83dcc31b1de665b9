/*
 * Holds a camera rig together and reports when it has changed. Awake collects the engine camera
 * and the motion components from the rig's object and below, and registers the rig with the play
 * root if the camera is tagged as the main one. The motion accessors share FindOrAdd, so a missing
 * component is created on first request. Each LateUpdate compares the rig's pose and the camera's
 * field of view with the last snapshot, raises onChange on a difference, then takes a new
 * snapshot.
 */
#include "framework/camera_behaviour.h"

#include "engine/game_object.h"
#include "framework/camera_size_behaviour.h"
#include "framework/field_of_view_behaviour.h"
#include "framework/play_behaviour.h"
#include "framework/tracking_behaviour.h"
#include "framework/translate_behaviour.h"
#include "framework/vibrate_behaviour.h"

namespace tapsmith {

void tagTransformState::Set(const engine::Transform* t) {
  if (!t) return;
  vPosition = t->Position();
  qRotation = t->Rotation();
}

bool tagTransformState::IsSame(const engine::Transform* t) const {
  if (!t) return false;
  const glm::vec3 d = t->Position() - vPosition;
  // The squared length avoids a square root: a shift of 0.00002 on one axis gives 4e-10 and counts
  // as a move, one of 0.000005 gives 2.5e-11 and does not.
  return glm::dot(d, d) < 9.9999994e-11f && glm::dot(qRotation, t->Rotation()) > 0.999999f;
}

void tagCameraState::Set(const engine::Camera* c, const engine::Transform* t) {
  if (!c) return;
  tagTransformState::Set(t ? t : c->transform());
  fFieldOfView = c->fieldOfView;
}

bool tagCameraState::IsSame(const engine::Camera* c, const engine::Transform* t) const {
  if (!c) return false;
  return fFieldOfView == c->fieldOfView && tagTransformState::IsSame(t ? t : c->transform());
}

namespace {
// The cached component, else the first on `self`'s object or below, else a
// new one on `host`.
template <class T>
T* FindOrAdd(engine::Ref<T>& cache, const engine::Component* self, bool search, engine::GameObject* host) {
  if (cache) return cache.get();
  T* found = search ? self->GetComponentInChildren<T>() : nullptr;
  // With no host and nothing found the cache stays empty and the result is null, so the next call
  // tries again.
  if (!found && host) found = host->AddComponent<T>();
  cache = engine::Ref<T>(found);
  return found;
}
}  // namespace

TranslateBehaviour* CameraBehaviour::Translate() { return FindOrAdd(m_translate, this, true, gameObject()); }
TrackingBehaviour* CameraBehaviour::Tracking() { return FindOrAdd(m_tracking, this, false, gameObject()); }
// The size and shake motions are added to the camera's object, which is known only after Awake has
// found a camera; until then there is no host to add them to.
CameraSizeBehaviour* CameraBehaviour::Size() { return FindOrAdd(m_size, this, false, m_cameraObject.get()); }
VibrateBehaviour* CameraBehaviour::Vibrate() { return FindOrAdd(m_vibrate, this, true, m_cameraObject.get()); }
FieldOfViewBehaviour* CameraBehaviour::FieldOfView() { return FindOrAdd(m_fieldOfView, this, true, gameObject()); }
ZoomBehaviour* CameraBehaviour::Zoom() { return FindOrAdd(m_zoom, this, true, gameObject()); }

bool CameraBehaviour::IsAction() {
  TranslateBehaviour* t = Translate();
  return t && t->IsAction();
}

float CameraBehaviour::Distance() const {
  const engine::Camera* c = m_camera.get();
  // The depth between the clip planes; planes at -10 and 10, as a UI canvas sets them, give 20.
  return c ? c->farClipPlane - c->nearClipPlane : 0.0f;
}

engine::Ray CameraBehaviour::GetRay(float x, float y) const {
  const engine::Camera* c = m_camera.get();
  return c ? c->ScreenPointToRay(glm::vec2(x, y)) : engine::Ray{};
}

void CameraBehaviour::Awake() {
  AwakeTransform();
  m_camera = engine::Ref<engine::Camera>(GetComponentInChildren<engine::Camera>());
  m_translate = engine::Ref<TranslateBehaviour>(GetComponentInChildren<TranslateBehaviour>());
  m_vibrate = engine::Ref<VibrateBehaviour>(GetComponentInChildren<VibrateBehaviour>());
  m_fieldOfView = engine::Ref<FieldOfViewBehaviour>(GetComponentInChildren<FieldOfViewBehaviour>());
  m_zoom = engine::Ref<ZoomBehaviour>(GetComponentInChildren<ZoomBehaviour>());
  engine::Camera* cam = m_camera.get();
  // A rig without a camera stops here, so it can't become the main camera.
  if (!cam) return;
  m_cameraTransform = engine::Ref<engine::Transform>(cam->transform());
  m_cameraObject = engine::Ref<engine::GameObject>(cam->gameObject());
  if (PlayBehaviourBase::This && cam->CompareTag("MainCamera"))
    PlayBehaviourBase::This->mainCamera = engine::Ref<CameraBehaviour>(this);
}

void CameraBehaviour::Start() { m_state.Set(m_camera.get(), nullptr); }

void CameraBehaviour::LateUpdate() {
  engine::Camera* cam = m_camera.get();
  if (!m_state.IsSame(cam, Transform()) && onChange) onChange(this);
  // Taken after the handler has run, so whatever the handler itself does to the rig becomes part
  // of the snapshot and does not raise onChange again next frame.
  m_state.Set(cam, Transform());
}

CameraBehaviour* CMainCamera::GetCamera() {
  return PlayBehaviourBase::This ? PlayBehaviourBase::This->mainCamera.get() : nullptr;
}

}  // namespace tapsmith
