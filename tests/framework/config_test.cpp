// The settings flags: stored "off" values, a missing key meaning on.
#include <gtest/gtest.h>

#include <functional>

#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "framework/config.h"

namespace {

using engine::PlayerPrefs;
using tapsmith::CConfig;

// Each row builds its own engine with in-memory prefs, so a stored value never reaches the next
// row: sound reads true again in the third row although the second stored NotSound 1.
TEST(ConfigTest, FlagsFollowTheStoredOffValues) {
  struct Case {
    const char* name;
    std::function<void()> store;
    bool sound, bgsound, vibrate;
  };
  const Case cases[] = {
      {"fresh install: all on", [] {}, true, true, true},
      {"NotSound 1", [] { PlayerPrefs::SetInt("NotSound", 1); }, false, true, true},
      {"NotBgsound 1", [] { PlayerPrefs::SetInt("NotBgsound", 1); }, true, false, true},
      {"NotVibration 2 counts as off", [] { PlayerPrefs::SetInt("NotVibration", 2); }, true, true, false},
      {"stored 0 is on", [] { PlayerPrefs::SetInt("NotSound", 0); }, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::EngineConfig config;
    config.memoryPrefs = true;
    // The engine must exist before c.store() writes to the prefs, and it lives until the end of
    // the iteration, so the reads see what was just stored.
    engine::Engine e(config);
    c.store();
    EXPECT_EQ(CConfig::IsSound(), c.sound);
    EXPECT_EQ(CConfig::IsBgsound(), c.bgsound);
    EXPECT_EQ(CConfig::IsVibrate(), c.vibrate);
  }
}

// Everything happens in one engine, so an IsSound that kept its first answer would fail at the
// second check.
TEST(ConfigTest, EachCallSeesTheLatestStoredValue) {
  engine::EngineConfig config;
  config.memoryPrefs = true;
  engine::Engine e(config);
  EXPECT_TRUE(CConfig::IsSound());
  PlayerPrefs::SetInt(tapsmith::CConfigKey::strNotSound, 1);
  EXPECT_FALSE(CConfig::IsSound());
  PlayerPrefs::DeleteKey(tapsmith::CConfigKey::strNotSound);
  EXPECT_TRUE(CConfig::IsSound());
  PlayerPrefs::SetInt(tapsmith::CConfigKey::strNotSound, 1);
  EXPECT_FALSE(CConfig::IsSound());
  PlayerPrefs::SetString(tapsmith::CConfigKey::strNotSound, "1");  // another type reads as missing: on
  EXPECT_TRUE(CConfig::IsSound());
  // Brings back the off state as an int. Without this, the string above already reads as on, and
  // DeleteAll would have nothing to prove.
  PlayerPrefs::SetInt(tapsmith::CConfigKey::strNotSound, 1);
  PlayerPrefs::DeleteAll();
  EXPECT_TRUE(CConfig::IsSound());
}

}  // namespace
