#pragma once
// The score and failure screens around the play: the HUD of "MainUI", the
// failure view "Failed" carrying the tournament table, and the table's
// templates.
namespace engine {
class GameObject;
}

namespace content {

// "Failed", "Leaderboard" and "LeaderboardPlayerItem".
void RegisterMetaScreenTemplates();

// The play HUD under the canvas's safe area (the canvas itself without
// one): the play screen with "SCORE n", and the gold counter.
void BuildMainUIHud(engine::GameObject* canvas);
// The settings and roulette buttons of "MainUI".
void BuildMainUIMenu(engine::GameObject* canvas);

}  // namespace content
