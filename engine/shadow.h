#pragma once
// A drop-shadow effect on a UI graphic: a copy of the graphic in
// `effectColor`, offset by `effectDistance` canvas units. The settings only;
// the render module does not draw the copy yet.
#include <glm/vec2.hpp>

#include "engine/color.h"
#include "engine/component.h"

namespace engine {

class Shadow : public Behaviour {
  ENGINE_COMPONENT(Shadow)
 public:
  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 effectDistance{1.0f, -1.0f};
};

}  // namespace engine
