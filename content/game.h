#pragma once
// The game as a program starts it: every asset, template and scene
// registered with the current engine. Build index 0 then starts the game.
#include <string>

namespace content {

void RegisterGame();

// The one-line summary a headless run ends with: key=value fields, among
// them the random seed ("seed=") and the views open at the end ("views=",
// by name, comma-separated, "-" for none).
std::string GameSummary(double seconds);

}  // namespace content
