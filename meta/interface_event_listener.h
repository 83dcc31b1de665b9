#pragma once
// The play HUD of "MainUI": the running score, the play-screen group the
// stages show or hide, and the gold counter the coin bursts fly to. Every
// call is static and does nothing without a HUD or without its target. The
// HUD listens to the play's score and play-screen events while it exists.
#include <cstddef>

#include "engine/game_object.h"
#include "engine/ui.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

class InterfaceEventListener : public FrameworkBehaviour {
  ENGINE_COMPONENT(InterfaceEventListener)
 public:
  static engine::Ref<InterfaceEventListener> This;

  engine::Ref<engine::Text> m_score;
  engine::Ref<engine::GameObject> m_play_screen;
  engine::Ref<engine::Transform> m_gold;  // the gold counter object

  void Awake() override;

  // "SCORE " and the number.
  static void Score(int n);
  static void PlayScreen(bool show);
  // Where flying coins land; none without a HUD or a gold counter.
  static engine::Transform* Gold();

 protected:
  void OnDestroy() override;

 private:
  struct Keys {
    size_t score = 0, playScreen = 0;  // 0: not subscribed
  };
  engine::Transient<Keys> keys_;  // a cloned HUD subscribes for itself
};

}  // namespace tapsmith
