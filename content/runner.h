#pragma once
// A headless run of the game for tests and tools: an engine with input and a
// silent, recording audio mixer, the game's sounds, scenes and templates,
// started from build index 0 and stepped on a fixed clock.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/ui.h"

namespace content {

struct RunnerOptions {
  std::filesystem::path prefsPath;  // used when memoryPrefs is false
  bool memoryPrefs = true;
  uint32_t seed = 5489u;
  bool recordAudio = true;  // record every play on the silent mixer
  bool render = false;      // draw each frame into a software target (screenshots, pixel probes)
};

class GameRunner {
 public:
  explicit GameRunner(RunnerOptions options = {});
  ~GameRunner();
  GameRunner(const GameRunner&) = delete;
  GameRunner& operator=(const GameRunner&) = delete;

  void Step(int frames = 1, float dt = 1.0f / 60.0f);
  // Steps whole frames of `dt` until `seconds` of real time have run.
  void RunSeconds(float seconds, float dt = 1.0f / 60.0f);

  std::string ActiveSceneName() const;
  // "frames=N time=T scene=NAME" (T: real seconds, two decimals), then
  // " score=S level=L failures=F" while a stage is in play.
  std::string Summary() const;

  engine::Engine& Engine() { return *engine_; }
  engine::Input& Input() { return *input_; }
  engine::AudioMixer& Mixer() { return audio_->Mixer(); }
  engine::RenderModule* Render() { return render_; }  // none unless asked for

 private:
  std::unique_ptr<engine::Engine> engine_;
  engine::Input* input_ = nullptr;
  engine::AudioModule* audio_ = nullptr;
  engine::EventSystem* events_ = nullptr;
  engine::RenderModule* render_ = nullptr;
};

}  // namespace content
