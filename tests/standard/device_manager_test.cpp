// Device facts: screen measurement and classes, the country from the locale,
// the stored user facts and the single-instance rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "content/rival_setup.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "standard/managers/common_ui.h"
#include "standard/managers/device_manager.h"
#include "tests/standard/common_ui_scene.h"

using standard::DeviceManager;

namespace {

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
 public:
  // A null value removes the variable and any other value sets it, so a test can ask for either
  // state.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string before the change, because setenv and unsetenv may invalidate the
    // pointer that getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // Puts back the earlier value, or removes the variable if there was none. Locals are destroyed
  // in reverse order, so two of these on the same variable unwind correctly.
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  // A copy would restore the variable a second time, at the wrong moment.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass string
  // literals.
  const char* name_;
  // Empty means the variable did not exist, which is different from existing with an empty value.
  std::optional<std::string> old_;
};

// Runs the manager on an engine of its own, with the stored preferences cleared before each test.
// Wake is the way in: it sets the screen, lets content configure the manager and then switches it
// on.
class DeviceManagerTest : public ::testing::Test {
 protected:
  DeviceManagerTest() : engine_(Config()) { engine::PlayerPrefs::DeleteAll(); }
  // Static because it is called in the constructor's initializer list, while engine_ does not
  // exist yet. The ratio test uses it as well.
  static engine::EngineConfig Config() {
    engine::EngineConfig c;
    c.memoryPrefs = true;
    return c;
  }
  // A manager configured by content, woken on a screen of the given size.
  DeviceManager* Wake(int width, int height, float dpi = 160.0f) {
    // The manager measures when it is switched on, so the screen values go in first.
    engine::Screen::State().width = width;
    engine::Screen::State().height = height;
    engine::Screen::State().dpi = dpi;
    engine::GameObject* go = engine::GameObject::Create("Device");
    go->SetActive(false);
    auto* manager = go->AddComponent<DeviceManager>();
    // Has to happen between adding the component and activating its object, so that waking sees
    // the configured values.
    content::ConfigureDeviceManager(*manager);
    go->SetActive(true);
    return manager;
  }
  engine::Engine engine_;
};

TEST_F(DeviceManagerTest, ScreenClassesFollowTheRatio) {
  // The order matches the classes array below, so the loop index can be compared with expected.
  enum Class { Ipad, GalaxyTab, Standard, Galaxy };
  struct Case {
    int width, height;
    Class expected;
  };
  // The ratio is the long side over the short one, whichever way the screen is held. A limit
  // belongs to the class above it: 1.4499 is still Ipad while 1.45 is GalaxyTab. The large sizes
  // hit the limits exactly.
  const Case cases[] = {
      {14499, 10000, Ipad},      // 1.4499
      {14500, 10000, GalaxyTab}, // exactly 1.45
      {17000, 10000, Standard},  // exactly 1.7
      {19000, 10000, Galaxy},    // exactly 1.9
      {1080, 1920, Standard},    // portrait phone, 1.777...
      {2048, 1536, Ipad},        // landscape tablet, 1.333...
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // A fresh engine for each case. On a shared one the second Wake would produce a mere copy,
    // which switches itself off and does not measure.
    engine::Engine e(Config());
    Wake(c.width, c.height);
    const bool classes[] = {DeviceManager::IpadScreen(), DeviceManager::GalaxyTabScreen(),
                            DeviceManager::StandardScreen(), DeviceManager::GalaxyScreen()};
    // Checks all four classes, so exactly one may be true.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(classes[k], k == c.expected) << "class " << k;
  }
}

