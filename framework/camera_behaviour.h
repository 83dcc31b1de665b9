#pragma once
// The camera rig: one engine camera and the motion components through which
// the game moves, zooms, shakes and re-aims it. The rig's object glides and
// tracks; the camera's object shakes and carries the size motion.
#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/camera.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

class TranslateBehaviour;
class TrackingBehaviour;
class VibrateBehaviour;
class FieldOfViewBehaviour;
class ZoomBehaviour;
class CameraSizeBehaviour;

// A world pose snapshot.
struct tagTransformState {
  glm::vec3 vPosition{0.0f};
  glm::quat qRotation{1.0f, 0.0f, 0.0f, 0.0f};

  void Set(const engine::Transform* t);
  // Same place (squared distance below 1e-10) and turn (dot above 0.999999).
  bool IsSame(const engine::Transform* t) const;
};

struct tagCameraState : tagTransformState {
  float fFieldOfView = 0.0f;

  // `t` defaults to the camera's own transform.
  void Set(const engine::Camera* c, const engine::Transform* t);
  bool IsSame(const engine::Camera* c, const engine::Transform* t) const;
};

class CameraBehaviour : public TransformBehaviour {
  ENGINE_COMPONENT(CameraBehaviour)
 public:
  engine::Ref<engine::Camera> m_camera;
  engine::Ref<engine::Transform> m_cameraTransform;
  engine::Ref<engine::GameObject> m_cameraObject;
  engine::Ref<TranslateBehaviour> m_translate;
  engine::Ref<TrackingBehaviour> m_tracking;
  engine::Ref<VibrateBehaviour> m_vibrate;
  engine::Ref<FieldOfViewBehaviour> m_fieldOfView;
  engine::Ref<ZoomBehaviour> m_zoom;
  engine::Ref<CameraSizeBehaviour> m_size;
  tagCameraState m_state;
  // Raised after a frame in which the rig moved, turned or changed its
  // field of view.
  std::function<void(CameraBehaviour*)> onChange;

  void Awake() override;

  // Each returns the component already there or adds one (see the .cpp for
  // where each is searched and added).
  TranslateBehaviour* Translate();
  TrackingBehaviour* Tracking();
  CameraSizeBehaviour* Size();
  VibrateBehaviour* Vibrate();
  FieldOfViewBehaviour* FieldOfView();
  ZoomBehaviour* Zoom();

  // The glide is running (a rig without a mover gets one).
  bool IsAction();
  engine::Camera* Get() const { return m_camera.get(); }
  engine::GameObject* GetRawCameraObject() const { return m_cameraObject.get(); }
  engine::Transform* GetRawCameraTransform() const { return m_cameraTransform.get(); }
  glm::vec3 GetPosition() { return Transform()->Position(); }
  float Distance() const;
  engine::Ray GetRay(float x, float y) const;

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override {}
};

// Static access to the play root's main camera rig.
class CMainCamera {
 public:
  static CameraBehaviour* GetCamera();
};

}  // namespace tapsmith
