#pragma once
// The start-up loader in scene "Startup": restores the saved indices, holds
// the logo screen up and, at the end of its first frame, builds the
// application root, then loads the persistent scenes and starts the game.
#include "engine/component.h"
#include "engine/var.h"

namespace tapsmith {

class LoaderBase : public engine::Behaviour {
 public:
  // The rest of start-up once "MainUI" has loaded (wParam: its boxed scene
  // handle), ending with OnLoaded.
  virtual void OnMainUILoaded(engine::Var wParam, engine::Var lParam);

 protected:
  void Awake() override;
  void LateUpdate() override;
  // Instantiates the root and the scene layer and loads "MainUI".
  virtual void Load();
  // Called last in start-up; empty here, for subclasses.
  virtual void OnLoaded() {}
};

class Loader : public LoaderBase {
  ENGINE_COMPONENT(Loader)
};

}  // namespace tapsmith
