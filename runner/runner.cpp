/*
 * Assembles the engine from the options and then steps it on request. Modules go in first, then
 * the game's content is registered, an alternative build list may replace the game's, and scene 0
 * is loaded. From then on the frames advance through Step(frames, dt), where the other Step and
 * both RunSeconds end up.
 */
#include "runner/runner.h"

#include <cmath>
#include <cstdio>

#include "content/game.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "runner/autoplay.h"
#include "runner/summary.h"

namespace runner {

GameRunner::GameRunner(RunnerOptions options) {
  // An fps of zero or less keeps the 1/60 default.
  if (options.fps > 0) frameTime_ = 1.0f / options.fps;
  engine::EngineConfig config;
  config.memoryPrefs = options.memoryPrefs;
  config.prefsPath = options.prefsPath;
  config.seed = options.seed;
  engine_ = std::make_unique<engine::Engine>(config);
  // The engine owns the modules; the raw pointers kept here are valid only while engine_ lives.
  input_ = engine_->AddModule(std::make_unique<engine::Input>());
  audio_ = engine_->AddModule(std::make_unique<engine::AudioModule>(
      options.soundDevice ? engine::AudioMixer::Output::Device : engine::AudioMixer::Output::Silent));
  audio_->Mixer().SetRecording(options.recordAudio);
  events_ = engine_->AddModule(std::make_unique<engine::EventSystem>());
  render_ = engine_->AddModule(std::make_unique<engine::RenderModule>(options.window));
  render_->SetDrawEveryFrame(options.drawEveryFrame);
  if (options.autoplay >= 0) engine_->AddModule(std::make_unique<Autoplay>(*input_, options.autoplay));
  content::RegisterGame();
  if (options.scenes) engine::SceneManager::SetBuildList(options.scenes());
  engine::SceneManager::LoadScene(0);
}

GameRunner::~GameRunner() = default;

void GameRunner::Step(int frames) { Step(frames, frameTime_); }

void GameRunner::RunSeconds(float seconds) { RunSeconds(seconds, frameTime_); }

void GameRunner::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine_->Step(dt);
}

void GameRunner::RunSeconds(float seconds, float dt) {
  if (dt <= 0) return;
  // Rounds up to whole frames, less a small tolerance: a quotient of 30.00001 from float error
  // stays 30 frames, while 30.4 becomes 31.
  Step(static_cast<int>(std::ceil(seconds / dt - 1e-4f)), dt);
}

std::string GameRunner::ActiveSceneName() const {
  const char* name = engine::SceneManager::GetActiveScene().Name();
  return name ? name : "";
}

std::string GameRunner::Summary() const { return GameSummary(engine::Time::UnscaledNow()); }

}  // namespace runner
