#pragma once
// Eases a position (world, local or a UI element's anchored position)
// towards a target in scaled time. An exponent of 0 moves linearly.
#include <optional>

#include <glm/vec3.hpp>

#include "engine/var.h"
#include "framework/behaviour_bases.h"
#include "framework/event.h"
#include "framework/message_queue.h"

namespace tapsmith {

class TranslateBehaviour : public TransformBehaviour {
  ENGINE_COMPONENT(TranslateBehaviour)
 public:
  engine::Transient<engine::Ref<engine::RectTransform>> m_rectTransform;
  glm::vec3 vFrom{0.0f};
  glm::vec3 vTo{0.0f};
  float fLerp = 0.0f;
  float fSpeed = 1.0f;
  float fPow = 2.0f;
  bool isAnchored = false;
  bool isLocal = false;
  bool allowDestroy = false;  // destroy the object when the move completes
  // Raised after every step with the position just set.
  Event<glm::vec3> onTranslate;
  std::optional<tagCallback> callback;

  void Awake() override;

  // A negative duration keeps the speed; a duration of 0 arrives at once
  // and completes on the next step. A pow of 0 or below keeps the exponent.
  void ON(glm::vec3 target, float duration, float pow);
  void ON(engine::Transform* target, float duration, float pow);
  // wParam a 3-vector, lParam a float duration.
  void funcON(engine::Var wParam, engine::Var lParam);
  void Cancel() { SetEnable(false); }
  void OFF() { SetEnable(false); }
  bool IsAction() const { return Enabled(); }
  // A null callback is ignored; otherwise it replaces the stored one.
  void SetEndCallback(engine::Callback cb, engine::Var wParam, engine::Var lParam);
  void SetEnable(bool enable);

  glm::vec3 GetPosition();
  void SetPosition(glm::vec3 position);

 protected:
  void Update() override;

 private:
  engine::RectTransform* Rect();
};

}  // namespace tapsmith
