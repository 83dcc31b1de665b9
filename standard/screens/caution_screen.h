#pragma once
// A message box: head line, body, an OK button and an optional No button.
// Its buttons switch the box off first and then call their callback, so a
// callback may show the box again.
#include <functional>
#include <optional>
#include <string>

#include "engine/transform.h"
#include "engine/ui.h"
#include "engine/var.h"
#include "standard/screens/base_screen.h"

namespace standard {

class CautionScreen : public BaseScreen {
  ENGINE_COMPONENT(CautionScreen)
 public:
  using Action = std::function<void()>;

  // ---- authored (any may be absent) ----
  engine::Ref<engine::Text> head;
  engine::Ref<engine::Text> body;
  engine::Ref<engine::Button> okButton;
  engine::Ref<engine::Button> noButton;
  // Horizontal button places of the one- and two-button layouts; kept for
  // authored layouts, which place the buttons themselves.
  float okButtonOnlyPosX = -80;
  float okButtonWithNoPosX = -40;
  float noButtonPosX = -340;

  // Set by the last Show that passed them.
  Action okButtonCallback;
  Action noButtonCallback;

  void Init() override {}
  void Show() override {}
  void OnClickBackButton() override {}

  // Each text element is shown exactly when its text is given (and then
  // takes it); the No button exactly when `setNoButton`; both callbacks are
  // stored (an absent one clears the stored one); then the box shows.
  void Show(std::optional<std::string> headText, std::optional<std::string> bodyText, Action okCallback,
            Action noCallback, bool setNoButton);
  // Stores the OK callback and shows; texts and No button stay as they were.
  void Show(Action okCallback);
  void Show(Action okCallback, Action noCallback);

  void OnClickOkButton();
  void OnClickNoButton();
  static void SetAnchoredPositionX(engine::RectTransform* rectTrans, float posX);

 protected:
  void Awake() override;

 private:
  void funcOkButton(engine::Var wParam, engine::Var lParam);
  void funcNoButton(engine::Var wParam, engine::Var lParam);
};

}  // namespace standard
