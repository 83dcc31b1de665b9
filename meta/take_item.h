#pragma once
// One flying coin, the root component of the template "Coin": it waits out
// its delay (hidden when it starts with one), hops to a point near where it
// appeared with three shrinking bounces, pauses, then flies to its target
// and credits the gold it carries there with a coin tick.
//
// A coin's gold is credited exactly once. When the coin cannot arrive (no
// target to fly to, destroyed on the way, the application quitting while it
// is still in the air) it credits what it carries as it ends, so a claimed
// reward is never lost between the claim and the counter.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

class TakeItem : public RectTransformBehaviour {
  ENGINE_COMPONENT(TakeItem)
 public:
  engine::Ref<engine::Graphic> m_graphic;
  glm::vec2 vStart{0.0f};  // hop: anchored position; flight: world x, y
  glm::vec2 vEnd{0.0f};
  float fLerp = 0.0f;      // 0..1 hop, 1..2 flight
  float fBounce = 150.0f;  // first bounce height, canvas units
  float fSpeed = 3.0f;     // progress per second of game time
  float fPower = 2.0f;
  float fDelay = 0.0f;     // game seconds before moving
  float fValue = 0.0f;     // gold carried
  glm::vec3 vTarget{0.0f};  // world point to fly to; (0, 0, 0): none
  bool bRandBound = true;

  // Seconds the coin rests between the hop and the flight.
  static constexpr float kPause = 0.25f;

  void ON(glm::vec3 target, float value = 0.0f, float delay = 0.0f);
  void SetSpeed(float f) { fSpeed = f; }
  void SetLerp(float f) { fLerp = f; }
  void NotRandBound() { bRandBound = false; }
  engine::Graphic* Graphic() { return m_graphic.get(); }

  void Awake() override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  // Credits what the coin still carries, once.
  void Credit();
  bool HasTarget() const;
};

}  // namespace tapsmith
