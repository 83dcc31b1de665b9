// Stored date-time stamps ("LastAccess", "OfflineTime", "Weekly.Reward",
// "Roulette.Time"): any stored text either reads as absent or as a moment
// that writes back as the very same text, and the moment survives the
// conversions the reward screens make.
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "fuzz/check.h"
#include "meta/local_time.h"
#include "standard/managers/access_manager.h"

using standard::AccessManager;
using tapsmith::CLocalTime;

namespace {
std::unique_ptr<engine::Engine> g_engine;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // One fixed zone: in a zone with daylight saving a skipped hour cannot be
  // written back as read.
  setenv("TZ", "UTC", 1);
  tzset();
  engine::EngineConfig config;
  config.memoryPrefs = true;
  g_engine = std::make_unique<engine::Engine>(config);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<AccessManager::TimePoint> seconds = AccessManager::ParseLocal(text);
  engine::PlayerPrefs::SetString("Roulette.Time", text);
  const std::optional<CLocalTime::TimePoint> stamp = CLocalTime::Read("Roulette.Time");
  FUZZ_CHECK(seconds.has_value() == stamp.has_value());
  if (!stamp) return 0;
  FUZZ_CHECK(AccessManager::FormatLocal(*seconds) == text);
  FUZZ_CHECK(CLocalTime::Format(*stamp) == text);
  FUZZ_CHECK(std::isfinite(CLocalTime::SecondsSince(*stamp)));
  FUZZ_CHECK(CLocalTime::SameDay(*stamp, *stamp));
  const AccessManager::TimePoint midnight = AccessManager::LocalMidnight(*seconds);
  FUZZ_CHECK(midnight <= *seconds && *seconds - midnight < std::chrono::hours(24));
  return 0;
}
