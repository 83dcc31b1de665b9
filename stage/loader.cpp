/*
 * Runs start-up in three stages that depend on their order. Awake restores the indices and decides
 * whether this loader goes on at all, LateUpdate runs Load once and removes the loader, and
 * OnMainUILoaded finishes the work when the UI scene has arrived. That last stage runs on a copy
 * held by the load callback, so it must not rely on the loader's own object.
 */
#include "stage/loader.h"

#include <memory>
#include <utility>

#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/screen.h"
#include "framework/application_behaviour.h"
#include "framework/play_behaviour.h"
#include "framework/util.h"
#include "framework/config.h"
#include "stage/game_behaviour.h"
#include "standard/screens/logo_screen.h"
#include "standard/managers/device_manager.h"
#include "framework/canvas_behaviour.h"

namespace tapsmith {

void LoaderBase::Awake() {
  // A negative index means not restored yet, so a loader that wakes later keeps the values already
  // in play.
  if (GameBehaviour::stageIndex < 0 || GameBehaviour::challengeIndex < 0) {
    if (GameBehaviour::stageIndex < 0) GameBehaviour::stageIndex = engine::PlayerPrefs::GetInt("StageIndex", 0);
    if (GameBehaviour::challengeIndex < 0)
      GameBehaviour::challengeIndex = engine::PlayerPrefs::GetInt("ChallengeIndex", 0);
    engine::PlayerPrefs::SetInt("EndStage", GameBehaviour::GetEndStageIndex());
    engine::PlayerPrefs::SetInt("EndChallenge", 1);
  }
  if (ApplicationBehaviourBase::IsStartup()) {
    engine::Destroy(gameObject());
    // Destruction waits for the end of the frame, so disabling the loader is what keeps LateUpdate
    // from loading a second time.
    SetEnabled(false);
    return;
  }
  engine::Scene active = engine::SceneManager::GetActiveScene();
  const char* name = active.Name();
  int index = active.BuildIndex();
  // Build index 0, build index -1 and the name Startup are each accepted as the right scene; in
  // any other, such as index 4, Startup is loaded instead and this loader stops.
  if (index != 0 && index != -1 && !(name && std::string_view(name) == "Startup")) {
    engine::SceneManager::LoadScene(static_cast<int>(eScene::Startup));
    SetEnabled(false);
    return;
  }
  engine::Screen::SetNeverSleep(true);
  // Stays up until the game-flow service removes it.
  if (auto* logo = engine::Engine::Current().FindObjectOfType<standard::LogoScreen>()) logo->showTime = 9999.0f;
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
  // This loader's object is destroyed at the end of this frame, before
  // "MainUI" has loaded; the rest of start-up runs on a detached copy of
  // the loader (on no object, never woken), so a subclass's overrides still
  // apply.
  std::shared_ptr<engine::Component> copy = CloneComponent();
  // The callback holds the shared pointer, so this raw pointer stays valid for as long as the
  // callback exists.
  auto* loader = static_cast<LoaderBase*>(copy.get());
  CUtil::LoadScene(static_cast<int>(eScene::MainUI),
                   engine::Callback::Lambda([copy, loader](engine::Var w, engine::Var l) {
                     loader->OnMainUILoaded(std::move(w), std::move(l));
                   }),
                   nullptr, nullptr);
}

void LoaderBase::OnMainUILoaded(engine::Var wParam, engine::Var) {
  if (!wParam.Is<engine::Scene>()) return;
  engine::Scene ui = wParam.Get<engine::Scene>();
  if (ui.IsLoaded()) {
    for (engine::GameObject* root : engine::SceneManager::GetRootObjects(ui)) {
      // The first root with a canvas on it or beneath it wins, and the remaining roots are not
      // searched.
      if (auto* canvas = root->GetComponentInChildren<CanvasBehaviour>()) {
        if (PlayBehaviour* play = PlayBehaviourBase::This.get()) play->uiCanvas = canvas;
        break;
      }
    }
  }
  ApplicationBehaviourBase::Instantiate("Thirdparts");
  CUtil::LoadScene(static_cast<int>(eScene::Main));
  standard::DeviceManager::SetUseVibrate(CConfig::IsVibrate());
  if (ApplicationBehaviour* root = ApplicationBehaviourBase::This.get()) {
    root->UIReady();
    root->funcStartup(nullptr, nullptr);
  }
  OnLoaded();
}

}  // namespace tapsmith
