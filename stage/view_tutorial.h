#pragma once
// The tap hint "Tutorial": freezes the game (time scale 0) while it is up
// and closes when the player releases the pointer, no sooner than a short
// real-time delay after it opened, so the press that brought the finger
// down for the previous nail cannot close it at once. Closing swings the
// hammer (forced, so it strikes the nail the hint was for) and lets the
// player's own taps swing from then on.
#include "framework/interface_behaviour.h"

namespace tapsmith {

class ViewTutorial : public ViewBehaviour {
  ENGINE_COMPONENT(ViewTutorial)
 public:
  static constexpr const char* kPath = "Tutorial";
  // Real seconds the hint stays up before a release closes it.
  static constexpr float kMinOpenSeconds = 0.15f;

  // Opens a new hint under the UI canvas on every call.
  static void ON();
  // A hint is up (open and not released). The hint keeps no instance of its
  // own: the play's hold and the stand-in player ask the UI facade.
  static bool Is() { return CInterface::OpenView<ViewTutorial>() != nullptr; }

  bool HoldsPlay() const override { return false; }  // one of the play's own views

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace tapsmith