TEST_F(DeviceManagerTest, WakeMeasuresTheScreenAndFixesTheFrameRate) {
  Wake(1080, 1920, 440.0f);
  EXPECT_FLOAT_EQ(DeviceManager::ScreenRatio(), 1920.0f / 1080.0f);
  EXPECT_EQ(DeviceManager::ScreenWidth(), 1080.0f);
  EXPECT_EQ(DeviceManager::ScreenHeight(), 1920.0f);
  // The diagonal is sqrt(1080² + 1920²) = 2202.9 pixels, and divided by 440 dpi that gives 5.0066.
  EXPECT_NEAR(DeviceManager::DiagonalInches(), 5.0066f, 1e-3f);
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
  EXPECT_TRUE(engine::Screen::State().neverSleep);

  // The one-frame signal that the measurement was taken.
  EXPECT_TRUE(DeviceManager::ResolutionChanged());
  engine_.Step(1 / 60.f);
  EXPECT_FALSE(DeviceManager::ResolutionChanged());

  // The first manager has to go, or the next one would be a second copy and not measure.
  engine::DestroyImmediate(DeviceManager::Instance()->gameObject());
  Wake(1080, 1920, 0.0f);
  // A dpi of 0 yields 0 for both values, not a division by zero.
  EXPECT_EQ(DeviceManager::DiagonalInches(), 0.0f);
  EXPECT_EQ(DeviceManager::ConvertPxToDp(100), 0.0f);
}

// The canvas conversions read the canvas size and the reference resolution
// from the common UI: a 1080 x 2160 screen under a 720 x 1280 reference
// matched on width gives a 720 x 1440 canvas.
TEST_F(DeviceManagerTest, CanvasConversionsMeasureTheCommonUI) {
  Wake(1080, 2160);
  EXPECT_EQ(DeviceManager::ConvertCanvasToScreenX(100), 0.0f) << "no common UI yet";
  EXPECT_EQ(DeviceManager::ScaleCanvasLengthReferenceToDevice(100), 0.0f);
  EXPECT_EQ(DeviceManager::ConvertScreenToCanvas(150), 0.0f);

  standard_test::ShellScene shell = standard_test::BuildShell(false);
  engine::CanvasScaler* scaler = standard::CommonUI::CanvasScaler();
  ASSERT_NE(scaler, nullptr);
  scaler->referenceResolution = {720, 1280};
  scaler->matchWidthOrHeight = 0;
  // The scaler was changed after the build, so the canvas must be laid out again before it is
  // measured.
  shell.ui->canvas->UpdateLayout();
  ASSERT_EQ(standard::CommonUI::RectSize(), glm::vec2(720, 1440));
  // The scale is 1080 / 720 = 1.5 on x and 2160 / 1440 = 1.5 on y, so 100 canvas units are 150
  // pixels.
  EXPECT_FLOAT_EQ(DeviceManager::ConvertCanvasToScreenX(100), 150.0f);
  EXPECT_FLOAT_EQ(DeviceManager::ConvertCanvasToScreenY(100), 150.0f);
  // This one compares canvas heights, the real 1440 against the reference 1280: 100 * 1440 / 1280
  // = 112.5.
  EXPECT_FLOAT_EQ(DeviceManager::ScaleCanvasLengthReferenceToDevice(100), 112.5f);
  EXPECT_FLOAT_EQ(DeviceManager::ConvertScreenToCanvas(150), 100.0f);
}

TEST_F(DeviceManagerTest, CountryComesFromTheLocaleAtEveryWake) {
  // Both variables are fixed so that the machine's own locale cannot affect the result.
  ScopedEnv all("LC_ALL", "");
  ScopedEnv lang("LANG", "en_US.UTF-8");
  // A name left from an earlier run, which waking must overwrite.
  engine::PlayerPrefs::SetString("CountryName", "Old");
  Wake(720, 1280);
  EXPECT_EQ(DeviceManager::CountryName(), "United States");

  {
    // LC_ALL wins over LANG, which still names the United States. The block ends its lifetime, so
    // LANG counts again below.
    ScopedEnv override("LC_ALL", "de_DE@euro");
    EXPECT_EQ(DeviceManager::GetCountryName(), "Germany");
  }
  // A locale without a region gives no country name.
  ScopedEnv unknown("LANG", "C.UTF-8");
  EXPECT_EQ(DeviceManager::GetCountryName(), "");

  struct Case {
    const char* locale;
    const char* region;
  };
  // The region is the part after the underscore, cut at a dot or an @ and put in capitals, so
  // "pt_br" gives BR.
  for (const Case& c : {Case{"en_US.UTF-8", "US"}, Case{"pt_br", "BR"}, Case{"sr_RS@latin", "RS"},
                        Case{"C", ""}, Case{"POSIX", ""}, Case{"", ""}})
    EXPECT_EQ(DeviceManager::RegionOfLocale(c.locale), c.region) << c.locale;
}

