#pragma once
// Base of every touch receiver: registered when it wakes, offered each
// pointer down, drag and up in order of registration. A hook that returns
// true consumes the event: the receivers after it do not see it.
#include <vector>

#include <glm/vec2.hpp>

#include "framework/behaviour_bases.h"
#include "framework/input.h"

namespace tapsmith {

class TouchBehaviour : public FrameworkBehaviour {
  ENGINE_COMPONENT(TouchBehaviour)
 public:
  void Awake() override;

  virtual bool ONTOUCHUP(glm::vec2 position, tagPointer& pointer);
  virtual bool ONDRAG(glm::vec2 position, tagPointer& pointer);
  virtual bool ONTOUCHDOWN(glm::vec2 position, tagPointer& pointer);
  virtual bool ONWHEEL(float delta);

  // Registered receivers that still exist, in dispatch order.
  static const std::vector<engine::Ref<TouchBehaviour>>& GetList();

 protected:
  void OnDestroy() override;
};

}  // namespace tapsmith
