/*
 * Keeps an object over a world point by projecting that point onto the canvas every frame, and
 * hides it once a second of game time has run out. Set starts the countdown, and
 * AlertPositionReset stops the following and restores the place stored by Start.
 */
#include "stage/shoot_alert.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "framework/camera_behaviour.h"
#include "framework/util.h"

namespace tapsmith {

void ShootAlert::Start() {
  if (engine::RectTransform* rt = gameObject()->rectTransform()) vHome = rt->anchoredPosition;
  CUtil::Deactivate(gameObject());
  SetEnabled(false);
}

void ShootAlert::Set(glm::vec3 point) {
  vWorldPoint = point;
  SetEnabled(true);
  fDelay = 1.0f;
}

void ShootAlert::AlertPositionReset() {
  if (engine::RectTransform* rt = gameObject()->rectTransform()) rt->anchoredPosition = vHome;
  SetEnabled(false);
}

void ShootAlert::Update() {
  const CameraBehaviour* rig = CMainCamera::GetCamera();
  engine::Canvas* canvas = engine::Canvas::Of(gameObject());
  if (rig && canvas) {
    // Aimed one world unit above the point, so the text does not cover it.
    glm::vec2 screen = CUtil::WorldToScreenPoint(rig->Get(), vWorldPoint + glm::vec3(0.0f, 1.0f, 0.0f));
    transform()->SetPosition(canvas->ScreenToWorld(screen));
  }
  if (fDelay > 0) {
    fDelay -= engine::Time::DeltaTime();
    if (fDelay <= 0) CUtil::Deactivate(gameObject());
  }
}

}  // namespace tapsmith
