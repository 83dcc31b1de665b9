/*
 * Forwards the play's requests to the failure view, the HUD and the view factory, keeping no
 * state, so that callers need none of those screens' headers.
 */
#include "stage/play_views.h"

#include "framework/util.h"
#include "meta/view_failed.h"
#include "meta/interface_event_listener.h"
#include "framework/interface_behaviour.h"

namespace tapsmith {

void FailedView::OpenDelayed() {
  ViewFailed::ONAndDelay();
}

void FailedView::Close() {
  ViewFailed::OFF();
}

bool FailedView::IsOpen() {
  return ViewFailed::Is();
}

void PlayHud::Score(int score) {
  InterfaceEventListener::Score(score);
}

void PlayHud::PlayScreen(bool show) {
  InterfaceEventListener::PlayScreen(show);
}

void OpenView(std::string_view path) {
  CInterface::Create(path);
}

}  // namespace tapsmith
