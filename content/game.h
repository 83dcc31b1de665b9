#pragma once
// The game as the program starts it: assets registered with the current
// engine, and the build list whose first scene opens the game.
#include <vector>

#include "engine/scene_manager.h"

namespace content {

std::vector<engine::SceneEntry> RegisterGame();

}  // namespace content
