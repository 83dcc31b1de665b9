#pragma once
// Holder of the scene-wide references the UI and camera facades read: the
// root of the "Scene" layer, the play camera and the UI canvas.
#include "engine/component.h"
#include "engine/transform.h"

namespace tapsmith {

class CameraBehaviour;
class CanvasBehaviour;
class PlayBehaviour;

class PlayBehaviourBase : public engine::Behaviour {
 public:
  // Set when it wakes: the object itself when it is a PlayBehaviour.
  static engine::Ref<PlayBehaviour> This;

  engine::Ref<engine::Transform> layerScene;   // set by the loader
  engine::Ref<CameraBehaviour> mainCamera;     // the camera rig registers itself
  engine::Ref<CameraBehaviour> boardCamera;
  engine::Ref<CanvasBehaviour> uiCanvas;       // the canvas of scene "MainUI"

 protected:
  void Awake() override;
};

class PlayBehaviour : public PlayBehaviourBase {
  ENGINE_COMPONENT(PlayBehaviour)
};

}  // namespace tapsmith
