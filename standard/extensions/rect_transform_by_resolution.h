#pragma once
// Resolution-dependent layout with the values inline: when it wakes, a UI
// element takes the anchored position, scale, size and insets of its
// device's screen class. A 0 in any number keeps that quantity.
#include <glm/vec2.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace standard {

class RectTransformByResolution : public engine::Behaviour {
  ENGINE_COMPONENT(RectTransformByResolution)
 public:
  // ---- authored, one set per screen class ----
  glm::vec2 posStandard{0.0f};
  float scaleStandard = 0;
  glm::vec2 sizeStandard{0.0f};
  glm::vec2 offsetHorizontalStandard{0.0f};  // (left, right) insets
  glm::vec2 offsetVerticalStandard{0.0f};    // (top, bottom) insets

  glm::vec2 posGalaxy{0.0f};
  float scaleGalaxy = 0;
  glm::vec2 sizeGalaxy{0.0f};
  glm::vec2 offsetHorizontalGalaxy{0.0f};
  glm::vec2 offsetVerticalGalaxy{0.0f};

  glm::vec2 posGalaxyTab{0.0f};
  float scaleGalaxyTab = 0;
  glm::vec2 sizeGalaxyTab{0.0f};
  glm::vec2 offsetHorizontalGalaxyTab{0.0f};
  glm::vec2 offsetVerticalGalaxyTab{0.0f};

  glm::vec2 posIpad{0.0f};
  float scaleIpad = 0;
  glm::vec2 sizeIpad{0.0f};
  glm::vec2 offsetHorizontalIpad{0.0f};
  glm::vec2 offsetVerticalIpad{0.0f};

  // Applies the device's set; runs once.
  void Init();

 protected:
  void Awake() override;

 private:
  void ChangePositionAndScale(glm::vec2 pos, float scale, glm::vec2 size, glm::vec2 offsetHorizontal,
                              glm::vec2 offsetVertical);

  engine::Transient<engine::Ref<engine::RectTransform>> rectTrans;
  engine::Transient<bool> initialized;
};

}  // namespace standard
