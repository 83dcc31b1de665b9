#pragma once
// The rate-this-app flow: a box with a row of stars and a submit button.
// Four or five stars open the game's store page; fewer offer a feedback
// mail. Any submit records that the user rated.
#include <functional>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/ui.h"
#include "engine/var.h"
#include "standard/screens/base_screen.h"

namespace standard {

class RateStar : public engine::Behaviour {
  ENGINE_COMPONENT(RateStar)
 public:
  engine::Color normalColor = engine::Color::White();
  engine::Color rateColor = engine::Color::White();
  engine::Ref<engine::GameObject> border;  // shown around an unrated star
  engine::Ref<engine::Image> image;        // the star's own image, taken when it wakes
  bool rate = false;

  // Lit: border hidden, rate colour. Unlit: border shown, normal colour.
  void Rate(bool value);

 protected:
  void Awake() override;
  void Start() override { Rate(false); }
};

class RateAppBox : public engine::Behaviour {
  ENGINE_COMPONENT(RateAppBox)
 public:
  engine::Ref<engine::Button> notNowButton;
  engine::Ref<engine::Button> submitButton;
  engine::Ref<engine::Text> submitText;
  std::vector<engine::Ref<RateStar>> rateStars;
  std::vector<engine::Ref<engine::Button>> rateStarButtons;

  std::function<void(int)> SubmitAction;  // gets the number of stars
  std::function<void()> CloseAction;
  std::function<void()> NotNowAction;     // given by Show

  void Show(std::function<void()> notNowAction);
  // Enables submit exactly when `clickedNum` is not 0; lights the first
  // `clickedNum` stars.
  void OnClickStar(int clickedNum);
  // Interactable flag, and the label's alpha: 1 enabled, 0.33 disabled.
  void SetSubmitButtonActive(bool value);
  void Close();
  void OnClickNotNowButton();
  // Records the rating, then reports the count of leading lit stars.
  void OnClickSubmitButton();
  void OnClickBackButton() { Close(); }

 protected:
  void Awake() override;
  void Start() override { SetSubmitButtonActive(false); }

 private:
  void funcNotNow(engine::Var wParam, engine::Var lParam);
  void funcSubmit(engine::Var wParam, engine::Var lParam);
};

class RateAppScreen : public engine::Behaviour {
  ENGINE_COMPONENT(RateAppScreen)
 public:
  engine::Ref<RateAppBox> rateAppBox;
  engine::Ref<engine::GameObject> sendEmailBox;
  engine::Ref<engine::Button> yesButton;
  engine::Ref<engine::Button> noButton;
  std::string mailAddress = "support@quorvel.example";
  std::string mailSubject;
  std::string mailBody;

  void Show(std::function<void()> notNowAction);
  void OnClickBackButton();
  void OnClickSubmitButton(int starNum);
  // Opens a feedback mail to `mailAddress`, then closes the screen.
  void OnClickYesButton();
  void OnClickNoButton();


 protected:
  void Awake() override;

 private:
  // Web-form escaping (UTF-8 bytes; letters, digits and "-_.~" stay, a
  // space becomes "+", the rest "%XX"), then every "+" becomes "%20".
  static std::string EscapeURL(std::string_view url);
  void funcYes(engine::Var wParam, engine::Var lParam);
  void funcNo(engine::Var wParam, engine::Var lParam);
};

}  // namespace standard
