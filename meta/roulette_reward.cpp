/*
 * Runs a spin from the roll to its prize, with the component's enabled state standing for a
 * turning wheel. Roll() sets a random start angle, puts fLerp at 1 and switches the component on;
 * Update() turns the wheel while fLerp falls, then Stop() handles the section under the pin and
 * switches the component off. From then on bComplete blocks further rolls until it is cleared. The
 * stamp under kKey decides whether a spin is free.
 */
#include "meta/roulette_reward.h"

#include <cmath>
#include <optional>

#include "engine/engine.h"
#include "engine/time.h"
#include "framework/application_behaviour.h"
#include "framework/canvas_behaviour.h"
#include "framework/input.h"
#include "framework/message_queue.h"
#include "framework/motion_behaviour.h"
#include "framework/sound_behaviour.h"
#include "framework/util.h"
#include "meta/button_roulette.h"
#include "meta/local_time.h"
#include "meta/roulette_reward_section.h"
#include "stage/sound_controller.h"

namespace tapsmith {

engine::Ref<RouletteReward> RouletteReward::This;

namespace {

void Show(ButtonBehaviour* button, bool show) {
  if (!button) return;
  if (show)
    CUtil::Activate(button->gameObject());
  else
    CUtil::Deactivate(button->gameObject());
}

}  // namespace

void RouletteReward::ON() { CInterface::Create(kPath); }

// No readable stamp means a spin is due. A stamp lying ahead lengthens the wait: 60 seconds ahead
// gives since = -60 and a result of kFreeSpinSeconds + 60.
int RouletteReward::SecondsToFreeSpin() {
  std::optional<CLocalTime::TimePoint> last = CLocalTime::Read(kKey);
  if (!last) return 0;
  const double since = std::trunc(CLocalTime::SecondsSince(*last));
  // Far-off stamps stay within the int range.
  if (since >= kFreeSpinSeconds) return 0;
  if (since < -1e9) return 1000000000;
  return kFreeSpinSeconds - static_cast<int>(since);
}

bool RouletteReward::IsAllowRoulette() { return SecondsToFreeSpin() <= 0; }

void RouletteReward::Awake() {
  This = engine::Ref<RouletteReward>(this);
  ViewBehaviour::Awake();
  Sections->clear();
  for (RouletteRewardSection* section : GetComponentsInChildren<RouletteRewardSection>())
    Sections->push_back(engine::Ref<RouletteRewardSection>(section));
  const bool free = IsAllowRoulette();
  Show(m_roll.get(), free);
  Show(m_ad.get(), !free);
  // Update() goes straight to Stop() when fLerp is not above 0, so the component stays off until
  // Roll() has set it.
  SetEnabled(false);
}

void RouletteReward::OnDestroy() {
  ViewBehaviour::OnDestroy();
  if (This.get() == this) This = nullptr;
}

void RouletteReward::SetEnable(bool enable) {
  if (Enabled() != enable) SetEnabled(enable);
}

void RouletteReward::Roll() {
  if (!CInput::bEnable || Enabled() || bComplete) return;
  // A free spin restarts the countdown and swaps the two buttons. With none due, this block is
  // skipped and the wheel still turns, leaving the running countdown as it is.
  if (IsAllowRoulette()) {
    CLocalTime::WriteNow(kKey);
    if (auto* button = engine::Engine::Current().FindObjectOfType<ButtonRoulette>(true)) button->SetEnabled(true);
    Show(m_roll.get(), false);
    Show(m_ad.get(), true);
  }
  if (engine::Transform* wheel = roulette.get()) {
    glm::vec3 angles = wheel->LocalEulerAngles();
    angles.z = CUtil::RandomRange(0.0f, 360.0f);
    wheel->SetLocalEulerAngles(angles);
  }
  fLerp = 1.0f;
  SetEnable(true);
}

void RouletteReward::Update() {
  const float dt = engine::Time::DeltaTime();
  if (fLerp > 0) {
    const float e = Ease(fLerp, fPower);
    if (engine::Transform* wheel = roulette.get())
      wheel->SetLocalEulerAngles(wheel->LocalEulerAngles() + vRotation * (dt * e));
    // Half a unit goes each second, so a turn lasts about 2 seconds.
    fLerp -= dt * 0.5f;
    if (fTick <= 0) {
      // The pause between tick sounds grows as fLerp falls: 0.075 seconds at 0.5, nearly 0.15 at
      // the end.
      fTick = (1.0f - fLerp) * 0.15f;
      if (SoundComponent* coin = SoundController::Coin.get()) coin->ON(0.0f);
    } else {
      fTick -= dt;
    }
  }
  if (fLerp <= 0) Stop();
}

// The picked object itself must carry the section. If the pin hits anything else, nothing is paid,
// yet the spin still counts as complete.
void RouletteReward::Stop() {
  RouletteRewardSection* section = nullptr;
  if (engine::RectTransform* pin = m_pin.get()) {
    const glm::vec2 screen = CUtil::CanvasToScreenPoint(CInterface::GetCanvas(), pin->Position());
    if (engine::GameObject* hit = CanvasBehaviour::Pick(screen.x, screen.y))
      section = hit->GetComponent<RouletteRewardSection>();
  }
  if (section) {
    // A section without gold stands for a challenge, loaded after a delay; funcChallenge() then
    // posts the view's release.
    if (section->nGold <= 0)
      CSchedule::Post(engine::Callback::Of(this, &RouletteReward::funcChallenge), nullptr, nullptr, kChallengeDelay, 0);
    else
      section->Take();
    section->Effect();
  }
  bComplete = true;
  SetEnable(false);
}

void RouletteReward::funcChallenge(engine::Var, engine::Var) {
  if (ApplicationBehaviour* root = ApplicationBehaviourBase::This.get())
    if (GameFlowBehaviour* game = root->Game.get()) game->ChallengeLoad(-1);
  CSchedule::Post(engine::Callback::Of(this, &RouletteReward::funcRelease), nullptr, nullptr, kReleaseDelay, 0);
}

void RouletteReward::funcRelease(engine::Var, engine::Var) { Release(); }

}  // namespace tapsmith
