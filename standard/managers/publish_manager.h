#pragma once
// The game's publishing facts: release date, the house-ad server's folders,
// and openers for the game's store page, the maker's developer page, its
// social pages and its privacy policy. The social and policy openers need a
// network and show the internet caution without one.
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "standard/managers/access_manager.h"

namespace standard {

class PublishManager : public engine::Behaviour {
  ENGINE_COMPONENT(PublishManager)
 public:
  static constexpr const char* AndroidDeveloperStore = "https://play.google.com/store/apps/developer?id=Quorvel";
  static constexpr const char* IosDeveloperStore = "https://apps.apple.com/developer/quorvel/id0000000000";
  static constexpr const char* FacebookPage = "https://www.facebook.com/quorvel";
  static constexpr const char* InstagramPage = "https://www.instagram.com/quorvel";
  static constexpr const char* TwitterPage = "https://twitter.com/quorvel";
  static constexpr const char* PolicyPage = "https://quorvel.example/privacy-policy";
  static constexpr const char* AndroidStorePrefix = "https://play.google.com/store/apps/details?id=";
  static constexpr const char* IosStorePrefix = "https://apps.apple.com/app/";

  // ---- authored ----
  int releaseYear = 2000;
  int releaseMonth = 1;
  int releaseDay = 1;
  int releaseHour = 0;
  std::string domain = "https://quorvel.example";  // no trailing "/"
  std::string controllerFolder;
  std::string gameFolder;
  std::string androidProductPage;
  std::string iosProductPage;

  // Built from the release fields when the manager wakes (local time).
  AccessManager::TimePoint releaseDate{};

  static PublishManager* Instance() { return instance_.get(); }
  // Empty texts and the epoch when no manager exists.
  static std::string Domain();
  static std::string ControllerFolder();
  static std::string GameFolder();
  static AccessManager::TimePoint ReleaseDate();

  static void OpenProductPage();
  static void OpenDeveloperStore();
  // True when the page was opened; without a network, shows the internet
  // caution and returns false.
  static bool OpenFacebookPage();
  static bool OpenInstagramPage();
  static bool OpenTwitterPage();
  static void OpenPolicyPage();

 protected:
  void Awake() override;

 private:
  static bool OpenIfReachable(const char* page);
  static inline engine::Ref<PublishManager> instance_;
};

}  // namespace standard
