// Camera projections. View space: the camera's transform position and
// rotation (its scale is ignored); x right, y up, z forward. Viewport
// coordinates run 0..1 over the camera's viewport, origin lower-left; screen
// coordinates are pixels with the origin at the lower-left corner.
#include "engine/camera.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/geometric.hpp>

#include "engine/engine.h"

namespace engine {
namespace {

glm::vec3 ToView(const Camera& c, glm::vec3 world) {
  const Transform* t = c.transform();
  return glm::inverse(t->Rotation()) * (world - t->Position());
}
glm::vec3 FromView(const Camera& c, glm::vec3 view) {
  const Transform* t = c.transform();
  return t->Position() + t->Rotation() * view;
}
// Half extents of the view at view depth z.
glm::vec2 HalfExtents(const Camera& c, float z) {
  float halfH = c.orthographic ? c.orthographicSize : z * std::tan(glm::radians(c.fieldOfView) * 0.5f);
  return {halfH * c.Aspect(), halfH};
}

}  // namespace

Rect Camera::PixelRect() const {
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::Aspect() const {
  Rect r = PixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  glm::vec3 v = ToView(*this, world);
  glm::vec2 half = HalfExtents(*this, v.z);
  if (half.x == 0 || half.y == 0) return {0.5f, 0.5f, v.z};
  return {0.5f + v.x / (2 * half.x), 0.5f + v.y / (2 * half.y), v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 vp) const {
  glm::vec2 half = HalfExtents(*this, vp.z);
  return FromView(*this, {(vp.x - 0.5f) * 2 * half.x, (vp.y - 0.5f) * 2 * half.y, vp.z});
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  glm::vec3 vp = WorldToViewportPoint(world);
  Rect r = PixelRect();
  return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  Rect r = PixelRect();
  glm::vec3 vp{r.width > 0 ? (screen.x - r.x) / r.width : 0.5f, r.height > 0 ? (screen.y - r.y) / r.height : 0.5f,
               screen.z};
  return ViewportToWorldPoint(vp);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  Ray ray;
  ray.origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  if (orthographic) {
    ray.direction = transform()->Forward();
  } else {
    ray.direction = glm::normalize(ray.origin - transform()->Position());
  }
  return ray;
}

Camera* Camera::Main() {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return nullptr;
  Camera* main = nullptr;
  e->ForEachRunning<Camera>([&main](Camera& c) {
    if (!main && c.CompareTag("MainCamera")) main = &c;
  });
  return main;
}

}  // namespace engine
