#pragma once
// The roulette view "RouletteReward": a free spin every 300 seconds (stamp
// "Roulette.Time"), and an extra-spin button at any other time. A spin sets
// the wheel to a random angle and turns it for 2 s of game time with a
// slowing ease and ever slower ticks; the section under the pin then pays
// its gold as a coin burst, or, worth 0, starts the challenge.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/transform.h"
#include "engine/var.h"
#include "framework/button_behaviour.h"
#include "framework/interface_behaviour.h"

namespace tapsmith {

class RouletteRewardSection;

class RouletteReward : public ViewBehaviour {
  ENGINE_COMPONENT(RouletteReward)
 public:
  static constexpr const char* kPath = "RouletteReward";
  static constexpr const char* kKey = "Roulette.Time";
  static constexpr int kFreeSpinSeconds = 300;
  static constexpr float kChallengeDelay = 1.0f;
  static constexpr float kReleaseDelay = 0.5f;

  static engine::Ref<RouletteReward> This;

  glm::vec3 vRotation{0.0f, 0.0f, 720.0f};  // degrees per second at full speed
  engine::Ref<engine::Transform> roulette;
  float fLerp = 1.0f;  // 1 at a spin's start, 0 at its end
  float fPower = 2.0f;
  engine::Transient<std::vector<engine::Ref<RouletteRewardSection>>> Sections;
  engine::Ref<engine::RectTransform> m_pin;
  bool bComplete = false;
  engine::Ref<ButtonBehaviour> m_roll;
  engine::Ref<ButtonBehaviour> m_ad;
  float fTick = 0.0f;

  static void ON();
  static bool Is() { return static_cast<bool>(This); }
  // Whole seconds since the last free spin reach 300; a missing or
  // unreadable stamp counts as due.
  static bool IsAllowRoulette();
  // Seconds left until the free spin (0 or less: due).
  static int SecondsToFreeSpin();

  void Roll();
  void Uncomplete() { bComplete = false; }
  void funcRoll(engine::Var, engine::Var) { Roll(); }
  void funcChallenge(engine::Var wParam, engine::Var lParam);
  void funcRelease(engine::Var wParam, engine::Var lParam);

  void Awake() override;

 protected:
  void Start() override {}
  void Update() override;
  void OnDestroy() override;

 private:
  void SetEnable(bool enable);
  // The section under the pin pays (or starts the challenge) and plays.
  void Stop();
};

}  // namespace tapsmith
