// GameObject: creation, activity and components, forwarding to the current
// engine.
#include "engine/engine.h"

namespace engine {

GameObject* GameObject::Create(std::string name, bool rect) {
  return Engine::Current().NewObject(std::move(name), rect, nullptr);
}
GameObject* GameObject::Create(std::string name, Transform* parent, bool rect) {
  return Engine::Current().NewObject(std::move(name), rect, parent);
}

// The copy takes over only the object's own settings; transform, components, scene id and list
// positions start at their defaults, so transform_ begins as null.
GameObject::GameObject(const GameObject& other)
    : Object(other), tag(other.tag), layer(other.layer), activeSelf_(other.activeSelf_) {}

GameObject::~GameObject() {
  // Components go before the object, transform last.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

bool GameObject::ActiveInHierarchy() const {
  // One inactive ancestor is enough to make the object inactive, whatever its own flag says.
  for (const Transform* t = transform_; t; t = t->Parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) { Engine::Current().SetObjectActive(this, active); }

bool GameObject::IsLive() const {
  // The scene id is read from the root, so the climb comes first; transform_ must not be null
  // here.
  const Transform* t = transform_;
  while (t->Parent()) t = t->Parent();
  Engine* e = Engine::CurrentOrNull();
  return e && e->IsLiveScene(t->gameObject()->sceneId_);
}

Scene GameObject::GetScene() const {
  const Transform* t = transform_;
  while (t->Parent()) t = t->Parent();
  uint32_t id = t->gameObject()->sceneId_;
  // An object in a template gets a default Scene, not a handle to the template store.
  if (id == Engine::kTemplateScene) return Scene();
  return Scene(id);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Engine::Current().AttachComponent(this, std::move(component));
}

Component* GameObject::AddComponent(const ComponentType& type) {
  if (!type) return nullptr;
  auto c = type.make();
  // The pointer is taken before the move, which leaves c empty.
  Component* raw = c.get();
  Attach(std::move(c));
  return raw;
}

}  // namespace engine
