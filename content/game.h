#pragma once
// The game as a program starts it: every asset, template and scene
// registered with the current engine. Build index 0 then starts the game.
#include <string>

namespace content {

void RegisterGame();

// The one-line summary a headless run ends with: key=value fields.
std::string GameSummary(double seconds);

}  // namespace content
