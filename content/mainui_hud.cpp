// The play HUD of "MainUI" for a phone in portrait: the play screen (the
// run's "SCORE n" at the top, the best score under it) and the gold counter
// in the top right corner.
#include "content/meta_screens.h"
#include "content/meta_ui.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "meta/best_score_behaviour.h"
#include "meta/interface_event_listener.h"

namespace content {

using namespace meta_ui;

void BuildMainUIHud(engine::GameObject* canvas) {
  if (!canvas) return;
  engine::Transform* area = canvas->transform()->Find("SafeArea");
  if (!area) area = canvas->transform();

  engine::GameObject* hud = Fill("HUD", area);
  auto* listener = hud->AddComponent<tapsmith::InterfaceEventListener>();

  // Hidden until a stage shows it.
  engine::GameObject* play = Fill("PlayScreen", hud->transform());
  play->SetActive(false);
  listener->m_play_screen = play;
  listener->m_score = Label(Node("Score", play->transform(), {0.5f, 1.0f}, {0.0f, -150.0f}, {600.0f, 80.0f}),
                            "SCORE 0", 56, engine::TextAnchor::MiddleCenter);
  // The best score under the run's score, for the player to beat.
  engine::Text* best = Label(Node("Best", play->transform(), {0.5f, 1.0f}, {0.0f, -225.0f}, {600.0f, 50.0f}), "", 36,
                             engine::TextAnchor::MiddleCenter, engine::Color::RGB(0xFFD45A));
  best->gameObject()->AddComponent<tapsmith::BestScoreBehaviour>();

  // The gold counter: a pill with the coin at its left end and the amount
  // right-aligned inside it, so a growing balance stays in the pill.
  engine::GameObject* gold = Node("Gold", hud->transform(), {1.0f, 1.0f}, {-130.0f, -60.0f}, {220.0f, 64.0f});
  Panel(gold, engine::Color::RGB(0x11151D, 0.6f));
  engine::Image* coin = Panel(Node("Coin", gold->transform(), {0.0f, 0.5f}, {32.0f, 0.0f}, {64.0f, 64.0f}),
                              engine::Color::White());
  coin->sprite = engine::Resources::Load<engine::Sprite>("Art/coin");
  Label(Node("Amount", gold->transform(), {1.0f, 0.5f}, {-78.0f, 0.0f}, {136.0f, 60.0f}), "", 40,
        engine::TextAnchor::MiddleRight);
  listener->m_gold = gold->transform();
}

}  // namespace content
