/*
 * Builds a whole common UI in code, so tests need no stored scene. BuildShell makes the root,
 * hangs the canvas object below it, gets the caution boxes and the rate screen from the smaller
 * builders, wires them into CommonUI and switches the root on as its last step. The returned
 * structs hold plain pointers for tests to look at and free nothing. Click lets a test press one
 * of the buttons without a pointer.
 */
#pragma once
// An authored-like shell tree: the shell object with the common UI below it
// holding a logo, three caution boxes, the rate-app screen, a blind, a
// probe and preload objects. Built inactive, then switched on, so every
// field is set before anything wakes.
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui.h"
#include "standard/managers/common_ui.h"
#include "standard/managers/game_manager.h"
#include "standard/screens/caution_screen.h"
#include "standard/screens/logo_screen.h"
#include "standard/screens/rate_app_screen.h"

namespace standard_test {

// The last argument of Create asks for a UI object, one with a RectTransform. The Button is
// returned because callers can get back to its object through gameObject().
inline engine::Button* MakeButton(const std::string& name, engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create(name, parent, true);
  go->AddComponent<engine::Image>();
  return go->AddComponent<engine::Button>();
}

inline engine::Text* MakeText(const std::string& name, engine::Transform* parent) {
  return engine::GameObject::Create(name, parent, true)->AddComponent<engine::Text>();
}

// Calls the button's handler directly with default event data, so neither an event system nor a
// pointer position over the button is needed.
inline void Click(engine::Button* button) {
  engine::PointerEventData e;
  button->OnPointerClick(e);
}

// The box has its own switch apart from the root's. It stays off when BuildShell activates the
// root, so a test can tell whether a Show call opened it.
inline standard::CautionScreen* MakeCaution(const std::string& name, engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create(name, parent, true);
  go->SetActive(false);  // wakes with its fields set, when first shown
  auto* c = go->AddComponent<standard::CautionScreen>();
  c->head = MakeText("Head", go->transform());
  c->body = MakeText("Body", go->transform());
  c->okButton = MakeButton("Ok", go->transform());
  c->noButton = MakeButton("No", go->transform());
  return c;
}

// stars[i] and starButtons[i] sit on the same object, so one index serves for pressing a star and
// for looking at it. The pointers are null and the lists empty until MakeRateScreen fills them.
struct RateScreenParts {
  standard::RateAppScreen* screen = nullptr;
  standard::RateAppBox* box = nullptr;
  std::vector<standard::RateStar*> stars;
  std::vector<engine::Button*> starButtons;
};

// Makes two sibling panels below one switched-off screen object, the rating box and the mail box.
// Neither panel is switched off here; which one shows is left to the screen.
inline RateScreenParts MakeRateScreen(engine::Transform* parent) {
  RateScreenParts p;
  engine::GameObject* go = engine::GameObject::Create("RateApp", parent, true);
  go->SetActive(false);
  p.screen = go->AddComponent<standard::RateAppScreen>();
  engine::GameObject* boxGo = engine::GameObject::Create("Box", go->transform(), true);
  p.box = boxGo->AddComponent<standard::RateAppBox>();
  p.box->notNowButton = MakeButton("NotNow", boxGo->transform());
  p.box->submitButton = MakeButton("Submit", boxGo->transform());
  // Reads submitButton back for its transform, so this line has to follow the one that sets it.
  p.box->submitText = MakeText("Label", p.box->submitButton->transform());
  for (int i = 0; i < 5; ++i) {
    // The box's two lists and the two in p are filled in the same pass to keep their indexes in
    // step.
    engine::Button* b = MakeButton("Star" + std::to_string(i), boxGo->transform());
    auto* star = b->gameObject()->AddComponent<standard::RateStar>();
    // The two colours differ, so a rated star can be told from an unrated one.
    star->normalColor = engine::Color{0.5f, 0.5f, 0.5f, 1};
    star->rateColor = engine::Color{1, 0.8f, 0, 1};
    star->border = engine::GameObject::Create("Border", b->transform(), true);
    p.box->rateStars.emplace_back(star);
    p.box->rateStarButtons.emplace_back(b);
    p.stars.push_back(star);
    p.starButtons.push_back(b);
  }
  engine::GameObject* mail = engine::GameObject::Create("Mail", go->transform(), true);
  p.screen->rateAppBox = p.box;
  p.screen->sendEmailBox = mail;
  p.screen->yesButton = MakeButton("Yes", mail->transform());
  p.screen->noButton = MakeButton("No", mail->transform());
  p.screen->mailAddress = "help@quorvel.example";
  return p;
}

// Handles to the parts of one built tree. shell stays null when BuildShell is called without a
// GameManager.
struct ShellScene {
  engine::GameObject* root = nullptr;
  standard::GameManager* shell = nullptr;
  standard::CommonUI* ui = nullptr;
  standard::LogoScreen* logo = nullptr;
  standard::CautionScreen *caution = nullptr, *internet = nullptr, *exit = nullptr;
  RateScreenParts rate;
  engine::GameObject* blind = nullptr;
  engine::GameObject* preload = nullptr;
  engine::RectTransform* probe = nullptr;
};

// `withShell`: put a GameManager on the root above the common UI.
inline ShellScene BuildShell(bool withShell = true, bool activate = true) {
  ShellScene s;
  s.root = engine::GameObject::Create("Shell");
  s.root->SetActive(false);
  if (withShell) s.shell = s.root->AddComponent<standard::GameManager>();
  engine::GameObject* uiGo = engine::GameObject::Create("CommonUI", s.root->transform(), true);
  uiGo->AddComponent<engine::Canvas>();
  uiGo->AddComponent<engine::CanvasScaler>();
  // canvas, canvasScaler and rectTrans are not assigned in this function. CommonUI finds them
  // itself, so the Canvas and CanvasScaler go on the same object first, and tests read those
  // fields after activation.
  s.ui = uiGo->AddComponent<standard::CommonUI>();
  engine::GameObject* logoGo = engine::GameObject::Create("Logo", uiGo->transform(), true);
  s.logo = logoGo->AddComponent<standard::LogoScreen>();
  // Starts off because waking is expected to switch the logo on; the opposite start makes the
  // change visible.
  logoGo->SetActive(false);
  s.caution = MakeCaution("Caution", uiGo->transform());
  s.internet = MakeCaution("InternetCaution", uiGo->transform());
  s.exit = MakeCaution("Exit", uiGo->transform());
  s.rate = MakeRateScreen(uiGo->transform());
  // Left on for the same reason in reverse: waking has to hide it.
  s.blind = engine::GameObject::Create("Blind", uiGo->transform(), true);
  s.preload = engine::GameObject::Create("Preload", uiGo->transform(), true);
  // Off here, on after waking and off again after the first frame.
  s.preload->SetActive(false);
  s.probe = engine::GameObject::Create("Probe", uiGo->transform(), true)->rectTransform();
  s.ui->canvasPosReference = s.probe;
  s.ui->blind = s.blind;
  s.ui->logoScreen = s.logo;
  s.ui->preloadObjects = {engine::Ref<engine::GameObject>(s.preload)};
  s.ui->cautionScreen = s.caution;
  s.ui->internetCautionScreen = s.internet;
  s.ui->exitScreen = s.exit;
  s.ui->rateAppScreen = s.rate.screen;
  // With activate false the caller can still change fields before anything wakes, and must switch
  // the root on itself.
  if (activate) s.root->SetActive(true);
  return s;
}

}  // namespace standard_test
