#pragma once
// Marker components carried by UI templates: Ungrayscale keeps a graphic out
// of a button's gray-out; Unduplication and MaterialProperty are read by
// nothing.
#include <vector>

#include "engine/component.h"

namespace tapsmith {

class Ungrayscale : public engine::Behaviour {
  ENGINE_COMPONENT(Ungrayscale)
};

class Unduplication : public engine::Behaviour {
  ENGINE_COMPONENT(Unduplication)
};

class MaterialProperty : public engine::Behaviour {
  ENGINE_COMPONENT(MaterialProperty)
 public:
  std::vector<engine::Ref<engine::Object>> Materials;
};

}  // namespace tapsmith
