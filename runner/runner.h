#pragma once
// The game on the engine: the one place that assembles the engine's modules
// for every way the game runs. The program's window hands in its renderer
// and plays through the sound device; headless (tests, tools, the program
// without a display) it records on a silent mixer and draws into a software
// target only the frames that are read (screenshots, the scene transition's
// capture, pixel probes). The game's sounds, scenes and templates are
// registered and build index 0 is loaded; the caller steps the frames, on a
// fixed clock or through a platform's frame loop.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/scene_manager.h"
#include "engine/ui.h"

struct SDL_Renderer;

namespace runner {

struct RunnerOptions {
  std::filesystem::path prefsPath;  // used when memoryPrefs is false (empty: the default place)
  bool memoryPrefs = true;
  uint32_t seed = 5489u;
  bool recordAudio = true;  // record every play on the silent mixer
  // A window's renderer: every frame is drawn there. Without one, frames are
  // drawn into a software target when read.
  SDL_Renderer* window = nullptr;
  bool drawEveryFrame = false;  // headless too (benchmarks of the drawn frame)
  bool soundDevice = false;     // play through the sound device, not the silent mixer
  float autoplay = -1;          // >= 0: a stand-in player taps with this accuracy
  float fps = 60;               // the fixed clock of Step and RunSeconds without a frame time
  // In place of the game's scenes (demos); called once the engine is up.
  std::function<std::vector<engine::SceneEntry>()> scenes;
};

class GameRunner {
 public:
  explicit GameRunner(RunnerOptions options = {});
  ~GameRunner();
  GameRunner(const GameRunner&) = delete;
  GameRunner& operator=(const GameRunner&) = delete;

  // Frames of `dt` real seconds; without one, of the options' fps.
  void Step(int frames = 1);
  void Step(int frames, float dt);
  // Steps whole frames of `dt` (or of the options' fps) until `seconds` of
  // real time have run.
  void RunSeconds(float seconds);
  void RunSeconds(float seconds, float dt);

  std::string ActiveSceneName() const;
  // "frames=N time=T scene=NAME seed=S views=V" (T: real seconds, three
  // decimals; V the open views by name, comma-separated, or "-"), then
  // " score=S level=L failures=F" while a stage is in play.
  std::string Summary() const;

  engine::Engine& Engine() { return *engine_; }
  engine::Input& Input() { return *input_; }
  engine::AudioMixer& Mixer() { return audio_->Mixer(); }
  engine::RenderModule& Render() { return *render_; }

 private:
  std::unique_ptr<engine::Engine> engine_;
  engine::Input* input_ = nullptr;
  engine::AudioModule* audio_ = nullptr;
  engine::EventSystem* events_ = nullptr;
  engine::RenderModule* render_ = nullptr;
  float frameTime_ = 1.0f / 60.0f;
};

}  // namespace runner
