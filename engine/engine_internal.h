#pragma once
// Helpers the engine's own source files share; not for game code.
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace engine::internal {

inline Behaviour* AsBehaviour(Component* c) { return dynamic_cast<Behaviour*>(c); }

// A tree's objects, parents before children.
inline void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* child : go->transform()->Children()) CollectTree(child->gameObject(), out);
}
inline void CollectTree(const GameObject* go, std::vector<const GameObject*>& out) {
  out.push_back(go);
  for (Transform* child : go->transform()->Children()) CollectTree(child->gameObject(), out);
}

}  // namespace engine::internal
