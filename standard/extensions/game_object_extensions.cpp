#include "standard/extensions/game_object_extensions.h"

namespace standard {

void GameObjectExtensions::SetLayer(engine::GameObject* parent, int layer, bool includeChildren) {
  if (!includeChildren) {
    parent->layer = layer;
    return;
  }
  // Walk visits the object itself first, then its whole subtree.
  parent->Walk(true, [layer](const engine::GameObject& go) {
    const_cast<engine::GameObject&>(go).layer = layer;
    return false;
  });
}

}  // namespace standard
