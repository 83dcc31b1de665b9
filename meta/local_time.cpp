/*
 * Turns moments into stored local-time text and back, and compares them against one clock. Now()
 * is the single source of the present for WriteNow() and SecondsSince(), so a plugged-in
 * LocalClock moves stamps and elapsed times together.
 */
#include "meta/local_time.h"

#include <ctime>

#include "engine/player_prefs.h"
#include "standard/managers/access_manager.h"

namespace tapsmith {

namespace {

using Seconds = standard::AccessManager::TimePoint;

std::tm LocalFields(CLocalTime::TimePoint when) {
  std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

}  // namespace

CLocalTime::TimePoint CLocalTime::Now() {
  if (engine::Engine* e = engine::Engine::CurrentOrNull())
    if (LocalClock* clock = e->GetModule<LocalClock>()) return clock->now;
  return std::chrono::system_clock::now();
}

std::string CLocalTime::Format(TimePoint when) {
  // Rounds down, so a moment at 12:00:05.9 is stored as 12:00:05 and reads back up to a second
  // early.
  return standard::AccessManager::FormatLocal(std::chrono::floor<std::chrono::seconds>(when));
}

std::optional<CLocalTime::TimePoint> CLocalTime::Parse(std::string_view text) {
  std::optional<Seconds> parsed = standard::AccessManager::ParseLocal(text);
  if (!parsed) return std::nullopt;
  return TimePoint(*parsed);
}

std::optional<CLocalTime::TimePoint> CLocalTime::Read(std::string_view key) {
  if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
  std::string text = engine::PlayerPrefs::GetString(key);
  if (text.empty()) return std::nullopt;
  return Parse(text);
}

void CLocalTime::Write(std::string_view key, TimePoint when) { engine::PlayerPrefs::SetString(key, Format(when)); }

double CLocalTime::SecondsSince(TimePoint since) {
  return std::chrono::duration<double>(Now() - since).count();
}

bool CLocalTime::SameDay(TimePoint a, TimePoint b) {
  // The year is needed beside the day of the year: 31 December 2023 and 30 December 2024 both have
  // tm_yday 364. Moments at 23:59 and 00:01 are different days though two minutes apart.
  std::tm x = LocalFields(a);
  std::tm y = LocalFields(b);
  return x.tm_year == y.tm_year && x.tm_yday == y.tm_yday;
}

}  // namespace tapsmith
