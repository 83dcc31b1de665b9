#pragma once
// Scenes: a build list of named scenes, each populated by a content function.
// A single load replaces every scene at the start of the next frame; additive
// loads and unloads are asynchronous and complete on a later frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene_handle.h"

namespace engine {

class GameObject;

struct AsyncOperation {
  bool isDone = false;
  float progress = 0.0f;
  Scene scene;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

struct SceneEntry {
  std::string name;
  std::function<void()> build;  // creates the scene's objects
};

class SceneManager {
 public:
  static void SetBuildList(std::vector<SceneEntry> scenes);
  static int BuildCount();  // scenes in the build
  static const std::string& BuildName(int buildIndex);
  static int BuildIndexOf(std::string_view name);  // -1 when not in the build

  // Loaded and loading scenes, in load order.
  static int SceneCount();
  static Scene GetSceneAt(int index);
  static Scene GetSceneByBuildIndex(int buildIndex);
  static Scene GetSceneByName(std::string_view name);
  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);

  static void LoadScene(int buildIndex);  // single: replaces all scenes
  static AsyncOperationPtr LoadSceneAsync(int buildIndex, bool additive = true);
  static AsyncOperationPtr UnloadSceneAsync(Scene scene);

  static std::vector<GameObject*> GetRootObjects(Scene scene);
  // Keeps a root object alive across single loads.
  static void DontDestroyOnLoad(GameObject* object);
};

}  // namespace engine
