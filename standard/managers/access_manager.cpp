/*
 * Keeps usage counters and flags in the preferences and works out at start whether a new local day
 * has begun since the application was last left. Awake measures the offline time, Start compares
 * today's midnight with the stored stamp, and losing focus writes that stamp. The stamp is text,
 * so FormatLocal and ParseLocal must agree on its shape.
 */
#include "standard/managers/access_manager.h"

#include <cerrno>
#include <climits>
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

// Flags are stored as 1 or 0, and a stored value other than 0 reads as true.
bool Flag(const char* key, int defaultValue) { return engine::PlayerPrefs::GetInt(key, defaultValue) != 0; }
void SetFlag(const char* key, bool value) { engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }

}  // namespace

// Cut to whole seconds because the stored text has no finer unit.
AccessManager::TimePoint AccessManager::Now() { return std::chrono::time_point_cast<std::chrono::seconds>(Clock::now()); }

std::string AccessManager::FormatLocal(TimePoint when) {
  const std::time_t t = static_cast<std::time_t>(when.time_since_epoch().count());
  std::tm local{};
  // A time that cannot be converted gives an empty text, which ParseLocal rejects by its length.
  if (!localtime_r(&t, &local)) return {};
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  return buffer;
}

std::optional<AccessManager::TimePoint> AccessManager::ParseLocal(std::string_view text) {
  // Exactly "YYYY-MM-DD HH:MM:SS": digits where digits belong, no signs,
  // blanks or anything left over.
  static constexpr std::string_view kShape = "0000-00-00 00:00:00";
  if (text.size() != kShape.size()) return std::nullopt;
  for (size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // A '0' in the shape stands for any digit, while every other character must match exactly.
    if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  // Needs no checks of its own, since the loop above has proved these positions to be digits. The
  // offsets follow kShape: in "2024-03-09 08:05:00", number(5, 2) reads "03" and gives 3.
  auto number = [&](size_t at, size_t len) {
    int n = 0;
    for (size_t i = at; i < at + len; ++i) n = n * 10 + (text[i] - '0');
    return n;
  };
  const int y = number(0, 4), mo = number(5, 2), d = number(8, 2);
  const int h = number(11, 2), mi = number(14, 2), sec = number(17, 2);
  // Unsigned digits cannot be negative, so the time parts need only upper limits. The day is
  // checked here because mktime would quietly roll 2023-02-29 over to 1 March.
  if (y < kMinYear || y > kMaxYear || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 ||
      sec > 59)
    return std::nullopt;
  std::tm local{};
  local.tm_year = y - 1900;
  local.tm_mon = mo - 1;
  local.tm_mday = d;
  local.tm_hour = h;
  local.tm_min = mi;
  local.tm_sec = sec;
  // A negative value lets mktime decide whether summer time applies on that date; a fixed 0 would
  // shift summer stamps by an hour.
  local.tm_isdst = -1;
  // A result of -1 is also the valid time one second before the epoch, so errno is cleared first
  // and tells the two cases apart.
  errno = 0;
  const std::time_t t = std::mktime(&local);
  if (t == static_cast<std::time_t>(-1) && errno != 0) return std::nullopt;
  // Whole seconds straight from the calendar count: the year range keeps
  // every later conversion to a finer clock inside its range.
  return TimePoint(std::chrono::seconds(static_cast<std::chrono::seconds::rep>(t)));
}

int AccessManager::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  // 2000 is a leap year through the 400 rule, while 1900 is not: it divides by 100 but leaves 300
  // when divided by 400.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

AccessManager::TimePoint AccessManager::LocalMidnight(TimePoint when) {
  const std::time_t t = static_cast<std::time_t>(when.time_since_epoch().count());
  std::tm local{};
  localtime_r(&t, &local);
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  // Midnight can lie on the other side of a clock change from `when`, so the summer-time flag from
  // localtime_r must not be reused.
  local.tm_isdst = -1;
  return TimePoint(std::chrono::seconds(static_cast<std::chrono::seconds::rep>(std::mktime(&local))));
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
  // Has to be read before the next loss of focus overwrites the stamp.
  offlineTime_ = Now() - LastAccess();
}

void AccessManager::Start() {
  if (instance_.get() != this) return;
  // Compares calendar days, not elapsed time. Left at 23:50 and started at 00:10, midnight is
  // later than the stamp and the day counts after 20 minutes; left at 00:05 and started at 23:00
  // the same day, it does not.
  if (LocalMidnight(Now()) > LastAccess()) {
    // A count already at the top of the int range stays there.
    const int days = AccessDayNum();
    SetAccessDayNum(days == INT_MAX ? days : days + 1);
    SetTodayRateApp(false);
  }
}

void AccessManager::OnApplicationFocus(bool focused) {
  if (!focused) SetLastAccess(Now());
}

}  // namespace standard
