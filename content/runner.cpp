/*
 * Runs the game from code in frames of a chosen length: the constructor sets up the engine, its
 * modules and scene 0, and later calls step it or report its state.
 */
#include "content/runner.h"

#include <cmath>
#include <cstdio>

#include "content/game.h"
#include "engine/scene_manager.h"
#include "engine/time.h"

namespace content {

GameRunner::GameRunner(RunnerOptions options) {
  engine::EngineConfig config;
  config.memoryPrefs = options.memoryPrefs;
  config.prefsPath = options.prefsPath;
  config.seed = options.seed;
  engine_ = std::make_unique<engine::Engine>(config);
  input_ = engine_->AddModule(std::make_unique<engine::Input>());
  audio_ = engine_->AddModule(std::make_unique<engine::AudioModule>(engine::AudioMixer::Output::Silent));
  audio_->Mixer().SetRecording(options.recordAudio);
  events_ = engine_->AddModule(std::make_unique<engine::EventSystem>());
  if (options.render) render_ = engine_->AddModule(std::make_unique<engine::RenderModule>());
  RegisterGame();
  engine::SceneManager::LoadScene(0);
}

GameRunner::~GameRunner() = default;

void GameRunner::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine_->Step(dt);
}

void GameRunner::RunSeconds(float seconds, float dt) {
  // A zero step would divide by zero below.
  if (dt <= 0) return;
  // Rounds up to whole frames. The small subtraction absorbs float error: 60.00001 gives 60
  // frames, not 61, while 3.33 still gives 4.
  Step(static_cast<int>(std::ceil(seconds / dt - 1e-4f)), dt);
}

std::string GameRunner::ActiveSceneName() const {
  const char* name = engine::SceneManager::GetActiveScene().Name();
  // A std::string must not be built from a null pointer.
  return name ? name : "";
}

std::string GameRunner::Summary() const { return GameSummary(engine::Time::UnscaledNow()); }

}  // namespace content
