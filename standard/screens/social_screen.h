#pragma once
// A page offering a preview character as a gift for visiting one of the
// maker's social pages. A visit records the "Social" counter, blocks the
// back key, and closes the page two seconds (game time) later, reporting
// that the gift was taken. The wait runs on the game shell, so it goes on
// while the page is inactive.
//
// One gift per showing: a further social click while the gift is pending
// only opens the page. A click that could not open its page (no network:
// the internet caution shows instead) takes nothing.
#include <functional>

#include "engine/routine.h"
#include "engine/ui.h"
#include "standard/screens/base_screen.h"

namespace standard {

class SocialScreen : public BaseScreen {
  ENGINE_COMPONENT(SocialScreen)
 public:
  static constexpr float kCloseDelay = 2.0f;

  // ---- authored ----
  int characterId = 0;
  engine::Ref<engine::Image> characterImage;
  engine::Ref<engine::Button> instagramButton, facebookButton, twitterButton, notNowButton;

  bool takeCharacter = false;
  std::function<void(int)> TakeAction;    // told the character id
  std::function<void(bool)> CloseAction;  // told whether the gift was taken

  static SocialScreen* Instance() { return instance_.get(); }
  // The live page's characterId; 0 without one.
  static int CharacterId();

  void Init() override {}
  // Activates the page and shows the gift's preview (from the atlas
  // manager); ShowAction is not called.
  void Show() override;
  void OnClickBackButton() override;
  void OnClickInstagramButton();
  void OnClickFacebookButton();
  void OnClickTwitterButton();
  void TakeCharacter();
  void Close();

 protected:
  void Awake() override;

 private:
  static engine::Routine TakeCharacterRoutine(engine::Ref<SocialScreen> self);
  void funcInstagram(engine::Var, engine::Var) { OnClickInstagramButton(); }
  void funcFacebook(engine::Var, engine::Var) { OnClickFacebookButton(); }
  void funcTwitter(engine::Var, engine::Var) { OnClickTwitterButton(); }
  void funcNotNow(engine::Var, engine::Var) { OnClickBackButton(); }

  static inline engine::Ref<SocialScreen> instance_;
};

}  // namespace standard
