#pragma once
// A headless game on a fixed 60 Hz clock for the game-flow and transition
// tests, with the process-wide flow state reset before each run.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runner/runner.h"
#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "framework/application_behaviour.h"
#include "stage/game.h"
#include "framework/input.h"
#include "stage/scene_changer.h"

namespace flowtest {

using tapsmith::CSceneChanger;
using tapsmith::GameBehaviour;

class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(false); }

  // A new run; `tutorialDone` makes the start-up load the stage scene.
  void Restart(bool tutorialDone, runner::RunnerOptions options = {}) {
    GameBehaviour::stageIndex = -1;
    GameBehaviour::challengeIndex = -1;
    GameBehaviour::currentScene = engine::Scene();
    GameBehaviour::nMode = GameBehaviour::nPreMode = tapsmith::eGameMode::NOTHING;
    CSceneChanger::Current = nullptr;
    tapsmith::CInput::bEnable = true;
    runner.reset();  // one engine at a time
    runner = std::make_unique<runner::GameRunner>(std::move(options));
    if (tutorialDone) engine::PlayerPrefs::SetInt("Tutorial", 1);
  }

  tapsmith::CGame& Game() { return dynamic_cast<tapsmith::CGame&>(*tapsmith::ApplicationBehaviourBase::This->Game.get()); }

  // The overlays alive now (not waiting to be destroyed).
  static std::vector<tapsmith::CaptureSceneChanger*> Overlays() {
    return engine::Engine::Current().FindObjectsOfType<tapsmith::CaptureSceneChanger>(true);
  }

  static bool Loaded(const char* name) { return engine::SceneManager::GetSceneByName(name).IsLoaded(); }

  // Steps until a play scene is current and no overlay is left; false when
  // that does not happen within `maxFrames`.
  bool Settle(int maxFrames = 120) {
    for (int i = 0; i < maxFrames; ++i) {
      if (GameBehaviour::currentScene.IsLoaded() && !CSceneChanger::IsRunning() && Overlays().empty()) return true;
      runner->Step();
    }
    return false;
  }

  std::unique_ptr<runner::GameRunner> runner;
};

}  // namespace flowtest
