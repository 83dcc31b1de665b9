#include "framework/spawn.h"

#include "engine/game_object.h"
#include "engine/resources.h"
#include "framework/util.h"

namespace tapsmith {

engine::Transform* CSpawn::CreateAt(float x, float y, float z, std::string_view path) {
  if (path.empty()) return nullptr;
  engine::Transform* instance = CreateAt(nullptr, engine::Resources::Load<engine::GameObject>(path));
  if (instance) instance->SetPosition(glm::vec3(x, y, z));
  return instance;
}

engine::Transform* CSpawn::CreateAt(engine::Transform* parent, const engine::Object* original) {
  if (!original) return nullptr;
  // Effects come and go on every strike: their instances are pooled.
  return CUtil::CreatePooled(parent, original);
}

}  // namespace tapsmith
