#pragma once
// Small records: tagAi, the state holder a scripted component keeps its
// state in (the fade component keeps its in/out state in Action), and
// RangeFloat, a (min, max) pair for authored values.
#include <glm/vec3.hpp>

#include "engine/object.h"
#include "engine/var.h"

namespace tapsmith {

struct tagAi {
  int Decision = 0;
  int AI = 0;
  int Action = 0;
  glm::vec3 vMove{0.0f};
  float fMove = 0.0f;
  float delay = 0.0f;
  engine::Ref<engine::Object> obj;

  void SetAction(engine::Var boxedInt) { Action = boxedInt.Get<int>(); }
};

struct RangeFloat {
  float min = 0.0f;
  float max = 0.0f;
  RangeFloat() = default;
  RangeFloat(float lo, float hi) : min(lo), max(hi) {}
};

}  // namespace tapsmith
