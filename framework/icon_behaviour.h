#pragma once
// An icon that can give a squash-bounce through the first ChubbyBehaviour in
// its object or below.
#include "framework/behaviour_bases.h"

namespace tapsmith {

class ChubbyBehaviour;

class IconBehaviour : public RectTransformBehaviour {
  ENGINE_COMPONENT(IconBehaviour)
 public:
  engine::Transient<engine::Ref<ChubbyBehaviour>> chubby;

  void Awake() override;
  void Chubby();
};

}  // namespace tapsmith
