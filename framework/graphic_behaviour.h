#pragma once
// A wrapper over the first UI graphic in its object or below, with its alpha.
#include "engine/ui.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

class GraphicBehaviour : public RectTransformBehaviour {
  ENGINE_COMPONENT(GraphicBehaviour)
 public:
  engine::Transient<engine::Ref<engine::Graphic>> graphic;

  void Awake() override;
  engine::Graphic* Graphic();
  float Alpha();
  // A negative alpha becomes 0.
  void Alpha(float value);

 protected:
  void AwakeGraphic();
};

}  // namespace tapsmith
