#pragma once
// Device facts: the screen's shape, size and diagonal measured once when the
// manager wakes, the user's country, stored user facts (vibration wish,
// player name, country name) and small device queries and unit conversions.
//
// On a desktop the country comes from the process locale (LC_ALL, then
// LANG), no package is ever installed, there is no API level, and the Wi-Fi
// switch does nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace standard {

class DeviceManager : public engine::Behaviour {
  ENGINE_COMPONENT(DeviceManager)
 public:
  // ---- authored ----
  bool landscapeTest = false;  // kept for authored scenes; not read
  // English country name for an upper-case two-letter region code; "" when
  // the code is unknown. Empty: no country is ever found.
  std::function<std::string(std::string_view regionCode)> countryFromRegion;
  // Every country name the region lookup can give, in its order (what
  // GetCountryList reports).
  std::vector<std::string> regionCountryNames;

  // ---- static facts ----
  // The manager in charge; none before one wakes or once it is destroyed.
  static DeviceManager* Instance() { return instance_.get(); }
  // True from the manager's wake until the next frame.
  static bool ResolutionChanged() { return resolutionChanged_; }
  static float ScreenWidth() { return screenWidth_; }
  static float ScreenHeight() { return screenHeight_; }
  // Long side over short side; 0 until measured.
  static float ScreenRatio() { return screenRatio_; }
  static float DiagonalInches() { return diagonalInches_; }
  // Last application pause and focus notices.
  static inline bool Pause = false;
  static inline bool Focus = true;

  // Screen-shape classes from ScreenRatio; exactly one holds once measured.
  static bool IpadScreen();       // (0, 1.45): 4:3
  static bool GalaxyTabScreen();  // [1.45, 1.7): 3:2, 16:10
  static bool StandardScreen();   // [1.7, 1.9): 16:9
  static bool GalaxyScreen();     // [1.9, ...): 18:9 and longer

  // ---- stored user facts (read and written on every access) ----
  static bool UseVibrate();  // "UseVibrate" == 1, default 1
  static void SetUseVibrate(bool use);
  static std::string Name();  // "Name", default "Player"
  static void SetName(std::string_view name);
  static std::string CountryName();  // "CountryName", default ""
  static void SetCountryName(std::string_view name);

  // ---- queries ----
  static bool Landscape();  // the window is wider than tall
  // The platform reports some network reachability. Every reachability
  // check of the library asks this.
  static bool InternetEnabled();
  static void SetInternetEnabled(bool enabled);  // no Wi-Fi switch here: does nothing
  // Reads the vibration wish; no vibration is produced.
  static void Vibrate(int64_t millisec = 100);
  static float ConvertDpToPx(float dp);
  static float ConvertPxToDp(float px);
  // Canvas lengths to screen pixels and back, by the size of the common
  // UI's canvas rectangle and its scaler's reference resolution. Without a
  // common UI (no rectangle, no scaler) each gives 0.
  static float ConvertCanvasToScreenX(float canvasLength);
  static float ConvertCanvasToScreenY(float canvasLength);
  static float ScaleCanvasLengthReferenceToDevice(float referenceLength);
  static float ConvertScreenToCanvas(float screenLength);
  // The platform's API level; false on a desktop (no such level).
  static bool GetAndroidVersionNum(int& version);
  // The level named in an operating-system description: the two characters
  // after the first "-" ("Android OS 11 / API-30" gives 30); without a "-",
  // the first two characters. False when they are not a number.
  static bool ParseVersionNum(std::string_view description, int& version);
  // No package manager on a desktop: nothing is installed.
  static bool IsPackageInstalled(std::string_view packageName);
  // English name of the locale's region; "" when the locale names none or
  // an unknown one.
  static std::string GetCountryName();
  // Every country name the region lookup knows, each once.
  static std::vector<std::string> GetCountryList();
  // Region code of a locale text: "en_US.UTF-8" gives "US"; "" for "C".
  static std::string RegionOfLocale(std::string_view locale);

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override { Pause = paused; }
  void OnApplicationFocus(bool focused) override { Focus = focused; }

 private:
  void Measure();
  engine::Routine ResolutionRoutine();

  static inline engine::Ref<DeviceManager> instance_;
  static inline bool resolutionChanged_ = false;
  static inline float screenWidth_ = 0;
  static inline float screenHeight_ = 0;
  static inline float screenRatio_ = 0;
  static inline float diagonalInches_ = 0;
};

}  // namespace standard
