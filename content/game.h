#pragma once
// The game as a program starts it: every asset, template and scene
// registered with the current engine. Build index 0 then starts the game.
namespace content {

void RegisterGame();

}  // namespace content
