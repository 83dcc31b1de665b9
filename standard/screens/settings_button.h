#pragma once
// One row of a settings list, filled by code: icon, label, colours and a
// click handler.
#include <functional>
#include <string>

#include "engine/color.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace standard {

class SettingsButton : public engine::Behaviour {
  ENGINE_COMPONENT(SettingsButton)
 public:
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Button> button;

  // Every call adds `clickAction` to the button's clicks (a second Init
  // adds a second listener).
  void Init(const std::string& name, engine::Sprite* icon, std::function<void()> clickAction,
            engine::Color iconColor, engine::Color textColor);
  void SetIcon(engine::Sprite* icon);
};

}  // namespace standard
