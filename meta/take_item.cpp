/*
 * Drives one coin by a single progress value, fLerp: below 1 it moves the anchored position along
 * the hop, from 1 to 2 the world position along the flight. While fDelay is above 0 progress
 * stands still, which serves both the initial wait and the rest between the two. Arrival,
 * destruction and quitting all lead to Credit, and the first to reach it pays.
 */
#include "meta/take_item.h"

#include <cmath>

#include "engine/time.h"
#include "framework/motion_behaviour.h"
#include "framework/sound.h"
#include "framework/util.h"
#include "meta/gold.h"

namespace tapsmith {

namespace {

constexpr float kPi = 3.14159265358979f;

float Clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

}  // namespace

void TakeItem::ON(glm::vec3 target, float value, float delay) {
  vTarget = target;
  fDelay = delay;
  fValue = value;
}

void TakeItem::Awake() {
  AwakeRectTransform();
  m_graphic = engine::Ref<engine::Graphic>(GetComponentInChildren<engine::Graphic>(true));
}

// Compares the squared length, so a target within 0.00001 of the origin counts as none.
bool TakeItem::HasTarget() const {
  return vTarget.x * vTarget.x + vTarget.y * vTarget.y + vTarget.z * vTarget.z >= 1e-10f;
}

void TakeItem::Start() {
  engine::RectTransform* rect = Transform();
  vStart = rect ? rect->anchoredPosition : glm::vec2(0.0f);
  vEnd = vStart;
  if (bRandBound) {
    const float x = CUtil::RandomSigned(300.0f);
    const float y = CUtil::RandomSigned(100.0f);
    vEnd += glm::vec2(x, y);
  }
  if (fDelay > 0 && m_graphic) m_graphic->SetEnabled(false);
}

void TakeItem::Update() {
  const float dt = engine::Time::DeltaTime();
  if (fDelay > 0) {
    fDelay -= dt;
    if (fDelay <= 0 && m_graphic) m_graphic->SetEnabled(true);
    return;
  }
  const float old = fLerp;
  const float a = old + dt * fSpeed;
  fLerp = a;

  // Tests the value before this step, so the frame that crosses 1 still finishes the hop and
  // prepares the flight.
  if (old < 1.0f) {
    const float move = Ease(a, fPower);
    float u = 0.0f, h = 0.0f;
    if (a < 0.5f) {
      u = a / 0.5f;
      h = fBounce;
    } else if (a < 0.85f) {
      u = (a - 0.5f) / 0.35f;
      h = fBounce * 0.5f;
    } else if (a < 1.0f) {
      u = (a - 0.85f) / 0.15f;
      h = fBounce * 0.25f;
    }
    // Each bounce runs u from 0 to 1 along a sine arch. With power 2, a = 0.25 gives u = 0.5 and
    // sin(0.25 pi) = 0.71, a lift of about 106 out of 150.
    const float lift = h * Clamp01(std::sin(std::pow(u, fPower) * kPi));
    if (engine::RectTransform* rect = Transform())
      rect->anchoredPosition = vStart + (vEnd - vStart) * move + glm::vec2(0.0f, lift);
    if (fLerp >= 1.0f) {
      if (!HasTarget()) {
        // Nowhere to fly: the coin settles where it landed.
        Credit();
        engine::Destroy(gameObject());
        return;
      }
      // From here vStart and vEnd hold world coordinates, so the flight begins where the hop left
      // the coin on screen.
      const glm::vec3 world = transform()->Position();
      vStart = {world.x, world.y};
      vEnd = {vTarget.x, vTarget.y};
      fDelay = kPause;
    }
    return;
  }

  const float move = Ease(a - 1.0f, fPower);
  const glm::vec2 p = vStart + (vEnd - vStart) * move;
  transform()->SetPosition({p.x, p.y, transform()->Position().z});
  if (fLerp >= 2.0f) {
    Credit();
    CAudio::PlayProgressTick();
    engine::Destroy(gameObject());
  }
}

void TakeItem::Credit() {
  if (fValue <= 0) return;
  // Fractions are dropped: 2.7 credits 2. The value is cleared before the change, so the OnDestroy
  // that follows an arrival finds nothing left to pay.
  const int n = static_cast<int>(std::trunc(fValue));
  fValue = 0;
  CGold::Change(n);
}

void TakeItem::OnDestroy() { Credit(); }

void TakeItem::OnApplicationQuit() { Credit(); }

}  // namespace tapsmith
