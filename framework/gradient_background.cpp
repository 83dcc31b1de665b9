/*
 * Builds the backdrop on waking and recolours it on request. Awake takes the gradient layer away
 * from the background camera, then creates a second camera for that layer and a plane on it.
 * SetColor stores both colours and writes them to the plane once it exists.
 */
#include "framework/gradient_background.h"

#include "engine/game_object.h"
#include "engine/log.h"

namespace tapsmith {

void GradientBackground::Awake() {
  engine::Camera* background = backgroundCam.get();
  if (!background) {
    engine::Log::Error("Must need reference background camera.");
    return;
  }
  // A full clear here would wipe the gradient that was drawn just before.
  background->clearFlags = engine::Camera::ClearFlags::Depth;
  background->cullingMask &= ~gradientLayerMask;
  CreateCamera();
  CreatePlane();
}

void GradientBackground::CreateCamera() {
  engine::GameObject* go = engine::GameObject::Create("GradientCamera", transform());
  go->transform()->SetLocalPosition(glm::vec3(0.0f));
  auto* cam = go->AddComponent<engine::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 1.0f;
  cam->clearFlags = engine::Camera::ClearFlags::Depth;
  cam->depth = backgroundCam->depth - 1.0f;
  cam->cullingMask = gradientLayerMask;
  m_gradientCamera = engine::Ref<engine::Camera>(cam);
}

void GradientBackground::CreatePlane() {
  engine::GameObject* go = engine::GameObject::Create("GradientPlane", transform());
  go->transform()->SetLocalPosition(glm::vec3(0.0f));
  int highest = 0;
  // A layer is one index while the mask is a set of bits: 0x500 gives 10, and an empty mask gives
  // 0.
  for (int bit = 0; bit < 32; ++bit)
    if ((gradientLayerMask >> bit) & 1u) highest = bit;
  go->layer = highest;
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  renderer->mesh.vertices = {{-100, 1, 1}, {100, 1, 1}, {-100, -1, 1}, {100, -1, 1}};
  renderer->mesh.triangles = {0, 1, 2, 1, 3, 2};
  m_mesh = engine::Ref<engine::MeshRenderer>(renderer);
  m_gradientPlane = engine::Ref<engine::GameObject>(go);
  SetColor(topColor, bottomColor);
}

void GradientBackground::Update() {
  if (updateImmediately) SetColor(topColor, bottomColor);
}

void GradientBackground::SetColor(engine::Color top, engine::Color bottom) {
  topColor = top;
  bottomColor = bottom;
  // The order must match the vertices in CreatePlane: two at the top, then two at the bottom.
  if (m_mesh) m_mesh->mesh.colors = {top, top, bottom, bottom};
}

}  // namespace tapsmith
