#pragma once
// The primary pointer: the first touch where touches are supported, else the
// first mouse button.
#include <glm/vec3.hpp>

namespace standard {

struct PrimaryPointer {
  bool held = false;  // down now
  bool down = false;  // went down this frame
  glm::vec3 position{0.0f};  // screen pixels, z 0

  static PrimaryPointer Read();
};

}  // namespace standard
