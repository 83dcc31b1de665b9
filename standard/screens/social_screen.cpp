/*
 * Runs a gift page in which a social button that opens its site leads to TakeCharacter, which
 * reports the character id and starts the delayed close. The takeCharacter flag ties the steps
 * together: Show clears it, the routine sets it, and Close passes it to CloseAction.
 */
#include "standard/screens/social_screen.h"

#include "engine/game_object.h"
#include "standard/managers/access_manager.h"
#include "standard/managers/game_manager.h"
#include "standard/managers/publish_manager.h"
#include "standard/managers/single_instance.h"
#include "standard/managers/sprite_atlas_manager.h"

namespace standard {

void SocialScreen::Awake() {
  // A page that fails to claim the instance leaves here with its buttons unwired.
  if (!ClaimSingleInstance(instance_, this)) return;
  WireClick(instagramButton.get(), engine::Callback::Of(this, &SocialScreen::funcInstagram));
  WireClick(facebookButton.get(), engine::Callback::Of(this, &SocialScreen::funcFacebook));
  WireClick(twitterButton.get(), engine::Callback::Of(this, &SocialScreen::funcTwitter));
  WireClick(notNowButton.get(), engine::Callback::Of(this, &SocialScreen::funcNotNow));
}

int SocialScreen::CharacterId() {
  SocialScreen* s = instance_.get();
  return s ? s->characterId : 0;
}

void SocialScreen::Show() {
  gameObject()->SetActive(true);
  if (characterImage)
    if (SpriteAtlasManager* atlas = SpriteAtlasManager::Instance())
      characterImage->sprite = engine::Ref<engine::Sprite>(atlas->GetCharacterPreview(characterId));
  takeCharacter = false;
}

void SocialScreen::OnClickBackButton() {
  // The not-now button comes through here too, so while a gift is pending neither it nor back can
  // close the page ahead of the routine.
  if (!takeCharacter) Close();
}

void SocialScreen::OnClickInstagramButton() {
  if (PublishManager::OpenInstagramPage()) TakeCharacter();
}
void SocialScreen::OnClickFacebookButton() {
  if (PublishManager::OpenFacebookPage()) TakeCharacter();
}
void SocialScreen::OnClickTwitterButton() {
  if (PublishManager::OpenTwitterPage()) TakeCharacter();
}

void SocialScreen::TakeCharacter() {
  if (takeCharacter) return;  // the gift of this showing is already on its way
  if (TakeAction) TakeAction(characterId);
  // The flag tested above is set inside the routine, not here, so it stops repeats only once the
  // routine's first part has run.
  engine::Coroutine c = GameManager::StartStaticCoroutine(TakeCharacterRoutine(engine::Ref<SocialScreen>(this)));
  // Without a shell the page runs the wait itself.
  if (!c) StartCoroutine(TakeCharacterRoutine(engine::Ref<SocialScreen>(this)));
}

engine::Routine SocialScreen::TakeCharacterRoutine(engine::Ref<SocialScreen> self) {
  AccessManager::SetSocial(true);
  if (self) self->takeCharacter = true;
  co_await engine::WaitForSeconds{kCloseDelay};
  // The page is tested again because it may have gone during the wait; CloseAction is then not
  // called, though the social visit is already recorded.
  if (self) self->Close();
}

void SocialScreen::Close() {
  // The callback runs while the page is still active; a Show made inside it would be undone by the
  // next line.
  if (CloseAction) CloseAction(takeCharacter);
  gameObject()->SetActive(false);
}

}  // namespace standard
