/*
 * Shows the house ad the manager picks and counts its shows and clicks. Awake saves the video's
 * layout and subscribes Init to the end of the catalogue load; Init chooses which parts are
 * visible and calls ShowAd, which gets an entry and starts the routine that waits for the video.
 * Shows and clicks go back into the manager's stored counts, which decide when the next entry
 * takes over.
 */
#include "standard/managers/house_ad_native.h"

#include <climits>

#include "engine/transform.h"
#include "engine/url.h"
#include "standard/extensions/behaviour_extensions.h"
#include "standard/extensions/time_extensions.h"
#include "standard/managers/house_ad_manager.h"

namespace standard {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void HouseAdNative::Awake() {
  // Saved because PlayVideoRoutine takes the video out of its parent and must restore this layout
  // afterwards. One scale value is kept, so x is applied to all axes.
  if (video) {
    engine::Transform* t = video->gameObject()->transform();
    if (auto* rect = video->gameObject()->rectTransform()) initVideoPos_ = rect->anchoredPosition;
    initVideoScale_ = t->LocalScale().x;
  }
  if (button) button->onClick.push_back(engine::Callback::Of(this, &HouseAdNative::funcClick));
  HouseAdManager::AddLoadNativeDataEndAction(this, [self = engine::Ref<HouseAdNative>(this)] {
    if (self) self->Init();
  });
}

void HouseAdNative::Init() {
  // Comes first because an earlier Init may have hidden the object, and ShowAd does nothing while
  // it is inactive.
  gameObject()->SetActive(true);
  SetActive(ad, false);
  SetActive(noAd, false);
  SetActive(loadingImage, false);
  SetActive(commingSoonText, false);
  if (!HouseAdManager::HaveToShowNativeBoost() && !HouseAdManager::HaveToShowNativeNormal()) {
    gameObject()->SetActive(false);
  } else if (!HouseAdManager::LoadedNativeData()) {
    SetActive(loadingImage, true);
  } else {
    SetActive(ad, true);
    ShowAd();
  }
}

void HouseAdNative::ShowAd() {
  if (!gameObject()->ActiveInHierarchy()) return;
  // The stored index has moved since this view last loaded, for instance through another view, so
  // its video and link no longer match.
  if (contentsIndex_ != -1 && contentsIndex_ != HouseAdManager::NativeIndex()) haveToLoad_ = true;
  std::string name, contents;
  contentsIndex_ = HouseAdManager::LoadNativeData(video, image, storeLink_, name, contents, haveToLoad_);
  // An empty name means nothing was reloaded, and the shown title stays.
  if (!name.empty() && gameName) gameName->text = name;
  if (video) {
    video->gameObject()->SetActive(true);
    BehaviourExtensions::SafeStartCoroutine(this, *playVideoRoutine_, PlayVideoRoutine());
  }
  // A count already at the top of the int range stays there.
  const int shows = HouseAdManager::NativeShowNum();
  HouseAdManager::SetNativeShowNum(shows == INT_MAX ? shows : shows + 1);
}

engine::Routine HouseAdNative::PlayVideoRoutine() {
  SetActive(loadingImage, true);
  if (!video) co_return;
  video->gameObject()->transform()->SetParent(nullptr);
  video->Play();
  for (;;) {
    // Tested again after each wait, since the video may be destroyed while the routine is
    // suspended.
    if (!video) co_return;
    if (video->IsPrepared()) {
      SetActive(loadingImage, false);
      engine::GameObject* v = video->gameObject();
      if (ad) v->transform()->SetParent(ad->transform(), false);
      if (auto* rect = v->rectTransform()) rect->anchoredPosition = initVideoPos_;
      v->transform()->SetLocalScale(glm::vec3(initVideoScale_));
      video->playbackSpeed = 1.0f;
      co_return;
    }
    video->Play();
    co_await TimeExtensions::WaitForSecondsRealtime(0.2f);
  }
}

void HouseAdNative::OnClickButton() {
  if (noAd && noAd->ActiveInHierarchy()) return;
  // Raises the show limit that LoadNativeData applies to this entry.
  HouseAdManager::SetNativeClicked(true);
  engine::OpenURL(storeLink_);
}

}  // namespace standard
