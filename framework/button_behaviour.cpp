/*
 * Carries a click from the engine button to a button's own action. Waking adds funcClick to the
 * engine button's click list; a click then goes through funcClick to OnClick, which checks the
 * global input flag, plays the shared sound and calls the Click virtual when Clickable allows it.
 * The closing button finds its view when it wakes and releases it from Click.
 */
#include "framework/button_behaviour.h"

#include <algorithm>

#include "engine/ui.h"
#include "framework/input.h"
#include "framework/interface_behaviour.h"
#include "framework/sound_behaviour.h"
#include "framework/ui_markers.h"

namespace tapsmith {

engine::Ref<SoundComponent> ButtonBehaviour::ClickSound;

void ButtonBehaviour::Awake() {
  AwakeRectTransform();
  // The button binds itself to the click of the engine button on its object.
  if (auto* button = GetComponent<engine::Button>()) {
    engine::Callback click = engine::Callback::Of(this, &ButtonBehaviour::funcClick);
    // The wake handler can run more than once, because the Transform accessor repeats it while no
    // rect transform is cached. Without this search a second run would bind the button twice and
    // one press would count as two clicks.
    if (std::find(button->onClick.begin(), button->onClick.end(), click) == button->onClick.end())
      button->onClick.push_back(click);
  }
}

void ButtonBehaviour::OnClick() {
  if (!CInput::bEnable) return;
  PlayClickSound();
  if (Clickable()) Click();
}

void ButtonBehaviour::PlayClickSound() {
  if (SoundComponent* click = ClickSound.get()) click->ON(0.0f);
}

void ButtonBehaviour::Grayscale(bool on) {
  for (engine::Image* image : GetComponentsInChildren<engine::Image>()) {
    // Only the image's own object is checked, so a marker on a parent does not protect the images
    // below it.
    if (image->GetComponent<Ungrayscale>()) continue;
    image->gray = on;
  }
}

void ButtonClose::Awake() {
  ButtonBehaviour::Awake();
  // Looked up at wake and then kept, so a button moved under another view still releases the first
  // one until its wake handler runs again.
  m_view = engine::Ref<ViewBehaviour>(GetComponentInParent<ViewBehaviour>(true));
}

bool ButtonClose::Click() {
  if (ViewBehaviour* view = m_view->get()) view->Release();
  return true;
}

}  // namespace tapsmith
