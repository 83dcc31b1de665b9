/*
 * Fills one settings row at run time, skipping whichever of the icon, label or button is not
 * assigned.
 */
#include "standard/screens/settings_button.h"

namespace standard {

void SettingsButton::Init(const std::string& name, engine::Sprite* icon, std::function<void()> clickAction,
                          engine::Color iconColor, engine::Color textColor) {
  if (iconImage) {
    iconImage->sprite = engine::Ref<engine::Sprite>(icon);
    iconImage->color = iconColor;
  }
  if (nameText) {
    nameText->text = name;
    nameText->color = textColor;
  }
  // An empty clickAction is not registered, since calling an empty std::function throws
  // std::bad_function_call. The two event arguments are dropped.
  if (button && clickAction)
    button->onClick.push_back(engine::Callback::Lambda(
        engine::Ref<engine::Object>(this), [action = std::move(clickAction)](engine::Var, engine::Var) { action(); }));
}

void SettingsButton::SetIcon(engine::Sprite* icon) {
  if (iconImage) iconImage->sprite = engine::Ref<engine::Sprite>(icon);
}

}  // namespace standard
