#pragma once
// The library's settings page: back, a music on/off button (the loop
// channel only) and the three social-site buttons. A press that lands
// first on the page's backdrop (the object named "Blind") closes it too.
#include <vector>

#include "engine/sprite.h"
#include "engine/ui.h"
#include "standard/screens/base_screen.h"

namespace standard {

class SettingsScreen : public BaseScreen {
  ENGINE_COMPONENT(SettingsScreen)
 public:
  static constexpr const char* kBackdropName = "Blind";

  // ---- authored ----
  engine::Ref<engine::Button> BackButton, SoundButton, FacebookButton, InstagramButton, TwitterButton;
  engine::Ref<engine::Image> SoundImage;
  engine::Ref<engine::Sprite> SoundOn, SoundOff;

  engine::PointerEventData pointer;                 // reused for the backdrop test
  std::vector<engine::RaycastResult> touchResults;  // hits of the last backdrop test

  void Init() override {}
  // Activates the page (no ShowAction; the music icon keeps its state).
  void Show() override;
  // Deactivates the page (no HideAction).
  void OnClickBackButton() override;
  // Unmutes the loops (icon SoundOn, button sound) or mutes them (icon
  // SoundOff).
  void OnClickSoundButton();
  void OnClickFacebookButton();
  void OnClickInstagramButton();
  void OnClickTwitterButton();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void funcBack(engine::Var, engine::Var) { OnClickBackButton(); }
  void funcSound(engine::Var, engine::Var) { OnClickSoundButton(); }
  void funcFacebook(engine::Var, engine::Var) { OnClickFacebookButton(); }
  void funcInstagram(engine::Var, engine::Var) { OnClickInstagramButton(); }
  void funcTwitter(engine::Var, engine::Var) { OnClickTwitterButton(); }
};

}  // namespace standard
