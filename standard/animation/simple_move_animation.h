#pragma once
// Moves an object's local position by `DeltaPos` along an authored curve
// (unclamped), from wherever it stands at each start. The start position
// shows at once, before any delay. `StartMove` drives any transform to a
// point on a routine hosted by any behaviour.
#include <optional>

#include <glm/vec3.hpp>

#include "engine/curve.h"
#include "standard/animation/simple_animation.h"

namespace standard {

class SimpleMoveAnimation : public SimpleAnimation {
  ENGINE_COMPONENT(SimpleMoveAnimation)
 public:
  // ---- authored ----
  bool MoveToInitPos = false;  // jump back by DeltaPos and slide into place
  glm::vec3 DeltaPos{0.0f};
  engine::AnimationCurve AnimCurve;

  // Moves `target`'s local position to `destPos` over `maxTime` seconds of
  // game time (by `curve`, clamped to the ends, or linearly), on `executor`
  // in the caller's slot `subRoutine`. `maxTime` 0 or below puts it there
  // at once.
  static void StartMove(engine::Behaviour* executor, engine::Transform* target, engine::Coroutine& subRoutine,
                        glm::vec3 destPos, float maxTime, std::optional<engine::AnimationCurve> curve = std::nullopt,
                        Action endAction = {});

 protected:
  engine::Routine AnimateRoutine(bool reverse, Action endAction) override;

 private:
  // The ends and change of the current run.
  glm::vec3 fromPos{0.0f};
  glm::vec3 toPos{0.0f};
  glm::vec3 curDeltaPos{0.0f};
};

}  // namespace standard
