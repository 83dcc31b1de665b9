// CUtil's conversions between world, screen and canvas points.
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/camera.h"
#include "framework/camera_behaviour.h"
#include "framework/canvas_behaviour.h"
#include "framework/interface_behaviour.h"
#include "framework/util.h"

namespace tapsmith {

namespace {
// Null when the canvas, its rig or the rig's camera is missing, so callers need a single check.
engine::Camera* CanvasCamera(CanvasBehaviour* canvas) {
  CameraBehaviour* rig = canvas ? canvas->Camera() : nullptr;
  return rig ? rig->Get() : nullptr;
}
}  // namespace

glm::vec3 CUtil::WorldToCanvasPoint(const CameraBehaviour* rig, CanvasBehaviour* canvas, glm::vec3 world) {
  if (!rig || !canvas || !rig->Get()) return glm::vec3(0.0f);
  return WorldToCanvasPoint(rig->Get(), canvas, world);
}

glm::vec3 CUtil::WorldToCanvasPoint(const engine::Camera* camera, CanvasBehaviour* canvas, glm::vec3 world) {
  if (!camera || !canvas) return glm::vec3(0.0f);
  // Goes by way of the screen: `camera` turns the world point into a pixel, and the canvas's own
  // camera, which may be another one, casts that pixel back.
  return ScreenToCanvasPoint(canvas, WorldToScreenPoint(camera, world));
}

glm::vec3 CUtil::ScreenToCanvasPoint(CanvasBehaviour* canvas, glm::vec2 screen) {
  engine::Camera* camera = CanvasCamera(canvas);
  engine::RectTransform* rect = canvas ? canvas->Transform() : nullptr;
  if (!camera || !rect) return glm::vec3(0.0f);
  const engine::Ray ray = camera->ScreenPointToRay(screen);
  const glm::vec3 normal = rect->Forward();
  const float denom = glm::dot(normal, ray.direction);
  // A ray almost parallel to the plane has no usable crossing, and the division below would give a
  // huge or infinite t.
  if (std::abs(denom) < 1e-6f) return glm::vec3(0.0f);
  // With the origin at z = 0 and both direction and normal (0, 0, 1), a plane at z = 10 gives t =
  // 10.
  const float t = glm::dot(rect->Position() - ray.origin, normal) / denom;
  return ray.GetPoint(t);
}

glm::vec3 CUtil::ScreenToCanvasPoint(glm::vec2 screen) { return ScreenToCanvasPoint(CInterface::GetCanvas(), screen); }

glm::vec2 CUtil::CanvasToScreenPoint(CanvasBehaviour* canvas, glm::vec3 world) {
  return WorldToScreenPoint(CanvasCamera(canvas), world);
}

}  // namespace tapsmith