// No manager is woken here: these facts are read from the preferences, and the first three checks
// show their defaults.
TEST_F(DeviceManagerTest, StoredUserFacts) {
  EXPECT_TRUE(DeviceManager::UseVibrate());
  EXPECT_EQ(DeviceManager::Name(), "Player");
  EXPECT_EQ(DeviceManager::CountryName(), "");
  DeviceManager::SetUseVibrate(false);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("UseVibrate", -1), 0);
  EXPECT_FALSE(DeviceManager::UseVibrate());
  engine::PlayerPrefs::SetInt("UseVibrate", 2);  // only 1 means on
  EXPECT_FALSE(DeviceManager::UseVibrate());
  DeviceManager::SetUseVibrate(true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("UseVibrate", -1), 1);
}

TEST_F(DeviceManagerTest, PlatformQueries) {
  struct Case {
    const char* description;
    std::optional<int> version;
  };
  // The parser reads up to two characters after the dash. "Linux 6" has none, so it tries "Li",
  // which is no number and fails.
  const Case cases[] = {
      {"Android OS 11 / API-30 (RP1A.200720.012)", 30},
      {"Android OS 9 / API-28", 28},
      {"API-7", 7},           // one character after the dash
      {"Linux 6", std::nullopt},  // no dash: the first two characters
      {"API-", std::nullopt},
      {"API-x1", std::nullopt},
  };
  for (const Case& c : cases) {
    int version = -1;
    EXPECT_EQ(DeviceManager::ParseVersionNum(c.description, version), c.version.has_value()) << c.description;
    // The number is checked on success alone; after a failure just the false result counts.
    if (c.version) {
      EXPECT_EQ(version, *c.version) << c.description;
    }
  }
  int version = -1;
  // Off Android there is no version to report and no package to find, so both queries answer
  // false.
  EXPECT_FALSE(DeviceManager::GetAndroidVersionNum(version));
  EXPECT_FALSE(DeviceManager::IsPackageInstalled("com.example.game"));

  using engine::NetworkReachability;
  const std::pair<NetworkReachability, bool> reachability[] = {
      {NetworkReachability::NotReachable, false},
      {NetworkReachability::ViaCarrierDataNetwork, true},
      {NetworkReachability::ViaLocalAreaNetwork, true},
  };
  for (const auto& [reach, enabled] : reachability) {
    engine::Application::SetInternetReachability(reach);
    EXPECT_EQ(DeviceManager::InternetEnabled(), enabled) << static_cast<int>(reach);
  }
}

TEST_F(DeviceManagerTest, SecondCopySwitchesItsObjectOff) {
  DeviceManager* first = Wake(720, 1280);
  // This screen's ratio is 1.333, an Ipad, while the first one's 1.777 is Standard. The class
  // checked below would change if the second copy measured.
  DeviceManager* second = Wake(2048, 1536);
  EXPECT_EQ(DeviceManager::Instance(), first);
  EXPECT_FALSE(second->gameObject()->ActiveSelf());
  EXPECT_TRUE(first->gameObject()->ActiveSelf());
  EXPECT_TRUE(DeviceManager::StandardScreen()) << "the second copy must not measure";

  // Once the instance is gone a new copy takes its place.
  engine::DestroyImmediate(first->gameObject());
  // Destroying the instance clears the static pointer, which is what lets the third manager take
  // over and measure.
  EXPECT_EQ(DeviceManager::Instance(), nullptr);
  DeviceManager* third = Wake(2048, 1536);
  EXPECT_EQ(DeviceManager::Instance(), third);
  EXPECT_TRUE(DeviceManager::IpadScreen());
}

}  // namespace
