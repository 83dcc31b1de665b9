#include "content/game.h"

#include <cstdio>

#include "content/art.h"
#include "content/scenes.h"
#include "content/sound_assets.h"
#include "content/stage_play.h"
#include "engine/scene_manager.h"
#include "engine/time.h"

namespace content {

void RegisterGame() {
  RegisterArtAssets();
  RegisterSoundAssets();
  RegisterTemplates();
  RegisterScenes();
}

std::string GameSummary(double seconds) {
  char time[32];
  std::snprintf(time, sizeof time, "%.3f", seconds);
  const char* scene = engine::SceneManager::GetActiveScene().Name();
  return "frames=" + std::to_string(engine::Time::FrameCount()) + " time=" + time +
         " scene=" + (scene ? scene : "none") + StagePlaySummary();
}

}  // namespace content
