#pragma once
// Press feedback for the UI button on its object: while the pointer is down
// the button shrinks by `decreaseScale` and its drop shadows move toward
// `clickedShadowDist` over 0.1 s of real time; release restores both. A click
// sound and a vibration play on press (or on release). The pressed look can
// be held until released by code.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/shadow.h"
#include "engine/ui.h"

namespace standard {

class UIButtonAnimation : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
  ENGINE_COMPONENT(UIButtonAnimation)
 public:
  // ---- authored ----
  float decreaseScale = 0.05f;     // taken off each scale component when pressed
  bool playReactionOnDown = true;  // sound and vibration on press, else on release
  bool playSound = true;
  bool playVibrate = true;
  bool decreaseShadow = true;      // move the shadows while pressed
  glm::vec2 clickedShadowDist{0.0f};

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  // Shows the pressed colour and scale every frame until ReleaseClicked.
  void StayClicked();
  void ReleaseClicked();

 protected:
  void Awake() override;

 private:
  void PlayReaction();
  engine::Routine ScaleRoutine();
  engine::Routine StayClickedRoutine();
  void SetTargetColor(bool pressed);
  void SetShadowDistances(float f);

  engine::Transient<engine::Ref<engine::RectTransform>> rectTrans;
  engine::Transient<engine::Ref<engine::Button>> button;
  glm::vec3 initScale{1.0f};
  glm::vec3 clickedScale{1.0f};
  engine::Transient<std::vector<engine::Ref<engine::Shadow>>> shadows;
  engine::Transient<std::vector<glm::vec2>> initShadowDistances;
  engine::Transient<engine::Coroutine> scaleRoutine;
  engine::Transient<engine::Coroutine> stayClickedRoutine;
};

}  // namespace standard
