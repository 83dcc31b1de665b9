/*
 * Shows a message box and passes each click on to the callback stored for that button. Awake wires
 * both buttons to the private handlers, the Show overloads store callbacks and activate the
 * object, and a click deactivates it before calling back. The shorter overloads replace only what
 * they are passed, so the rest carries over from an earlier Show.
 */
#include "standard/screens/caution_screen.h"

#include "standard/extensions/rect_transform_extensions.h"

namespace standard {

namespace {

// An empty string still counts as given: the element is switched on with blank text. Only nullopt
// hides it, and then its old text stays in place.
void SetText(engine::Text* element, const std::optional<std::string>& text) {
  if (!element) return;
  element->gameObject()->SetActive(text.has_value());
  if (text) element->text = *text;
}

}  // namespace

void CautionScreen::Awake() {
  WireClick(okButton.get(), engine::Callback::Of(this, &CautionScreen::funcOkButton));
  WireClick(noButton.get(), engine::Callback::Of(this, &CautionScreen::funcNoButton));
}

void CautionScreen::Show(std::optional<std::string> headText, std::optional<std::string> bodyText,
                         Action okCallback, Action noCallback, bool setNoButton) {
  SetText(head.get(), headText);
  SetText(body.get(), bodyText);
  if (noButton) noButton->gameObject()->SetActive(setNoButton);
  okButtonCallback = std::move(okCallback);
  noButtonCallback = std::move(noCallback);
  gameObject()->SetActive(true);
}

void CautionScreen::Show(Action okCallback) {
  okButtonCallback = std::move(okCallback);
  gameObject()->SetActive(true);
}

void CautionScreen::Show(Action okCallback, Action noCallback) {
  okButtonCallback = std::move(okCallback);
  noButtonCallback = std::move(noCallback);
  gameObject()->SetActive(true);
}

void CautionScreen::OnClickOkButton() {
  gameObject()->SetActive(false);
  Action callback = okButtonCallback;  // the callback may store a new one
  if (callback) callback();
}

void CautionScreen::OnClickNoButton() {
  gameObject()->SetActive(false);
  // Called through a copy because the callback may call Show, which would replace the stored
  // function while it is still running.
  Action callback = noButtonCallback;
  if (callback) callback();
}

void CautionScreen::SetAnchoredPositionX(engine::RectTransform* rectTrans, float posX) {
  if (rectTrans) RectTransformExtensions::SetAnchoredPositionX(rectTrans, posX);
}

void CautionScreen::funcOkButton(engine::Var, engine::Var) { OnClickOkButton(); }
void CautionScreen::funcNoButton(engine::Var, engine::Var) { OnClickNoButton(); }

}  // namespace standard
