#pragma once
// The player's settings as stored "off" flags: a stored value other than 0
// switches the feature off, a missing key means on. Read on each call from
// the preferences store, which answers ints it has read from memory.
namespace tapsmith {

class CConfigKey {
 public:
  static constexpr const char* strNotSound = "NotSound";
  static constexpr const char* strNotBgsound = "NotBgsound";
  static constexpr const char* strNotVibration = "NotVibration";
};

class CConfig {
 public:
  static bool IsSound();
  static bool IsBgsound();
  static bool IsVibrate();
};

}  // namespace tapsmith
