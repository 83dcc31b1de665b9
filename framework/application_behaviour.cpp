/*
 * Publishes the root through the static This, collects the services below it and starts the game
 * flow once. The start needs both funcStartup and UIReady, in either order: whichever comes second
 * runs the first load. Coroutine ties a callback to an asynchronous operation, with the root
 * running the routine.
 */
#include "framework/application_behaviour.h"

#include "framework/message_queue.h"
#include "framework/phase.h"
#include "framework/sound.h"
#include "framework/time_service.h"
#include "framework/util.h"
#include "framework/assets.h"

namespace tapsmith {

engine::Ref<ApplicationBehaviour> ApplicationBehaviourBase::This;

void ApplicationBehaviourBase::Awake() {
  // Set before AwakeFramework, which copies This into the root's own application reference; in the
  // other order that reference would be empty on the first run.
  This = engine::Ref<ApplicationBehaviour>(dynamic_cast<ApplicationBehaviour*>(this));
  AwakeFramework();
  Bind();
}

void ApplicationBehaviourBase::Bind() {
  // In this order; a missing service stays none.
  Game = GetComponentInChildren<GameFlowBehaviour>(true);
  MessageQueue = GetComponentInChildren<CMessageQueue>(true);
  Sound = GetComponentInChildren<CSound>(true);
  Phase = GetComponentInChildren<CPhase>(true);
  Time = GetComponentInChildren<CTime>(true);
}

void ApplicationBehaviour::Awake() {
  ApplicationBehaviourBase::Awake();
  Assets = GetComponentInChildren<CAssets>(true);
}

void ApplicationBehaviourBase::funcStartup(engine::Var, engine::Var) {
  if (*bStartup) return;
  if (!*bUIReady) {
    // A stage load now could not put up its transition under the UI
    // canvas and would be lost; the start waits for the UI scene.
    bStartupHeld = true;
    return;
  }
  // Set before the calls below, so a start requested from inside them returns at once.
  bStartup = true;
  if (GameFlowBehaviour* game = Game.get()) {
    game->FirstLoad();
    game->Startup();
  }
}

void ApplicationBehaviourBase::UIReady() {
  // Must be true before funcStartup runs again, or the start would be held once more.
  bUIReady = true;
  if (*bStartupHeld) {
    bStartupHeld = false;
    funcStartup(nullptr, nullptr);
  }
}

void ApplicationBehaviourBase::Coroutine(engine::AsyncOperationPtr wait, engine::Callback func, engine::Var wParam,
                                         engine::Var lParam) {
  if (!wait) return;
  StartCoroutine(Coroutine_(std::move(wait), std::move(func), std::move(wParam), std::move(lParam)));
}

engine::Routine ApplicationBehaviourBase::Coroutine_(engine::AsyncOperationPtr wait, engine::Callback func,
                                                     engine::Var wParam, engine::Var lParam) {
  // The routine holds its parameters by value, so they outlast the caller's copies during the
  // wait.
  co_await wait;
  if (func) func(wParam, lParam);
}

engine::Transform* ApplicationBehaviourBase::Instantiate(std::string_view path) { return CUtil::Create(path); }

engine::Transform* ApplicationBehaviourBase::Instantiate(engine::Transform* parent, const engine::Object* original) {
  return CUtil::Create(parent, original);
}

}  // namespace tapsmith
