/*
 * Loads a stored flag at Awake, flips it on a click and sends both through the virtual Apply(), so
 * a derived option's extra step also runs at load.
 */
#include "meta/config_option.h"

#include "engine/player_prefs.h"
#include "framework/util.h"
#include "framework/config.h"
#include "stage/note_behaviour.h"
#include "standard/managers/device_manager.h"

namespace tapsmith {

void ConfigOption::Awake() {
  ButtonBehaviour::Awake();
  if (id.empty()) id = gameObject()->Name();
  if (id.empty()) return;
  bValue = engine::PlayerPrefs::GetInt(id, 0) != 0;
  Apply();
}

bool ConfigOption::Click() {
  bValue = !bValue;
  Apply();
  return true;
}

void ConfigOption::Apply() {
  // With `inverse` set, a stored 0 shows the mark, since false differs from true.
  if (bValue != inverse)
    CUtil::Activate(m_on.get());
  else
    CUtil::Deactivate(m_on.get());
  if (!id.empty()) engine::PlayerPrefs::SetInt(id, CUtil::ToInt(bValue));
}

void ConfigBgsound::Apply() {
  ConfigOption::Apply();
  NoteBehaviour::FollowBgsound();
}

void ConfigVibrate::Apply() {
  // Stores the new flag before CConfig::IsVibrate() is asked.
  ConfigOption::Apply();
  standard::DeviceManager::SetUseVibrate(CConfig::IsVibrate());
}

}  // namespace tapsmith
