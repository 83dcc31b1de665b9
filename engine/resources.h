#pragma once
// Resources by path: object templates (built once, on first load, by a
// content function; never woken) and assets (clips, sprites, textures, ...).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object.h"

namespace engine {

class GameObject;
class Transform;

class Resources {
 public:
  // A template: `build` creates and returns the root object of the tree.
  static void RegisterTemplate(std::string path, std::function<GameObject*()> build);
  // An asset: `make` creates it on first load.
  static void RegisterAsset(std::string path, std::function<std::shared_ptr<Object>()> make);
  static bool Exists(std::string_view path);

  static Object* Load(std::string_view path);
  template <class T>
  static T* Load(std::string_view path) {
    return dynamic_cast<T*>(Load(path));
  }
  static void Unregister(std::string_view path);
};

// Clones an object tree (a template or a live object); the clone is named
// "<name>(Clone)". It goes under `parent`, or to the root of the active scene.
// worldPositionStays keeps the source's world placement; otherwise the
// source's local placement is used relative to the new parent.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
template <class T>
T* Instantiate(const T* component, Transform* parent = nullptr, bool worldPositionStays = false);
// Instantiate for objects made and destroyed over and over (effects): when
// such an instance is destroyed, its callbacks run and its handles die as
// for any object, but the engine keeps the tree (when it still has the
// original's shape) and the next InstantiatePooled of the same original
// takes it back, set to the state a fresh clone starts with, so nothing is
// allocated. It behaves exactly as Instantiate's clone.
GameObject* InstantiatePooled(const GameObject* original, Transform* parent = nullptr,
                              bool worldPositionStays = false);

// Destroys at the end of the frame (children and components too).
void Destroy(Object* object);
void DestroyImmediate(Object* object);

}  // namespace engine
