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

// Destroys at the end of the frame (children and components too).
void Destroy(Object* object);
void DestroyImmediate(Object* object);

}  // namespace engine
