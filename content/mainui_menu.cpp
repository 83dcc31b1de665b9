// The menu controls of "MainUI" for a phone in portrait: a settings button
// in the top left corner that opens the "Config" view, and the roulette
// button beside it, which counts down to the next free spin. Both stay in
// the top row with the gold counter, so the run's score under them has the
// whole width, however many digits it grows to.
#include "content/meta_screens.h"
#include "content/meta_ui.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "meta/button_config.h"
#include "meta/button_roulette.h"

namespace content {

using namespace meta_ui;

void BuildMainUIMenu(engine::GameObject* canvas) {
  if (!canvas) return;
  engine::Transform* area = canvas->transform()->Find("SafeArea");
  if (!area) area = canvas->transform();
  engine::GameObject* menu = Fill("Menu", area);

  engine::GameObject* settings = Node("Settings", menu->transform(), {0.0f, 1.0f}, {70.0f, -60.0f}, {80.0f, 80.0f});
  auto* gear = settings->AddComponent<engine::Button>();
  engine::Image* icon = Panel(settings, engine::Color::White(), true);
  icon->sprite = engine::Resources::Load<engine::Sprite>("Art/icon_settings");
  gear->targetGraphic = icon;
  settings->AddComponent<tapsmith::ButtonConfig>();

  engine::GameObject* roulette = Node("Roulette", menu->transform(), {0.0f, 1.0f}, {185.0f, -60.0f}, {130.0f, 64.0f});
  auto* spin = roulette->AddComponent<engine::Button>();
  spin->targetGraphic = Panel(roulette, engine::Color::RGB(0x2E7DD7), true);
  Label(Fill("Label", roulette->transform()), tapsmith::ButtonRoulette::kDueText, 34, engine::TextAnchor::MiddleCenter);
  roulette->AddComponent<tapsmith::ButtonRoulette>();
}

}  // namespace content
