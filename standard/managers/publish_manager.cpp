/*
 * Serves authored release and address data through static calls and opens web pages. Awake claims
 * the shared instance and turns the release fields into a date; the getters read that instance and
 * fall back to empty values without one. The social and policy openers go through OpenIfReachable,
 * while the two store openers call OpenURL directly.
 */
#include "standard/managers/publish_manager.h"

#include <cstdio>

#include "engine/url.h"
#include "standard/managers/common_ui.h"
#include "standard/managers/device_manager.h"
#include "standard/managers/single_instance.h"

namespace standard {

void PublishManager::Awake() {
  if (!ClaimSingleInstance(instance_, this)) return;
  char text[32];
  // Zero-padded text for ParseLocal: 2000, 1, 1 and 0 give "2000-01-01 00:00:00". When parsing
  // yields nothing, the date becomes the epoch.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:00:00", releaseYear, releaseMonth, releaseDay, releaseHour);
  releaseDate = AccessManager::ParseLocal(text).value_or(AccessManager::TimePoint{});
}

std::string PublishManager::Domain() { return instance_ ? instance_->domain : std::string(); }
std::string PublishManager::ControllerFolder() { return instance_ ? instance_->controllerFolder : std::string(); }
std::string PublishManager::GameFolder() { return instance_ ? instance_->gameFolder : std::string(); }
AccessManager::TimePoint PublishManager::ReleaseDate() {
  return instance_ ? instance_->releaseDate : AccessManager::TimePoint{};
}

void PublishManager::OpenProductPage() {
  if (instance_) engine::OpenURL(instance_->androidProductPage);
}

void PublishManager::OpenDeveloperStore() { engine::OpenURL(AndroidDeveloperStore); }

bool PublishManager::OpenIfReachable(const char* page) {
  if (!DeviceManager::InternetEnabled()) {
    CommonUI::ShowInternetCautionScreen();
    return false;
  }
  engine::OpenURL(page);
  // True means the page was handed to OpenURL, not that it loaded.
  return true;
}

bool PublishManager::OpenFacebookPage() { return OpenIfReachable(FacebookPage); }
bool PublishManager::OpenInstagramPage() { return OpenIfReachable(InstagramPage); }
bool PublishManager::OpenTwitterPage() { return OpenIfReachable(TwitterPage); }
void PublishManager::OpenPolicyPage() { OpenIfReachable(PolicyPage); }

}  // namespace standard
