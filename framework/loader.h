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
  // handle). The loader's object is gone by then, so this belongs to no
  // loader: the routine that calls it runs on the application root.
  static void OnMainUILoaded(engine::Var wParam, engine::Var lParam);

 protected:
  void Awake() override;
  void LateUpdate() override;
  // Instantiates the root and the scene layer and loads "MainUI".
  virtual void Load();
};

class Loader : public LoaderBase {
  ENGINE_COMPONENT(Loader)
};

}  // namespace tapsmith
