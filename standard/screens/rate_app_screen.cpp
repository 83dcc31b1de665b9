/*
 * Asks the user for a star rating and picks the next step from it. A star click lights the stars
 * up to it and enables Submit; submitting counts the lit stars and hands the number to the screen
 * through SubmitAction. The screen then offers the e-mail box for a low rating or opens the
 * product page for a high one. RateAppScreen's Awake sets the box's CloseAction and SubmitAction,
 * so closing the box also switches the screen off.
 */
#include "standard/screens/rate_app_screen.h"

#include "engine/application.h"
#include "engine/url.h"
#include "standard/managers/access_manager.h"
#include "standard/managers/publish_manager.h"

namespace standard {

namespace {

void SetActive(engine::Component* c, bool value) {
  if (c) c->gameObject()->SetActive(value);
}

}  // namespace

// ---------------------------------------------------------------- RateStar

void RateStar::Awake() { image = engine::Ref<engine::Image>(GetComponent<engine::Image>()); }

void RateStar::Rate(bool value) {
  // The border marks an unrated star, so it is shown exactly when the star is not lit.
  if (border) border->SetActive(!value);
  if (image) image->color = value ? rateColor : normalColor;
  rate = value;
}

// ---------------------------------------------------------------- RateAppBox

void RateAppBox::Awake() {
  for (size_t i = 0; i < rateStarButtons.size(); ++i) {
    engine::Button* button = rateStarButtons[i].get();
    if (!button) continue;
    // The lambda captures a Ref instead of the bare pointer, so it can test that the box still
    // exists before using it.
    engine::Ref<RateAppBox> self(this);
    // Stars are numbered from 1 because 0 means no rating: the button at index 2 passes 3, which
    // lights the stars at 0, 1 and 2.
    int clicked = static_cast<int>(i) + 1;
    button->onClick.push_back(engine::Callback::Lambda(engine::Ref<engine::Object>(this),
                                                       [self, clicked](engine::Var, engine::Var) {
                                                         if (self) self->OnClickStar(clicked);
                                                       }));
  }
  WireClick(notNowButton.get(), engine::Callback::Of(this, &RateAppBox::funcNotNow));
  WireClick(submitButton.get(), engine::Callback::Of(this, &RateAppBox::funcSubmit));
}

void RateAppBox::Show(std::function<void()> notNowAction) {
  NotNowAction = std::move(notNowAction);
  gameObject()->SetActive(true);
  // Clears the stars of an earlier showing and disables Submit until a star is clicked.
  OnClickStar(0);
}

void RateAppBox::OnClickStar(int clickedNum) {
  SetSubmitButtonActive(clickedNum != 0);
  for (size_t i = 0; i < rateStars.size(); ++i)
    if (RateStar* star = rateStars[i].get()) star->Rate(static_cast<int>(i) < clickedNum);
}

void RateAppBox::SetSubmitButtonActive(bool value) {
  if (submitButton) submitButton->interactable = value;
  if (submitText) submitText->color.a = value ? 1.0f : 0.33f;
}

void RateAppBox::Close() {
  gameObject()->SetActive(false);
  if (CloseAction) CloseAction();
}

void RateAppBox::OnClickNotNowButton() {
  // Runs while the box is still active; Close then switches it off and calls CloseAction.
  if (NotNowAction) NotNowAction();
  Close();
}

void RateAppBox::OnClickSubmitButton() {
  // Recorded on every submit, whatever the number of stars.
  AccessManager::SetRateApp(true);
  int count = 0;
  // OnClickStar lights a run from the first star on, so the first unlit or missing star ends the
  // count: a click on the fourth of five gives 4.
  for (const auto& star : rateStars) {
    if (!star || !star->rate) break;
    ++count;
  }
  if (SubmitAction) SubmitAction(count);
}

void RateAppBox::funcNotNow(engine::Var, engine::Var) { OnClickNotNowButton(); }
void RateAppBox::funcSubmit(engine::Var, engine::Var) { OnClickSubmitButton(); }

// ---------------------------------------------------------------- RateAppScreen

void RateAppScreen::Awake() {
  if (RateAppBox* box = rateAppBox.get()) {
    engine::Ref<RateAppScreen> self(this);
    box->CloseAction = [self] {
      if (self) self->gameObject()->SetActive(false);
    };
    box->SubmitAction = [self](int starNum) {
      if (self) self->OnClickSubmitButton(starNum);
    };
  }
  WireClick(yesButton.get(), engine::Callback::Of(this, &RateAppScreen::funcYes));
  WireClick(noButton.get(), engine::Callback::Of(this, &RateAppScreen::funcNo));
}

void RateAppScreen::Show(std::function<void()> notNowAction) {
  gameObject()->SetActive(true);
  if (rateAppBox) rateAppBox->Show(std::move(notNowAction));
  if (sendEmailBox) sendEmailBox->SetActive(false);
}

// Closing the box this way switches the screen off through CloseAction but does not call
// NotNowAction.
void RateAppScreen::OnClickBackButton() {
  if (rateAppBox && rateAppBox->gameObject()->ActiveInHierarchy())
    rateAppBox->Close();
  else if (sendEmailBox && sendEmailBox->ActiveInHierarchy())
    OnClickNoButton();
}

void RateAppScreen::OnClickSubmitButton(int starNum) {
  // Without a star nothing changes and the box stays open.
  if (starNum == 0) return;
  SetActive(rateAppBox.get(), false);
  // One to three stars keep the screen on and swap the rating box for the e-mail box; four or more
  // open the product page and end the screen.
  if (starNum <= 3) {
    if (sendEmailBox) sendEmailBox->SetActive(true);
  } else {
    PublishManager::OpenProductPage();
    gameObject()->SetActive(false);
  }
}

std::string RateAppScreen::EscapeURL(std::string_view url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The bytes are read as unsigned: a UTF-8 byte of 0x80 or above could be negative as plain char,
  // and the shift below would then index outside kHex.
  for (unsigned char c : url) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += "%20";  // the form escape's "+", turned into %20 for mail programs
    } else {
      // High half first, then the low half: "&" is 0x26 and becomes "%26", a line break is 0x0A
      // and becomes "%0A".
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

void RateAppScreen::OnClickYesButton() {
  mailSubject = engine::Application::ProductName() + " Issue";
  std::string raw = "Device Model : " + engine::Application::DeviceModel() + "\n\n" +
                    "Device OS : " + engine::Application::OperatingSystem() + "\n\n" + "______" + "\n\n" +
                    "Tell us what you didn't like : " + "\n\n";
  // mailBody is stored already escaped, while mailSubject stays plain until the address is built.
  // Escaping mailBody a second time would turn each "%" into "%25".
  mailBody = EscapeURL(raw);
  // The subject is escaped too: a product name holding "&" or "#" would
  // otherwise cut the body off the address.
  engine::OpenURL("mailto:" + mailAddress + "?subject=" + EscapeURL(mailSubject) + "&body=" + mailBody);
  gameObject()->SetActive(false);
}

void RateAppScreen::OnClickNoButton() { gameObject()->SetActive(false); }

void RateAppScreen::funcYes(engine::Var, engine::Var) { OnClickYesButton(); }
void RateAppScreen::funcNo(engine::Var, engine::Var) { OnClickNoButton(); }

}  // namespace standard
