#pragma once
// Access counters: the days on which the application was used, the user's
// rating and social-visit flags, and the time since the application was
// last left. Every counter is a stored preference, read and written on each
// access.
//
// "LastAccess" is a local date-time text in the form "YYYY-MM-DD HH:MM:SS"
// (this platform's general date-and-time form). A text that cannot be read
// back counts as absent, that is as now: no offline time and no new day.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"

namespace standard {

class AccessManager : public engine::Behaviour {
  ENGINE_COMPONENT(AccessManager)
 public:
  using Clock = std::chrono::system_clock;
  using TimePoint = std::chrono::time_point<Clock, std::chrono::seconds>;

  static AccessManager* Instance() { return instance_.get(); }
  // Now minus LastAccess, measured when the manager woke.
  static std::chrono::seconds OfflineTime() { return offlineTime_; }

  static TimePoint LastAccess();  // default: now
  static void SetLastAccess(TimePoint when);
  static int AccessDayNum();  // default 0
  static void SetAccessDayNum(int days);
  static int AccessDayInRowNum();  // default 1
  static void SetAccessDayInRowNum(int days);
  static bool FirstAccess();  // default true
  static void SetFirstAccess(bool value);
  static bool TodayRateApp();  // default false
  static void SetTodayRateApp(bool value);
  static bool RateApp();  // default false
  static void SetRateApp(bool value);
  static bool Social();  // default false
  static void SetSocial(bool value);

  // The stored date-time text form, local time.
  static std::string FormatLocal(TimePoint when);
  // Reads the stored form strictly: exactly "YYYY-MM-DD HH:MM:SS", a year
  // from kMinYear to kMaxYear, a date that exists in the calendar, a time
  // from 00:00:00 to 23:59:59, nothing before or after. None otherwise.
  static std::optional<TimePoint> ParseLocal(std::string_view text);
  static constexpr int kMinYear = 1900;
  static constexpr int kMaxYear = 2200;
  // Days in `month` (1 to 12) of `year`; 0 for another month.
  static int DaysInMonth(int year, int month);
  static TimePoint Now();
  // Local midnight at the start of the day of `when`.
  static TimePoint LocalMidnight(TimePoint when);

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focused) override;

 private:
  static inline engine::Ref<AccessManager> instance_;
  static inline std::chrono::seconds offlineTime_{0};
};

}  // namespace standard
