#include "content/game.h"

#include <cstdio>

#include "content/art.h"
#include "content/scenes.h"
#include "content/sound_assets.h"
#include "content/stage_play.h"
#include "framework/interface_behaviour.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "engine/time.h"

namespace content {

void RegisterGame() {
  RegisterArtAssets();
  RegisterSoundAssets();
  RegisterTemplates();
  RegisterScenes();
}

namespace {

// The views open now, by name (their templates' names), in the order they
// were opened; "-" for none.
std::string OpenViews() {
  std::string names;
  engine::Engine::Current().ForEachComponentOfType<tapsmith::InterfaceBehaviour>([&](tapsmith::InterfaceBehaviour& view) {
    std::string name = view.gameObject()->Name();
    if (const size_t clone = name.rfind("(Clone)"); clone != std::string::npos && clone + 7 == name.size())
      name.erase(clone);
    names += (names.empty() ? "" : ",") + name;
  });
  return names.empty() ? "-" : names;
}

}  // namespace

std::string GameSummary(double seconds) {
  char time[32];
  std::snprintf(time, sizeof time, "%.3f", seconds);
  const char* scene = engine::SceneManager::GetActiveScene().Name();
  return "frames=" + std::to_string(engine::Time::FrameCount()) + " time=" + time +
         " scene=" + (scene ? scene : "none") + " seed=" + std::to_string(engine::Engine::Current().seed()) +
         " views=" + OpenViews() + StagePlaySummary();
}

}  // namespace content
