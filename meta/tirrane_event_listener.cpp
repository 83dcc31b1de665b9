/*
 * Waking the listener finds or adds the SDK component on its own object, registers funcReady and
 * then starts initialisation. ReportReady later calls the registered listeners, and funcReady
 * hands the signal to the application root if there is one.
 */
#include "meta/tirrane_event_listener.h"

#include <algorithm>

#include "engine/game_object.h"
#include "framework/application_behaviour.h"

namespace tapsmith {

engine::Ref<TirraneEventListener> TirraneEventListener::This;

TirraneSdk* TirraneSdk::Api(engine::GameObject* host) {
  if (!host) return nullptr;
  if (auto* sdk = host->GetComponent<TirraneSdk>()) return sdk;
  return host->AddComponent<TirraneSdk>();
}

void TirraneSdk::SetReadyListener(engine::Callback listener) {
  if (!listener) return;
  // A callback already in the list is not added again, so registering twice still gives one call.
  if (std::find(listeners->begin(), listeners->end(), listener) == listeners->end()) listeners->push_back(listener);
}

void TirraneSdk::Initialize() {
  // Calls made while starting or after the report do nothing, so the listeners hear a single
  // report.
  if (*bInitializing || *bReady) return;
  bInitializing = true;
  StartCoroutine(ReportReady());
}

engine::Routine TirraneSdk::ReportReady() {
  // The list is read only after this wait, so a listener added later in the frame of Initialize is
  // still called.
  co_await engine::WaitForNextFrame{};
  bInitializing = false;
  bReady = true;
  // A listener may register another while being called.
  std::vector<engine::Callback> calls = *listeners;
  for (const engine::Callback& call : calls)
    if (call) call(nullptr, nullptr);
}

void TirraneEventListener::Awake() {
  This = engine::Ref<TirraneEventListener>(this);
  FrameworkBehaviour::Awake();
  if (TirraneSdk* sdk = TirraneSdk::Api(gameObject())) {
    sdk->SetReadyListener(engine::Callback::Of(this, &TirraneEventListener::funcReady));
    sdk->Initialize();
  }
}

void TirraneEventListener::funcReady(engine::Var, engine::Var) {
  if (ApplicationBehaviour* root = ApplicationBehaviourBase::This.get()) root->funcStartup(nullptr, nullptr);
}

}  // namespace tapsmith
