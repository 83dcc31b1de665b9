#pragma once
// The ad facade: a game shows an interstitial, a rewarded ad or a banner
// through static calls with callbacks; a concrete subclass per ad network
// answers whether an ad is loaded, shows it and raises the static close and
// reward flags, which the facade watches once a frame. Without an ad manager
// the interstitial and rewarded calls run their close callback at once and
// the banner calls do nothing.
//
// DesktopAdManager is the ad manager where no ad network exists (a desktop):
// it never has an ad loaded, and an ad it is asked to show closes at once
// without a reward.
#include <functional>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace standard {

class AdManager : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  // ---- authored ----
  bool showFlow = false;  // log the facade's steps

  static AdManager* Instance() { return instance_.get(); }

  static bool CloseInterstitialAd() { return closeInterstitialAd_; }
  static void SetCloseInterstitialAd(bool value) { closeInterstitialAd_ = value; }
  static bool FinishRewardedAd() { return finishRewardedAd_; }
  static void SetFinishRewardedAd(bool value) { finishRewardedAd_ = value; }
  static bool CloseRewardedAd() { return closeRewardedAd_; }
  static void SetCloseRewardedAd(bool value) { closeRewardedAd_ = value; }

  // `closeAction` runs when the ad has closed, or at once when none can be
  // shown. Checks of earlier shows keep running.
  static void ShowInterstitialAd(Action closeAction);
  // `closeAction` runs when the ad has closed, then `finishAction` when the
  // reward was earned; when none can be shown only `closeAction` runs, at
  // once. A pending check of an earlier show is dropped with its callbacks.
  static void ShowRewardedAd(Action finishAction, Action closeAction);
  // Shows a banner as soon as one is loaded (one show per call).
  static void ShowBannerAd();
  static void HideBannerAd();
  // Asks the network for a banner.
  static void LoadBannerAd();
  static void PrintLog(std::string_view message);

 protected:
  void Awake() override;
  virtual bool IsInterstitialAdLoaded() = 0;
  virtual void ShowInterstitialAdDetail() = 0;
  virtual bool IsRewardedAdLoaded() = 0;
  virtual void ShowRewardedAdDetail() = 0;
  virtual void LoadBannerAdDetail() = 0;
  virtual bool IsBannerAdLoaded() = 0;
  virtual void ShowBannerAdDetail() = 0;
  virtual void HideBannerAdDetail() = 0;

 private:
  static engine::Routine CheckInterstitialAdFinishRoutine(Action closeAction);
  static engine::Routine CheckRewardedAdCloseRoutine(Action closeAction, Action finishAction);
  static engine::Routine ShowBannerAdRoutine();

  static inline engine::Ref<AdManager> instance_;
  static inline bool closeInterstitialAd_ = false;
  static inline bool finishRewardedAd_ = false;
  static inline bool closeRewardedAd_ = false;
  static inline engine::Coroutine checkRewardedAdCloseRoutine_;
};

class DesktopAdManager : public AdManager {
  ENGINE_COMPONENT(DesktopAdManager)
 protected:
  bool IsInterstitialAdLoaded() override { return false; }
  void ShowInterstitialAdDetail() override { SetCloseInterstitialAd(true); }
  bool IsRewardedAdLoaded() override { return false; }
  void ShowRewardedAdDetail() override { SetCloseRewardedAd(true); }
  void LoadBannerAdDetail() override {}
  bool IsBannerAdLoaded() override { return false; }
  void ShowBannerAdDetail() override {}
  void HideBannerAdDetail() override {}
};

}  // namespace standard
