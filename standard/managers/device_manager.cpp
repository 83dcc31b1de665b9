/*
 * Measures the screen once when the manager wakes and classifies it by the ratio of its longer to
 * its shorter side. The measured values are kept, while the length conversions read the current
 * screen and canvas sizes on each call. User settings go straight to the player preferences,
 * without a copy here. The country name is derived from the locale in the environment, through a
 * lookup function set on the instance.
 */
#include "standard/managers/device_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/application.h"
#include "engine/player_prefs.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "standard/managers/common_ui.h"
#include "standard/managers/single_instance.h"

namespace standard {

namespace {

// The density at which one dp equals one pixel: at 320 dpi, 10 dp are 20 pixels.
constexpr float kDpBase = 160.0f;
constexpr int kTargetFrameRate = 60;

}  // namespace

void DeviceManager::Awake() {
  // The claim comes first because Measure calls GetCountryName, which goes through Instance(). A
  // manager that fails to claim the place stops here and changes no screen settings.
  if (!ClaimSingleInstance(instance_, this)) return;
  Measure();
  StartCoroutine(ResolutionRoutine());
}

void DeviceManager::Measure() {
  const auto width = static_cast<float>(engine::Screen::Width());
  const auto height = static_cast<float>(engine::Screen::Height());
  const float w = Landscape() ? width : height;
  const float h = Landscape() ? height : width;
  // Longer side over shorter, so turning the screen does not change it: 1920x1080 and 1080x1920
  // both give about 1.78. A screen without a size gives 0, which matches none of the screen
  // classes below.
  screenRatio_ = h > 0 ? w / h : 0.0f;
  // A desktop's window is its native display here.
  screenWidth_ = width;
  screenHeight_ = height;
  const float dpi = engine::Screen::Dpi();
  // Pythagoras in pixels, divided by the density: 1920x1080 at 96 dpi gives about 22.9 inches. An
  // unknown density gives 0.
  diagonalInches_ = dpi > 0 ? std::sqrt(screenWidth_ * screenWidth_ + screenHeight_ * screenHeight_) / dpi : 0.0f;
  engine::Screen::SetNeverSleep(true);
  engine::Time::SetTargetFrameRate(kTargetFrameRate);
  // Overwrites the stored country on each start, with an empty text when none can be derived. The
  // lookup function must therefore be set before this manager wakes.
  SetCountryName(GetCountryName());
}

// The flag is up only from the start of this routine until it resumes on the next frame, so code
// that reacts to it has to look at it within that time.
engine::Routine DeviceManager::ResolutionRoutine() {
  resolutionChanged_ = true;
  co_await engine::WaitForNextFrame{};
  resolutionChanged_ = false;
}

// The four classes meet without gap or overlap, so a positive ratio matches exactly one; move a
// limit in both neighbours together. For example 4:3 (1.33) falls here, 16:10 (1.6) in the next,
// 16:9 (1.78) in the third and 2:1 in the last.
bool DeviceManager::IpadScreen() { return screenRatio_ > 0.0f && screenRatio_ < 1.45f; }
bool DeviceManager::GalaxyTabScreen() { return screenRatio_ >= 1.45f && screenRatio_ < 1.7f; }
bool DeviceManager::StandardScreen() { return screenRatio_ >= 1.7f && screenRatio_ < 1.9f; }
bool DeviceManager::GalaxyScreen() { return screenRatio_ >= 1.9f; }

// Vibration is on until the user turns it off; any stored value other than 1 reads as off.
bool DeviceManager::UseVibrate() { return engine::PlayerPrefs::GetInt("UseVibrate", 1) == 1; }
void DeviceManager::SetUseVibrate(bool use) { engine::PlayerPrefs::SetInt("UseVibrate", use ? 1 : 0); }
std::string DeviceManager::Name() { return engine::PlayerPrefs::GetString("Name", "Player"); }
void DeviceManager::SetName(std::string_view name) { engine::PlayerPrefs::SetString("Name", name); }
std::string DeviceManager::CountryName() { return engine::PlayerPrefs::GetString("CountryName", ""); }
void DeviceManager::SetCountryName(std::string_view name) { engine::PlayerPrefs::SetString("CountryName", name); }

// A square screen counts as portrait.
bool DeviceManager::Landscape() { return engine::Screen::Width() > engine::Screen::Height(); }

// Tells only that some network is reachable, not that a server will answer. FetchTextRoutine in
// DataManager polls this before its first request.
bool DeviceManager::InternetEnabled() {
  return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}
void DeviceManager::SetInternetEnabled(bool /*enabled*/) {}

void DeviceManager::Vibrate(int64_t /*millisec*/) { (void)UseVibrate(); }

float DeviceManager::ConvertDpToPx(float dp) { return engine::Screen::Dpi() * dp / kDpBase; }
float DeviceManager::ConvertPxToDp(float px) {
  // A screen that reports no density has no dp scale: 0 rather than infinity.
  const float dpi = engine::Screen::Dpi();
  return dpi > 0 ? px * kDpBase / dpi : 0.0f;
}

namespace {

// a / b, and 0 where b is 0 (no common UI to measure): a length of
// infinity or NaN would spread through any layout built on it.
float Ratio(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

}  // namespace

// Pixels per canvas unit times the length: with a canvas 960 wide on a screen 1920 wide, 100
// becomes 200. A canvas without width gives 0.
float DeviceManager::ConvertCanvasToScreenX(float canvasLength) {
  return Ratio(static_cast<float>(engine::Screen::Width()), CommonUI::RectSize().x) * canvasLength;
}
float DeviceManager::ConvertCanvasToScreenY(float canvasLength) {
  return Ratio(static_cast<float>(engine::Screen::Height()), CommonUI::RectSize().y) * canvasLength;
}
// Scales by height alone: with a canvas 1440 high and a reference height of 1080, 90 becomes 120.
float DeviceManager::ScaleCanvasLengthReferenceToDevice(float referenceLength) {
  const engine::CanvasScaler* scaler = CommonUI::CanvasScaler();
  return scaler ? Ratio(CommonUI::RectSize().y, scaler->referenceResolution.y) * referenceLength : 0.0f;
}
// The inverse of ConvertCanvasToScreenX: the inner ratio is the pixels per canvas unit, so 200
// pixels at 2 per unit give 100. Vertical lengths are converted by the width scale too.
float DeviceManager::ConvertScreenToCanvas(float screenLength) {
  return Ratio(screenLength, Ratio(static_cast<float>(engine::Screen::Width()), CommonUI::RectSize().x));
}

bool DeviceManager::GetAndroidVersionNum(int& version) {
  // A desktop's description names no API level.
  return ParseVersionNum("", version);
}

// Reads up to two characters after the first dash, or from the start without one: "API-33" gives
// 33. Both must belong to the number, so "API-9" gives 9 but "API-9 x" fails. On failure the
// output keeps its old value.
bool DeviceManager::ParseVersionNum(std::string_view description, int& version) {
  const size_t dash = description.find('-');
  const size_t from = dash == std::string_view::npos ? 0 : dash + 1;
  if (from >= description.size()) return false;
  const std::string_view digits = description.substr(from, 2);
  int value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size()) return false;
  version = value;
  return true;
}

bool DeviceManager::IsPackageInstalled(std::string_view /*packageName*/) { return false; }

// "en_US.UTF-8" gives "US" and "de_at@euro" gives "AT"; a locale without a territory, such as "C",
// gives an empty text. Letters are raised by ASCII arithmetic, so the result does not depend on
// the process locale.
std::string DeviceManager::RegionOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const size_t end = locale.find_first_of(".@");
  if (end != std::string_view::npos) locale = locale.substr(0, end);
  const size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) return "";
  std::string region(locale.substr(underscore + 1));
  std::transform(region.begin(), region.end(), region.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  return region;
}

std::string DeviceManager::GetCountryName() {
  DeviceManager* self = Instance();
  if (!self || !self->countryFromRegion) return "";
  const char* locale = std::getenv("LC_ALL");
  // LC_ALL overrides LANG, as is usual for locales, and an empty LC_ALL counts as unset.
  if (!locale || !*locale) locale = std::getenv("LANG");
  if (!locale) return "";
  const std::string region = RegionOfLocale(locale);
  return region.empty() ? std::string() : self->countryFromRegion(region);
}

// Several regions can share a country name, so repeats are dropped; the names keep the order of
// their first appearance.
std::vector<std::string> DeviceManager::GetCountryList() {
  std::vector<std::string> list;
  DeviceManager* self = Instance();
  if (!self) return list;
  for (const std::string& name : self->regionCountryNames)
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
  return list;
}

}  // namespace standard
