/*
 * Serves the shared overlay canvas through static calls on the claimed instance. Awake fetches the
 * canvas parts and switches the logo and preload objects on, and Start switches the preload
 * objects off. The screen calls hand texts and callbacks to the screen components. The position
 * conversions place one shared probe element in one space and read it back in another, so each
 * successful conversion leaves the probe moved.
 */
#include "standard/managers/common_ui.h"

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "standard/managers/device_manager.h"
#include "standard/managers/publish_manager.h"
#include "standard/managers/single_instance.h"

namespace standard {

void CommonUI::Awake() {
  if (!ClaimSingleInstance(instance_, this)) return;
  canvas = engine::Ref<engine::Canvas>(GetComponent<engine::Canvas>());
  canvasScaler = engine::Ref<engine::CanvasScaler>(GetComponent<engine::CanvasScaler>());
  rectTrans = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
  if (logoScreen) logoScreen->gameObject()->SetActive(true);
  for (auto& go : preloadObjects)
    if (go) go->SetActive(true);
  if (blind) blind->SetActive(false);
}

void CommonUI::Start() {
  for (auto& go : preloadObjects)
    if (go) go->SetActive(false);
}

engine::CanvasScaler* CommonUI::CanvasScaler() { return instance_ ? instance_->canvasScaler.get() : nullptr; }

// A reference width of 720 on a 1080 by 2160 screen gives 720 * 2160 / 1080 = 1440. Without a
// scaler, or while the screen width is 0, the result is 0, which also avoids the division.
float CommonUI::CanvasHeight() {
  engine::CanvasScaler* scaler = CanvasScaler();
  int width = engine::Screen::Width();
  if (!scaler || width == 0) return 0;
  return scaler->referenceResolution.x * static_cast<float>(engine::Screen::Height()) / static_cast<float>(width);
}

glm::vec2 CommonUI::Size() {
  return instance_ && instance_->rectTrans ? instance_->rectTrans->sizeDelta : glm::vec2(0.0f);
}

glm::vec2 CommonUI::RectSize() {
  return instance_ && instance_->rectTrans ? instance_->rectTrans->GetRect().Size() : glm::vec2(0.0f);
}

void CommonUI::ShowBlind() {
  if (instance_ && instance_->blind) instance_->blind->SetActive(true);
}
void CommonUI::HideBlind() {
  if (instance_ && instance_->blind) instance_->blind->SetActive(false);
}

void CommonUI::ShowCautionScreen(std::string head, std::string body) {
  if (!instance_ || !instance_->cautionScreen) return;
  instance_->cautionScreen->Show(std::move(head), std::move(body), {}, {}, false);
}

void CommonUI::ShowInternetCautionScreen() {
  if (!instance_ || !instance_->internetCautionScreen) return;
  instance_->internetCautionScreen->Show(std::nullopt, std::nullopt, {}, {}, false);
}

void CommonUI::ShowAdCautionScreen() {
  if (!DeviceManager::InternetEnabled()) return;
  ShowCautionScreen(adCautionHead, adCautionBody);
}

void CommonUI::ShowForceUpdateScreen() {
  if (!instance_ || !instance_->cautionScreen) return;
  instance_->cautionScreen->Show(forceUpdateHead, forceUpdateBody, &CommonUI::OnClickForceUpdateOkButton, {}, false);
}

// Puts the update screen up again after opening the product page, so a user who returns without
// updating meets the same demand.
void CommonUI::OnClickForceUpdateOkButton() {
  PublishManager::OpenProductPage();
  ShowForceUpdateScreen();
}

void CommonUI::ShowRateAppScreen(std::function<void()> notNowAction) {
  if (instance_ && instance_->rateAppScreen) instance_->rateAppScreen->Show(std::move(notNowAction));
}

void CommonUI::ShowExitScreen() {
  if (!instance_ || !instance_->exitScreen) return;
  std::string head = exitHead;
  // Relies on exitHead containing "{0}", whose length is the 3 here. Without the marker, find
  // returns npos and replace throws. A product named "Foo" gives "Quit Foo?".
  head.replace(head.find("{0}"), 3, engine::Application::ProductName());
  instance_->exitScreen->Show(head, exitBody, &CommonUI::OnClickExitOkButton, {}, true);
}

void CommonUI::OnClickExitOkButton() {
  if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->RequestQuit();
}

bool CommonUI::OnClickBackButton() {
  // Open means active in the hierarchy, so a screen under an inactive parent counts as closed. One
  // press deals with one screen: with both caution screens open, the first press goes to the
  // internet one and leaves the other for the next.
  auto open = [](engine::Component* c) { return c && c->gameObject()->ActiveInHierarchy(); };
  if (open(internetCautionScreen.get())) {
    internetCautionScreen->OnClickOkButton();
    return true;
  }
  // This screen also carries the force-update text, so there the back button acts as a press on
  // OK.
  if (open(cautionScreen.get())) {
    cautionScreen->OnClickOkButton();
    return true;
  }
  if (open(rateAppScreen.get())) {
    rateAppScreen->OnClickBackButton();
    return true;
  }
  return false;
}

glm::vec2 CommonUI::WorldToCanvasPos(glm::vec3 worldPos) {
  // The main camera is looked up on first use and kept in a static reference, then looked up again
  // whenever that reference is empty.
  if (!mainCamera_) mainCamera_ = engine::Ref<engine::Camera>(engine::Camera::Main());
  engine::RectTransform* probe = instance_ ? instance_->canvasPosReference.get() : nullptr;
  if (!mainCamera_ || !probe) return {0, 0};
  probe->SetPosition(mainCamera_->WorldToScreenPoint(worldPos));
  return probe->anchoredPosition;
}

glm::vec2 CommonUI::GetCanvasPosByScreenPos(glm::vec3 screenPos) {
  CommonUI* ui = instance_.get();
  engine::RectTransform* probe = ui ? ui->canvasPosReference.get() : nullptr;
  if (!probe) return {0, 0};
  glm::vec3 point = screenPos;
  // In camera space the canvas lies planeDistance in front of its camera, so the screen point is
  // projected to that depth and the caller's z is dropped. Without a canvas camera the screen
  // point is used as it is.
  if (ui->useCameraSpace && ui->canvas) {
    engine::Camera* camera = ui->canvas->worldCamera.get();
    if (camera) point = camera->ScreenToWorldPoint({screenPos.x, screenPos.y, ui->canvas->planeDistance});
  }
  probe->SetPosition(point);
  return probe->anchoredPosition;
}

// Works the probe the other way round from the canvas conversions: the anchored position is
// written and the resulting position read.
glm::vec3 CommonUI::CanvasToWorldPos(glm::vec2 canvasPos) {
  engine::RectTransform* probe = instance_ ? instance_->canvasPosReference.get() : nullptr;
  if (!probe) return glm::vec3(0.0f);
  probe->anchoredPosition = canvasPos;
  return probe->Position();
}

glm::vec3 CommonUI::GetScreenPosByCanvasPos(glm::vec2 canvasPos) { return CanvasToWorldPos(canvasPos); }

glm::vec2 CommonUI::GetStandardCanvasPos(engine::RectTransform* target) {
  CommonUI* ui = instance_.get();
  engine::RectTransform* probe = ui ? ui->canvasPosReference.get() : nullptr;
  if (!probe || !target) return {0, 0};
  // The probe moves under the target's own canvas, so the anchored position read below is
  // expressed in that canvas's terms. If no canvas is found, it stays under its home parent.
  if (engine::Canvas* owner = engine::Canvas::Of(target->gameObject())) probe->SetParent(owner->transform(), true);
  probe->SetPosition(target->Position());
  // Must be read before the probe goes back, since an anchored position is relative to the current
  // parent.
  glm::vec2 result = probe->anchoredPosition;
  // The other conversions expect the probe under this canvas's rectangle; left where it is, it
  // would make them answer in the other canvas's terms.
  probe->SetParent(ui->rectTrans.get(), true);
  return result;
}

}  // namespace standard
