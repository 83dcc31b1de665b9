/*
 * Counts down to the free roulette spin on the button's label; once the spin is due, it shows the
 * due text, lets the animator run and stops updating. A click opens the roulette in either state.
 */
#include "meta/button_roulette.h"

#include <chrono>

#include "framework/util.h"
#include "meta/local_time.h"
#include "meta/roulette_reward.h"

namespace tapsmith {

void ButtonRoulette::Awake() {
  ButtonBehaviour::Awake();
  m_text = engine::Ref<engine::Text>(GetComponentInChildren<engine::Text>(true));
  m_animation = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>(true));
}

void ButtonRoulette::Start() {
  // A missing (or unreadable) stamp makes the free spin due at once.
  if (!CLocalTime::Read(RouletteReward::kKey) || CPlatform::IsEditor())
    CLocalTime::Write(RouletteReward::kKey,
                      CLocalTime::Now() - std::chrono::seconds(RouletteReward::kFreeSpinSeconds));
}

void ButtonRoulette::OnEnable() {
  if (engine::Animator* animation = m_animation.get()) animation->SetEnabled(false);
}

void ButtonRoulette::Update() {
  const int s = RouletteReward::SecondsToFreeSpin();
  engine::Text* text = m_text.get();
  if (s <= 0) {
    if (text) text->text = kDueText;
    // An enabled animator plays its default state.
    if (engine::Animator* animation = m_animation.get()) animation->SetEnabled(true);
    // Ends the countdown checks until the component is enabled again.
    SetEnabled(false);
    return;
  }
  // Minutes are not carried into hours: 125 seconds read 02:05 and 3600 read 60:00.
  if (text) text->text = CUtil::ZeroPad(s / 60, 2) + ":" + CUtil::ZeroPad(s % 60, 2);
}

bool ButtonRoulette::Click() {
  RouletteReward::ON();
  return true;
}

}  // namespace tapsmith
