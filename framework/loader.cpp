/*
 * Boots the game in a fixed order. Awake fills in the saved indices, then removes the loader,
 * switches to the Startup scene, or leaves the component enabled so that LateUpdate runs Load.
 * Load creates the first root objects and asks for the MainUI scene. Its callback hands the UI
 * canvas to the play, loads Main and runs the startup hooks.
 */
#include "framework/loader.h"

#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/screen.h"
#include "framework/application_behaviour.h"
#include "framework/play_behaviour.h"
#include "framework/util.h"
#include "meta/config.h"
#include "stage/game_behaviour.h"
#if __has_include("standard/screens/logo_screen.h")
#include "standard/screens/logo_screen.h"
#define TAPSMITH_HAS_LOGO_SCREEN 1
#endif
#if __has_include("standard/managers/device_manager.h")
#include "standard/managers/device_manager.h"
#define TAPSMITH_HAS_DEVICE_MANAGER 1
#endif
#if __has_include("framework/canvas_behaviour.h")
#include "framework/canvas_behaviour.h"
#define TAPSMITH_HAS_CANVAS 1
#endif

namespace tapsmith {

void LoaderBase::Awake() {
  // A negative index means not set yet. With stage 4 and challenge -1, only the challenge is read
  // from the preferences, but both end values are written.
  if (GameBehaviour::stageIndex < 0 || GameBehaviour::challengeIndex < 0) {
    if (GameBehaviour::stageIndex < 0) GameBehaviour::stageIndex = engine::PlayerPrefs::GetInt("StageIndex", 0);
    if (GameBehaviour::challengeIndex < 0)
      GameBehaviour::challengeIndex = engine::PlayerPrefs::GetInt("ChallengeIndex", 0);
    engine::PlayerPrefs::SetInt("EndStage", GameBehaviour::GetEndStageIndex());
    engine::PlayerPrefs::SetInt("EndChallenge", 1);
  }
  if (ApplicationBehaviourBase::IsStartup()) {
    engine::Destroy(gameObject());
    // Destruction waits for the end of the frame, so disabling the component is what keeps
    // LateUpdate from running Load.
    SetEnabled(false);
    return;
  }
  engine::Scene active = engine::SceneManager::GetActiveScene();
  const char* name = active.Name();
  int index = active.BuildIndex();
  // Index 3 with the name "Startup" stays, while index 3 with another name is sent to Startup. The
  // null check comes first because a string_view must not be built from null.
  if (index != 0 && index != -1 && !(name && std::string_view(name) == "Startup")) {
    engine::SceneManager::LoadScene(static_cast<int>(eScene::Startup));
    SetEnabled(false);
    return;
  }
  engine::Screen::SetNeverSleep(true);
#ifdef TAPSMITH_HAS_LOGO_SCREEN
  // Stays up until the game-flow service removes it.
  if (auto* logo = engine::Engine::Current().FindObjectOfType<standard::LogoScreen>()) logo->showTime = 9999.0f;
#endif
}

void LoaderBase::LateUpdate() {
  // Only the first frame gets here: the loader then switches itself off.
  Load();
  engine::Destroy(gameObject());
  SetEnabled(false);
}

void LoaderBase::Load() {
  ApplicationBehaviourBase::Instantiate("Application");
  engine::Transform* layer = ApplicationBehaviourBase::Instantiate("Scene");
  if (PlayBehaviour* play = PlayBehaviourBase::This.get()) play->layerScene = layer;
  // The callback is bound to no instance, as the loader is destroyed right after this call.
  CUtil::LoadScene(static_cast<int>(eScene::MainUI), engine::Callback::Of(&LoaderBase::OnMainUILoaded), nullptr,
                   nullptr);
}

void LoaderBase::OnMainUILoaded(engine::Var wParam, engine::Var) {
  if (!wParam.Is<engine::Scene>()) return;
  engine::Scene ui = wParam.Get<engine::Scene>();
#ifdef TAPSMITH_HAS_CANVAS
  if (ui.IsLoaded()) {
    for (engine::GameObject* root : engine::SceneManager::GetRootObjects(ui)) {
      if (auto* canvas = root->GetComponentInChildren<CanvasBehaviour>()) {
        // CInterface::GetCanvas reads this field, so it is set before UIReady and the startup hook
        // run.
        if (PlayBehaviour* play = PlayBehaviourBase::This.get()) play->uiCanvas = canvas;
        // The first root that contains a canvas wins.
        break;
      }
    }
  }
#else
  (void)ui;
#endif
  ApplicationBehaviourBase::Instantiate("Thirdparts");
  CUtil::LoadScene(static_cast<int>(eScene::Main));
#ifdef TAPSMITH_HAS_DEVICE_MANAGER
  standard::DeviceManager::SetUseVibrate(CConfig::IsVibrate());
#endif
  if (ApplicationBehaviour* root = ApplicationBehaviourBase::This.get()) {
    root->UIReady();
    root->funcStartup(nullptr, nullptr);
  }
}

}  // namespace tapsmith
