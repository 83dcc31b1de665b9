/*
 * Turns stored "off" flags into "on" answers through one helper, whose default of 0 makes a key
 * that was never written read as on.
 */
#include "framework/config.h"

#include "engine/player_prefs.h"
#include "framework/util.h"

namespace tapsmith {

namespace {

bool IsOn(const char* notKey) { return !CUtil::ToBool(engine::PlayerPrefs::GetKeptInt(notKey, 0)); }

}  // namespace

bool CConfig::IsSound() { return IsOn(CConfigKey::strNotSound); }
bool CConfig::IsBgsound() { return IsOn(CConfigKey::strNotBgsound); }
bool CConfig::IsVibrate() { return IsOn(CConfigKey::strNotVibration); }

}  // namespace tapsmith
