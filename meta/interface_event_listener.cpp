/*
 * Passes the play's score and play-screen events to the HUD that `This` points to. The subscribed
 * lambdas hold no object: they call static methods that look `This` up on each event, so the HUD
 * that woke last is the one updated, whichever one subscribed.
 */
#include "meta/interface_event_listener.h"

#include <string>

#include "framework/util.h"
#include "stage/play_events.h"

namespace tapsmith {

engine::Ref<InterfaceEventListener> InterfaceEventListener::This;

void InterfaceEventListener::Awake() {
  This = engine::Ref<InterfaceEventListener>(this);
  FrameworkBehaviour::Awake();
  // A repeated Awake stops here; subscribing again would overwrite the first keys, and those
  // subscriptions could no longer be removed.
  if (keys_->score) return;
  keys_->score = PlayEvents::onScore.Subscribe([](int n) { Score(n); });
  keys_->playScreen = PlayEvents::onPlayScreen.Subscribe([](bool show) { PlayScreen(show); });
}

void InterfaceEventListener::OnDestroy() {
  // A zero key means that Awake never subscribed, so there is nothing to remove.
  if (keys_->score) {
    PlayEvents::onScore.Unsubscribe(keys_->score);
    PlayEvents::onPlayScreen.Unsubscribe(keys_->playScreen);
    *keys_ = Keys();
  }
  // A second HUD going away must not take the live one's place with it.
  if (This.get() == this) This = nullptr;
}

void InterfaceEventListener::Score(int n) {
  InterfaceEventListener* hud = This.get();
  if (!hud) return;
  if (engine::Text* text = hud->m_score.get()) text->text = "SCORE " + std::to_string(n);
}

void InterfaceEventListener::PlayScreen(bool show) {
  InterfaceEventListener* hud = This.get();
  if (!hud || !hud->m_play_screen) return;
  if (show)
    CUtil::Activate(hud->m_play_screen.get());
  else
    CUtil::Deactivate(hud->m_play_screen.get());
}

engine::Transform* InterfaceEventListener::Gold() {
  InterfaceEventListener* hud = This.get();
  return hud ? hud->m_gold.get() : nullptr;
}

}  // namespace tapsmith
