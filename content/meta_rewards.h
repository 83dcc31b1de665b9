#pragma once
// The gold and reward screens: the coin, the offline, weekly and roulette
// rewards, the settings view, the chest screen, the start-up reward holder
// "RewardInitialize" and "Thirdparts" with the publisher's SDK bridge.
namespace engine {
class GameObject;
}

namespace content {

void RegisterMetaRewardTemplates();

// Puts the gold counter on the HUD's gold target under the canvas.
void AttachGoldCounter(engine::GameObject* canvas);

}  // namespace content
