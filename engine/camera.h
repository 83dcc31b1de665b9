#pragma once
// Cameras: orthographic (size = half the view height in world units) or
// perspective (vertical field of view in degrees), placed by their transform
// and looking along its forward axis (+z). Cameras draw in depth order; each
// draws the layers in its culling mask.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/transform.h"

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour {
  ENGINE_COMPONENT(Camera)
 public:
  enum class ClearFlags { SolidColor, Depth, Nothing };

  bool orthographic = true;
  float orthographicSize = 5.0f;
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  uint32_t cullingMask = 0xFFFFFFFFu;
  ClearFlags clearFlags = ClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  Rect rect{0, 0, 1, 1};  // viewport, normalised

  float Aspect() const;    // pixel width / height of the viewport
  Rect PixelRect() const;  // viewport in screen pixels
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;     // z = distance along the view
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;    // z = distance from the camera
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
  Ray ScreenPointToRay(glm::vec2 screen) const;

  // The enabled camera tagged "MainCamera", or none.
  static Camera* Main();
};

}  // namespace engine
