#pragma once
// The bridge to the publisher's SDK: initialises it and, when it reports
// ready, runs the game's start-up choice. The loader runs that choice too;
// whichever comes first starts the game, the other does nothing.
//
// TirraneSdk is the SDK's side of the bridge on a desktop: it reports ready
// on the main thread one frame after it is initialised and calls each ready
// listener once.
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/var.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

class TirraneSdk : public engine::Behaviour {
  ENGINE_COMPONENT(TirraneSdk)
 public:
  // The SDK object of the listener's object, made on first use.
  static TirraneSdk* Api(engine::GameObject* host);

  void SetReadyListener(engine::Callback listener);
  void Initialize();
  bool IsReady() const { return *bReady; }

 private:
  engine::Routine ReportReady();
  engine::Transient<std::vector<engine::Callback>> listeners;
  engine::Transient<bool> bInitializing;
  engine::Transient<bool> bReady;
};

class TirraneEventListener : public FrameworkBehaviour {
  ENGINE_COMPONENT(TirraneEventListener)
 public:
  static engine::Ref<TirraneEventListener> This;
  static bool Is() { return static_cast<bool>(This); }

  // The SDK's ready event.
  void funcReady(engine::Var wParam, engine::Var lParam);

  void Awake() override;
};

}  // namespace tapsmith
