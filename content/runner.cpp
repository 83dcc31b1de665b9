#include "content/runner.h"

#include <cmath>
#include <cstdio>

#include "content/scenes.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#if __has_include("content/sound_assets.h")
#include "content/sound_assets.h"
#define TAPSMITH_HAS_SOUND_ASSETS 1
#endif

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
#ifdef TAPSMITH_HAS_SOUND_ASSETS
  RegisterSoundAssets();
#endif
  RegisterScenes();
  RegisterTemplates();
  engine::SceneManager::LoadScene(0);
}

GameRunner::~GameRunner() = default;

void GameRunner::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine_->Step(dt);
}

void GameRunner::RunSeconds(float seconds, float dt) {
  if (dt <= 0) return;
  Step(static_cast<int>(std::ceil(seconds / dt - 1e-4f)), dt);
}

std::string GameRunner::ActiveSceneName() const {
  const char* name = engine::SceneManager::GetActiveScene().Name();
  return name ? name : "";
}

std::string GameRunner::Summary() const {
  char time[32];
  std::snprintf(time, sizeof time, "%.2f", engine::Time::UnscaledNow());
  return "frames=" + std::to_string(engine::Time::FrameCount()) + " time=" + time + " scene=" + ActiveSceneName();
}

}  // namespace content
