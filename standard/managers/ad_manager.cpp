/*
 * Runs ad shows by polling: a show clears the static flags, asks the concrete manager to display
 * the ad, and starts a routine that runs the callbacks once the close flag is up. The flags are
 * shared by successive shows, while the routines run on the current instance. Banners wait for
 * loading instead of closing and take no callback.
 */
#include "standard/managers/ad_manager.h"

#include "engine/log.h"
#include "standard/extensions/behaviour_extensions.h"
#include "standard/extensions/time_extensions.h"
#include "standard/managers/single_instance.h"

namespace standard {

void AdManager::Awake() { ClaimSingleInstance(instance_, this); }

void AdManager::PrintLog(std::string_view message) {
  if (AdManager* m = Instance(); m && m->showFlow) engine::Log::Info(message);
}

void AdManager::ShowInterstitialAd(Action closeAction) {
  PrintLog("ShowInterstitialAd A");
  AdManager* m = Instance();
  if (m && m->IsInterstitialAdLoaded()) {
    PrintLog("ShowInterstitialAd B");
    // Cleared before the show call because an implementation may raise the flag inside it, as
    // DesktopAdManager's does. Clearing it afterwards would erase that signal and leave the
    // routine waiting.
    closeInterstitialAd_ = false;
    m->ShowInterstitialAdDetail();
    m->StartCoroutine(CheckInterstitialAdFinishRoutine(std::move(closeAction)));
  } else if (closeAction) {
    closeAction();
  }
}

// The callback is taken by value so that it lives in the coroutine's own frame; a reference could
// dangle once the caller has returned.
engine::Routine AdManager::CheckInterstitialAdFinishRoutine(Action closeAction) {
  while (!closeInterstitialAd_) co_await engine::WaitForNextFrame{};
  PrintLog("CheckInterstitialAdFinishRoutine");
  if (closeAction) closeAction();
}

void AdManager::ShowRewardedAd(Action finishAction, Action closeAction) {
  PrintLog("ShowRewardedAd A");
  AdManager* m = Instance();
  if (m && m->IsRewardedAdLoaded()) {
    PrintLog("ShowRewardedAd B");
    closeRewardedAd_ = false;
    finishRewardedAd_ = false;
    m->ShowRewardedAdDetail();
    // The routine takes the close callback first, the reverse of ShowRewardedAd. Both have the
    // same type, so the compiler would not notice a swap.
    BehaviourExtensions::SafeStartCoroutine(m, checkRewardedAdCloseRoutine_,
                                            CheckRewardedAdCloseRoutine(std::move(closeAction), std::move(finishAction)));
  } else if (closeAction) {
    closeAction();
  }
}

engine::Routine AdManager::CheckRewardedAdCloseRoutine(Action closeAction, Action finishAction) {
  while (!closeRewardedAd_) co_await engine::WaitForNextFrame{};
  PrintLog("CheckRewardedAdCloseRoutine A");
  if (closeAction) closeAction();
  // Read only after the close flag is up, so a network must raise the reward flag no later than
  // the close flag.
  if (finishRewardedAd_) {
    PrintLog("CheckRewardedAdCloseRoutine B");
    if (finishAction) finishAction();
  }
}

void AdManager::ShowBannerAd() {
  AdManager* m = Instance();
  if (!m) return;
  PrintLog("ShowBannerAd");
  m->StartCoroutine(ShowBannerAdRoutine());
}

// Looks the instance up again after each one-second wait, because the manager may be gone by then;
// in that case the loop ends and nothing is shown.
engine::Routine AdManager::ShowBannerAdRoutine() {
  while (Instance() && !Instance()->IsBannerAdLoaded()) co_await TimeExtensions::WaitForSeconds(1.0f);
  PrintLog("ShowBannerAdRoutine");
  if (AdManager* m = Instance()) m->ShowBannerAdDetail();
}

void AdManager::HideBannerAd() {
  if (AdManager* m = Instance()) m->HideBannerAdDetail();
}

void AdManager::LoadBannerAd() {
  if (AdManager* m = Instance()) m->LoadBannerAdDetail();
}

}  // namespace standard
