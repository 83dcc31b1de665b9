#pragma once
// Layer of an object and, optionally, of everything below it.
#include "engine/game_object.h"

namespace standard {

class GameObjectExtensions {
 public:
  // Sets `parent`'s layer; with `includeChildren` also that of every object
  // anywhere below it, inactive ones included.
  static void SetLayer(engine::GameObject* parent, int layer, bool includeChildren = true);
};

}  // namespace standard
