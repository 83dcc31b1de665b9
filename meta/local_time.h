#pragma once
// Local date-time stamps of the reward screens. A stamp is stored as text in
// this platform's general date-and-time form, "YYYY-MM-DD HH:MM:SS" in local
// time (the form the library's access counters use), and read back strictly:
// a text that is missing, empty or not exactly in that form reads as absent.
//
// "Now" is the wall clock, unless a LocalClock module is plugged into the
// running engine: then it is that module's fixed time (headless runs and
// tests move it by hand).
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace tapsmith {

class LocalClock : public engine::EngineModule {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  explicit LocalClock(TimePoint start) : now(start) {}
  void Advance(std::chrono::duration<double> span) {
    now += std::chrono::duration_cast<std::chrono::system_clock::duration>(span);
  }
  TimePoint now;
};

class CLocalTime {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  // Whole seconds: the stored form has no fractions.
  static std::string Format(TimePoint when);
  static std::optional<TimePoint> Parse(std::string_view text);

  // The stamp stored under `key`; none when absent, empty or unreadable.
  static std::optional<TimePoint> Read(std::string_view key);
  static void Write(std::string_view key, TimePoint when);
  static void WriteNow(std::string_view key) { Write(key, Now()); }
  // Seconds from `since` to now, fractions included (negative when `since`
  // lies ahead).
  static double SecondsSince(TimePoint since);
  // Whether two moments fall on the same local calendar day.
  static bool SameDay(TimePoint a, TimePoint b);
};

}  // namespace tapsmith
