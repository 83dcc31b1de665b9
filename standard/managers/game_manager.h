#pragma once
// The application shell: one instance for the whole run, kept across scene
// loads. It routes the back button (common screens first, then the game's
// BackButtonAction), hands the end of the logo screen to the game, pauses
// the game through the global time scale and runs routines for static
// callers on its persistent object. A quit request always goes ahead (the
// engine has no veto on quitting, so there is no handler to register).
#include <functional>

#include "engine/component.h"
#include "engine/routine.h"
#include "standard/managers/common_ui.h"

namespace standard {

class GameManager : public engine::Behaviour {
  ENGINE_COMPONENT(GameManager)
 public:
  static GameManager* Instance() { return instance_.get(); }
  // Setting it sets the global time scale: 0 paused, 1 not.
  static bool Pause() { return pause_; }
  static void SetPause(bool pause);
  // False from the shell's wake on; only the shell writes it.
  static bool PlayedTodayGame() { return playedTodayGame_; }
  // Called when the logo screen ends.
  static inline std::function<void()> EndLogoScreenAction;
  // Called for a back-button press no common screen took.
  static inline std::function<void()> BackButtonAction;

  // The common UI on the shell's object or below it, found when it wakes.
  engine::Ref<CommonUI> commonUI;

  // Starts a routine on the shell's persistent object; an empty handle
  // without a shell.
  static engine::Coroutine StartStaticCoroutine(engine::Routine routine);
  static void QuitApplication();
  void OnClickBackButton();
  void EndLogoScreen();

 protected:
  void Awake() override;
  void Update() override;

 private:
  static inline engine::Ref<GameManager> instance_;
  static inline bool pause_ = false;
  static inline bool playedTodayGame_ = false;
};

}  // namespace standard
