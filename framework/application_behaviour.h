#pragma once
// The application root: binds the framework services among its children and
// is the framework's single static access point. Every static facade asks
// IsStartup first and does nothing while no root exists.
#include <string_view>

#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/var.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

class CMessageQueue;
class CSound;
class CPhase;
class CTime;
class CAssets;
class ApplicationBehaviour;

// The game-flow service as the root and the screens reach it (`Game` of the
// root): the run's first play scene, the start-up's last step and the two
// scene chains other parts ask for. The stage's game flow (CGame) is the
// one implementation, so the framework names no stage type.
class GameFlowBehaviour : public FrameworkBehaviour {
 public:
  // The first play scene of the run: the challenge in challenge mode, the
  // saved stage once the tutorial has been seen, else the tutorial.
  virtual void FirstLoad() = 0;
  // The start-up's last step, after the first load was asked for.
  virtual void Startup() = 0;
  // The scene chains to the saved stage and to the challenge.
  virtual void StageLoad() = 0;
  virtual void ChallengeLoad(int index) = 0;
};

class ApplicationBehaviourBase : public FrameworkBehaviour {
 public:
  static engine::Ref<ApplicationBehaviour> This;
  static bool IsStartup() { return static_cast<bool>(This); }

  engine::Ref<GameFlowBehaviour> Game;
  engine::Ref<CMessageQueue> MessageQueue;
  engine::Ref<CSound> Sound;
  engine::Ref<CPhase> Phase;
  engine::Ref<CTime> Time;

  // Chooses the first play scene, once. A call that comes before the UI
  // scene has been taken in (the publisher's ready signal can be that
  // early) is held and runs when UIReady is called.
  virtual void funcStartup(engine::Var wParam, engine::Var lParam);
  // The UI scene is loaded and its canvas (if any) known: a held start runs.
  void UIReady();

  // Calls func(wParam, lParam) from a routine on the root once `wait` has
  // completed; without a wait object nothing happens.
  void Coroutine(engine::AsyncOperationPtr wait, engine::Callback func, engine::Var wParam, engine::Var lParam);

  // The template at `path` instantiated at the scene root; none for an
  // empty path or one that names no template.
  static engine::Transform* Instantiate(std::string_view path);
  // A new instance of `original` under `parent` with its local placement.
  static engine::Transform* Instantiate(engine::Transform* parent, const engine::Object* original);

  void Awake() override;

 protected:
  void Start() override {}
  // Finds the services on the root's object and its children.
  void Bind();

 private:
  static engine::Routine Coroutine_(engine::AsyncOperationPtr wait, engine::Callback func, engine::Var wParam,
                                    engine::Var lParam);
  engine::Transient<bool> bStartup;
  engine::Transient<bool> bUIReady;
  engine::Transient<bool> bStartupHeld;
};

class ApplicationBehaviour : public ApplicationBehaviourBase {
  ENGINE_COMPONENT(ApplicationBehaviour)
 public:
  engine::Ref<CAssets> Assets;

  void Awake() override;
};

}  // namespace tapsmith
