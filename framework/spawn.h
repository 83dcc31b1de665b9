#pragma once
// The world-effect spawn facade: instantiates effect templates by path at a
// world point.
#include <string_view>

#include "engine/object.h"
#include "engine/transform.h"

namespace tapsmith {

class CSpawn {
 public:
  // None for an empty path or a missing template.
  static engine::Transform* CreateAt(float x, float y, float z, std::string_view path);
  // An instance under `parent` (the scene root when none).
  static engine::Transform* CreateAt(engine::Transform* parent, const engine::Object* original);
};

}  // namespace tapsmith
