/*
 * Forwards each static preference call to the store of whichever engine is current at that moment,
 * so nothing is held here between calls.
 */
#include "engine/player_prefs.h"

#include "engine/engine.h"
#include "engine/prefs.h"

namespace engine {

int PlayerPrefs::GetInt(std::string_view key, int d) { return Engine::Current().prefs().GetInt(key, d); }
// A missing key is remembered as missing, not as `d`: asking with 5 and then 7 returns 5, then 7.
int PlayerPrefs::GetKeptInt(std::string_view key, int d) { return Engine::Current().prefs().GetKeptInt(key, d); }
// Types are not converted: a key last written by SetInt gives `d` here.
float PlayerPrefs::GetFloat(std::string_view key, float d) { return Engine::Current().prefs().GetFloat(key, d); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view d) {
  return Engine::Current().prefs().GetString(key, d);
}
void PlayerPrefs::SetInt(std::string_view key, int v) { Engine::Current().prefs().SetInt(key, v); }
void PlayerPrefs::SetFloat(std::string_view key, float v) { Engine::Current().prefs().SetFloat(key, v); }
void PlayerPrefs::SetString(std::string_view key, std::string_view v) { Engine::Current().prefs().SetString(key, v); }
bool PlayerPrefs::HasKey(std::string_view key) { return Engine::Current().prefs().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Engine::Current().prefs().DeleteKey(key); }
// Also drops the ints remembered for GetKeptInt.
void PlayerPrefs::DeleteAll() { Engine::Current().prefs().DeleteAll(); }

}  // namespace engine
