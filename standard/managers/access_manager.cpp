#include "standard/managers/access_manager.h"

#include <cstdio>
#include <ctime>

#include "engine/player_prefs.h"
#include "standard/managers/single_instance.h"

namespace standard {

namespace {

constexpr const char* kLastAccess = "LastAccess";
constexpr const char* kAccessDayNum = "AccessDayNum";
constexpr const char* kAccessDayInRowNum = "AccessDayInRowNum";
constexpr const char* kFirstAccess = "FirstAccess";
constexpr const char* kTodayRateApp = "TodayRateApp";
constexpr const char* kRateApp = "RateApp";
constexpr const char* kSocial = "Social";

bool Flag(const char* key, int defaultValue) { return engine::PlayerPrefs::GetInt(key, defaultValue) != 0; }
void SetFlag(const char* key, bool value) { engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }

}  // namespace

AccessManager::TimePoint AccessManager::Now() { return std::chrono::time_point_cast<std::chrono::seconds>(Clock::now()); }

std::string AccessManager::FormatLocal(TimePoint when) {
  std::time_t t = Clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  return buffer;
}

std::optional<AccessManager::TimePoint> AccessManager::ParseLocal(std::string_view text) {
  std::string s(text);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, used = 0;
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &sec, &used) != 6 ||
      used != static_cast<int>(s.size()))
    return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || sec < 0 || sec > 60)
    return std::nullopt;
  std::tm local{};
  local.tm_year = y - 1900;
  local.tm_mon = mo - 1;
  local.tm_mday = d;
  local.tm_hour = h;
  local.tm_min = mi;
  local.tm_sec = sec;
  local.tm_isdst = -1;
  std::time_t t = std::mktime(&local);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::time_point_cast<std::chrono::seconds>(Clock::from_time_t(t));
}

AccessManager::TimePoint AccessManager::LocalMidnight(TimePoint when) {
  std::time_t t = Clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  local.tm_isdst = -1;
  return std::chrono::time_point_cast<std::chrono::seconds>(Clock::from_time_t(std::mktime(&local)));
}

AccessManager::TimePoint AccessManager::LastAccess() {
  if (!engine::PlayerPrefs::HasKey(kLastAccess)) return Now();
  return ParseLocal(engine::PlayerPrefs::GetString(kLastAccess)).value_or(Now());
}
void AccessManager::SetLastAccess(TimePoint when) { engine::PlayerPrefs::SetString(kLastAccess, FormatLocal(when)); }

int AccessManager::AccessDayNum() { return engine::PlayerPrefs::GetInt(kAccessDayNum, 0); }
void AccessManager::SetAccessDayNum(int days) { engine::PlayerPrefs::SetInt(kAccessDayNum, days); }
int AccessManager::AccessDayInRowNum() { return engine::PlayerPrefs::GetInt(kAccessDayInRowNum, 1); }
void AccessManager::SetAccessDayInRowNum(int days) { engine::PlayerPrefs::SetInt(kAccessDayInRowNum, days); }
bool AccessManager::FirstAccess() { return Flag(kFirstAccess, 1); }
void AccessManager::SetFirstAccess(bool value) { SetFlag(kFirstAccess, value); }
bool AccessManager::TodayRateApp() { return Flag(kTodayRateApp, 0); }
void AccessManager::SetTodayRateApp(bool value) { SetFlag(kTodayRateApp, value); }
bool AccessManager::RateApp() { return Flag(kRateApp, 0); }
void AccessManager::SetRateApp(bool value) { SetFlag(kRateApp, value); }
bool AccessManager::Social() { return Flag(kSocial, 0); }
void AccessManager::SetSocial(bool value) { SetFlag(kSocial, value); }

void AccessManager::Awake() {
  if (!ClaimSingleInstance(instance_, this)) return;
  offlineTime_ = Now() - LastAccess();
}

void AccessManager::Start() {
  if (instance_.get() != this) return;
  if (LocalMidnight(Now()) > LastAccess()) {
    SetAccessDayNum(AccessDayNum() + 1);
    SetTodayRateApp(false);
  }
}

void AccessManager::OnApplicationFocus(bool focused) {
  if (!focused) SetLastAccess(Now());
}

}  // namespace standard
