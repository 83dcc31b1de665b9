#pragma once
// The player's settings as stored "off" flags: a stored value other than 0
// switches the feature off, a missing key means on. Every sound play asks,
// so each flag is read from the store once and then answered from memory;
// a toggle written here is seen at once.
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
