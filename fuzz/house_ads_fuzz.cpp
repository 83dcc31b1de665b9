// The house-ad data file and version file from the server (or the cache):
// any text parses into entries whose store links can be opened safely
// (http or https only), and the version date, when read, is a real date.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/web.h"
#include "fuzz/check.h"
#include "standard/managers/access_manager.h"
#include "standard/managers/data_manager.h"
#include "standard/managers/house_ad_manager.h"
#include "standard/managers/publish_manager.h"

using standard::HouseAdManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 256 * 1024) return -1;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (const auto date = standard::DataManager::GetDateTime(text)) {
    FUZZ_CHECK(date->year >= 1930 && date->year <= 2029);
    FUZZ_CHECK(date->month >= 1 && date->month <= 12);
    FUZZ_CHECK(date->day >= 1 && date->day <= standard::AccessManager::DaysInMonth(date->year, date->month));
    FUZZ_CHECK(date->hour >= 0 && date->hour <= 23);
  }

  engine::EngineConfig config;
  config.memoryPrefs = true;
  engine::Engine e(config);
  // Waking the manager clears the catalogue of the previous input; the
  // engine is never stepped, so nothing is fetched.
  auto* manager = engine::GameObject::Create("HouseAds")->AddComponent<HouseAdManager>();
  manager->isPackageInstalled = [](std::string_view package) { return package.size() % 2 == 1; };
  HouseAdManager::LoadNativeDatas(text);
  for (const auto* list : {&HouseAdManager::NativeBoostDatas(), &HouseAdManager::NativeNormalDatas()})
    for (const standard::HouseAdNativeData& entry : *list) {
      // The file's own link only when it is a web address; else the store
      // page of the package (which the opener refuses when the package
      // name holds control characters).
      const std::string& link = entry.androidStoreLink;
      FUZZ_CHECK(engine::Web::IsFetchableURL(link) ||
                 link == standard::PublishManager::AndroidStorePrefix + entry.androidPackageName);
      std::string scheme = link.substr(0, 8);
      for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      FUZZ_CHECK(scheme.rfind("http://", 0) == 0 || scheme == "https://");
      FUZZ_CHECK(entry.androidPackageName.find('.') != std::string::npos);
      FUZZ_CHECK(entry.installed == (entry.androidPackageName.size() % 2 == 1));
    }
  return 0;
}
