/*
 * Collects the option controls below the view when it wakes and writes their states to the
 * preferences when it is destroyed. Save then passes the vibration setting to the device manager
 * and lets the notes follow the background music setting.
 */
#include "meta/view_config.h"

#include "engine/input.h"
#include "engine/player_prefs.h"
#include "framework/util.h"
#include "framework/config.h"
#include "meta/config_option.h"
#include "stage/note_behaviour.h"
#include "standard/managers/device_manager.h"

namespace tapsmith {

namespace {

constexpr int kSecondaryButton = 1;

}  // namespace

void ViewConfig::ON() { CInterface::Create(kPath); }

void ViewConfig::Awake() {
  ViewBehaviour::Awake();
  Options->clear();
  for (ConfigOption* option : GetComponentsInChildren<ConfigOption>())
    Options->push_back(engine::Ref<ConfigOption>(option));
}

void ViewConfig::Update() {
  if (engine::Input::GetKeyUp(engine::Key::Escape) || engine::Input::GetMouseButtonUp(kSecondaryButton))
    engine::Destroy(gameObject());
}

void ViewConfig::OnDestroy() {
  ViewBehaviour::OnDestroy();
  Save();
}

void ViewConfig::Save() {
  for (const auto& ref : *Options) {
    ConfigOption* option = ref.get();
    // An option may already be gone when the view is destroyed, and one without an ID has no key
    // to be stored under.
    if (!option || option->ID().empty()) continue;
    engine::PlayerPrefs::SetInt(option->ID(), CUtil::ToInt(option->Is()));
  }
  standard::DeviceManager::SetUseVibrate(CConfig::IsVibrate());
  NoteBehaviour::FollowBgsound();
}

}  // namespace tapsmith
