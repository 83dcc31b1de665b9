#pragma once
// The play scene's camera rig. At start it puts a pivot object between the
// camera and its parent.
#include <glm/gtc/quaternion.hpp>

#include "framework/camera_behaviour.h"

namespace tapsmith {

class GameCamera : public CameraBehaviour {
  ENGINE_COMPONENT(GameCamera)
 public:
  static engine::Ref<GameCamera> This;

  engine::Ref<engine::GameObject> m_blend;
  glm::quat qDefaultRotation{1.0f, 0.0f, 0.0f, 0.0f};

  static glm::quat GetDefaultRotation();
  static engine::GameObject* Blend();

  void Awake() override;

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace tapsmith
