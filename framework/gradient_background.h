#pragma once
// A vertical two-colour gradient behind a camera: its own camera renders a
// vertex-coloured plane on the gradient layer one step before the
// background camera, which then only clears depth.
#include <cstdint>

#include "engine/camera.h"
#include "engine/color.h"
#include "engine/sprite.h"

namespace tapsmith {

class GradientBackground : public engine::Behaviour {
  ENGINE_COMPONENT(GradientBackground)
 public:
  engine::Ref<engine::Camera> backgroundCam;  // required
  engine::Color topColor{0, 0, 1, 1};
  engine::Color bottomColor{1, 1, 1, 1};
  uint32_t gradientLayerMask = 0;
  bool updateImmediately = false;  // re-apply the colours every frame
  engine::Ref<engine::MeshRenderer> m_mesh;
  engine::Ref<engine::Camera> m_gradientCamera;
  engine::Ref<engine::GameObject> m_gradientPlane;

  void SetColor(engine::Color top, engine::Color bottom);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void CreateCamera();
  void CreatePlane();
};

}  // namespace tapsmith
