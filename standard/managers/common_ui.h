#pragma once
// The shared overlay canvas: the common screens (logo, caution, internet
// caution, rate-app, exit) shown through static calls with fixed texts, a
// blind, objects switched on only from wake to the first frame, the back
// button for the common screens, and conversions between world, screen and
// canvas positions through a probe element.
//
// The static operations act on the instance and do nothing without one.
#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/ui.h"
#include "standard/screens/caution_screen.h"
#include "standard/screens/logo_screen.h"
#include "standard/screens/rate_app_screen.h"

namespace standard {

class CommonUI : public engine::Behaviour {
  ENGINE_COMPONENT(CommonUI)
 public:
  static constexpr const char* adCautionHead = "Is there no advertising?";
  static constexpr const char* adCautionBody = "Sorry, Ad inventory is missing";
  static constexpr const char* forceUpdateHead = "New version available";
  static constexpr const char* forceUpdateBody = "Please, update app to new version";
  static constexpr const char* exitHead = "Quit {0}?";  // {0}: the product name
  static constexpr const char* exitBody = "Would you like to quit the game?";

  // ---- authored ----
  engine::Ref<engine::RectTransform> canvasPosReference;  // the probe; its home parent is this rect
  engine::Ref<engine::GameObject> blind;
  engine::Ref<LogoScreen> logoScreen;
  std::vector<engine::Ref<engine::GameObject>> preloadObjects;
  engine::Ref<CautionScreen> cautionScreen;
  engine::Ref<CautionScreen> internetCautionScreen;
  engine::Ref<CautionScreen> exitScreen;
  engine::Ref<RateAppScreen> rateAppScreen;
  bool useCameraSpace = false;

  // ---- fetched when it wakes ----
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::CanvasScaler> canvasScaler;
  engine::Ref<engine::RectTransform> rectTrans;

  static CommonUI* Instance() { return instance_.get(); }
  static engine::CanvasScaler* CanvasScaler();
  // Reference width × screen height ÷ screen width.
  static float CanvasHeight();
  static glm::vec2 Size();      // size delta of the canvas rect
  static glm::vec2 RectSize();  // size of the canvas rect

  static void ShowBlind();
  static void HideBlind();
  static void ShowCautionScreen(std::string head, std::string body);
  static void ShowInternetCautionScreen();
  static void ShowAdCautionScreen();  // only with a network
  static void ShowForceUpdateScreen();
  static void ShowRateAppScreen(std::function<void()> notNowAction);
  static void ShowExitScreen();

  // Closes the topmost open common screen (internet caution, caution,
  // rate-app, in that order); false when none was open.
  bool OnClickBackButton();

  static glm::vec2 WorldToCanvasPos(glm::vec3 worldPos);
  static glm::vec3 CanvasToWorldPos(glm::vec2 canvasPos);
  static glm::vec3 GetScreenPosByCanvasPos(glm::vec2 canvasPos);
  static glm::vec2 GetCanvasPosByScreenPos(glm::vec3 screenPos);
  static glm::vec2 GetStandardCanvasPos(engine::RectTransform* rectTrans);

 protected:
  void Awake() override;
  void Start() override;

 private:
  static void OnClickForceUpdateOkButton();
  static void OnClickExitOkButton();
  static inline engine::Ref<CommonUI> instance_;
  static inline engine::Ref<engine::Camera> mainCamera_;
};

}  // namespace standard
