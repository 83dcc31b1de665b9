#include "stage/play_views.h"

#include "framework/util.h"
#if __has_include("meta/view_failed.h")
#include "meta/view_failed.h"
#define TAPSMITH_HAS_VIEW_FAILED 1
#endif
#if __has_include("meta/interface_event_listener.h")
#include "meta/interface_event_listener.h"
#define TAPSMITH_HAS_PLAY_HUD 1
#endif
#if __has_include("framework/interface_behaviour.h")
#include "framework/interface_behaviour.h"
#define TAPSMITH_HAS_INTERFACE 1
#endif

namespace tapsmith {

void FailedView::OpenDelayed() {
#ifdef TAPSMITH_HAS_VIEW_FAILED
  ViewFailed::ONAndDelay();
#endif
}

void FailedView::Close() {
#ifdef TAPSMITH_HAS_VIEW_FAILED
  ViewFailed::OFF();
#endif
}

bool FailedView::IsOpen() {
#ifdef TAPSMITH_HAS_VIEW_FAILED
  return ViewFailed::Is();
#else
  return false;
#endif
}

void PlayHud::Score([[maybe_unused]] int score) {
#ifdef TAPSMITH_HAS_PLAY_HUD
  InterfaceEventListener::Score(score);
#endif
}

void PlayHud::PlayScreen([[maybe_unused]] bool show) {
#ifdef TAPSMITH_HAS_PLAY_HUD
  InterfaceEventListener::PlayScreen(show);
#endif
}

void OpenView(std::string_view path) {
#ifdef TAPSMITH_HAS_INTERFACE
  CInterface::Create(path);
#else
  CUtil::Create(path);
#endif
}

}  // namespace tapsmith
