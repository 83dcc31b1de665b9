#include "standard/managers/game_manager.h"

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "standard/managers/single_instance.h"
#include "standard/managers/sound_manager.h"

namespace standard {

void GameManager::SetPause(bool pause) {
  pause_ = pause;
  engine::Time::SetTimeScale(pause ? 0.0f : 1.0f);
}

void GameManager::Awake() {
  if (!ClaimSingleInstance(instance_, this)) return;
  // Only a root object can be kept across loads: keep the root of the tree.
  engine::SceneManager::DontDestroyOnLoad(transform()->Root()->gameObject());
  engine::Application::SetRunInBackground(false);
  playedTodayGame_ = false;
  commonUI = engine::Ref<CommonUI>(GetComponentInChildren<CommonUI>());
  // Without a common UI or its logo screen there is nothing to subscribe to;
  // the shell still routes the back button to the game.
  if (commonUI && commonUI->logoScreen) {
    engine::Ref<GameManager> self(this);
    commonUI->logoScreen->DeactivateAction.push_back([self] {
      if (self) self->EndLogoScreen();
    });
  }
}

void GameManager::Update() {
  if (engine::Input::GetKeyDown(engine::Key::Escape)) OnClickBackButton();
}

void GameManager::OnClickBackButton() {
  if (commonUI && commonUI->OnClickBackButton()) return;
  if (BackButtonAction) BackButtonAction();
}

void GameManager::EndLogoScreen() {
  SoundManager::RestoreSoundState();
  if (EndLogoScreenAction) EndLogoScreenAction();
}

engine::Coroutine GameManager::StartStaticCoroutine(engine::Routine routine) {
  GameManager* shell = instance_.get();
  return shell ? shell->StartCoroutine(std::move(routine)) : engine::Coroutine();
}

void GameManager::QuitApplication() {
  if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->RequestQuit();
}

}  // namespace standard
