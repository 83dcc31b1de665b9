/*
 * Connects the page's buttons to their handlers and also polls the pointer in Update, so a press
 * on the backdrop takes the same path as the back button. Showing and hiding only switch the
 * page's own game object.
 */
#include "standard/screens/settings_screen.h"

#include "engine/game_object.h"
#include "standard/extensions/primary_pointer.h"
#include "standard/managers/publish_manager.h"
#include "standard/managers/sound_manager.h"

namespace standard {

void SettingsScreen::Awake() {
  WireClick(BackButton.get(), engine::Callback::Of(this, &SettingsScreen::funcBack));
  WireClick(SoundButton.get(), engine::Callback::Of(this, &SettingsScreen::funcSound));
  WireClick(FacebookButton.get(), engine::Callback::Of(this, &SettingsScreen::funcFacebook));
  WireClick(InstagramButton.get(), engine::Callback::Of(this, &SettingsScreen::funcInstagram));
  WireClick(TwitterButton.get(), engine::Callback::Of(this, &SettingsScreen::funcTwitter));
}

void SettingsScreen::Show() { gameObject()->SetActive(true); }

void SettingsScreen::OnClickBackButton() { gameObject()->SetActive(false); }

void SettingsScreen::OnClickSoundButton() {
  // The mute state is asked of SoundManager on each click, not stored here; the icon then set
  // shows the state after the toggle.
  if (SoundManager::MuteLoop()) {
    if (SoundImage) SoundImage->sprite = SoundOn;
    SoundManager::MuteLoop(false);
    SoundManager::PlayButtonSound();
  } else {
    if (SoundImage) SoundImage->sprite = SoundOff;
    SoundManager::MuteLoop(true);
  }
}

void SettingsScreen::OnClickFacebookButton() { PublishManager::OpenFacebookPage(); }
void SettingsScreen::OnClickInstagramButton() { PublishManager::OpenInstagramPage(); }
void SettingsScreen::OnClickTwitterButton() { PublishManager::OpenTwitterPage(); }

void SettingsScreen::Update() {
  PrimaryPointer p = PrimaryPointer::Read();
  if (!p.down) return;
  pointer.position = glm::vec2(p.position);
  touchResults = engine::UiRaycastAll(pointer.position);
  // Only the front hit counts: hits of a button and then "Blind" leave the page open, "Blind" in
  // front closes it. The emptiness test comes first because front() on an empty vector is
  // undefined.
  if (!touchResults.empty() && touchResults.front().gameObject &&
      touchResults.front().gameObject->Name() == kBackdropName)
    OnClickBackButton();
}

}  // namespace standard
