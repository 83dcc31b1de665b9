#pragma once
// A view that slides in horizontally from one side (1/3 s by default) and
// slides out to a side, destroying itself when it arrives there.
#include <glm/vec2.hpp>

#include "framework/interface_behaviour.h"
#include "framework/ui_enums.h"

namespace tapsmith {

class TranslateBehaviour;

class SlideViewBehaviour : public ViewBehaviour {
  ENGINE_COMPONENT(SlideViewBehaviour)
 public:
  engine::Transient<engine::Ref<TranslateBehaviour>> translate;
  eSlideDirection nDirection = eSlideDirection::NOTHING;  // side it enters from and leaves to
  glm::vec2 vHome{0.0f};   // anchored position at wake: the resting place
  eInOut nState = eInOut::NOTHING;

  void Awake() override;
  void In();
  // NOTHING means nDirection.
  void Out(eSlideDirection direction);

 protected:
  void Start() override;
};

}  // namespace tapsmith
