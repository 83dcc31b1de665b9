#pragma once
// The scene transition: a full-screen overlay view that freezes the last
// rendered frame, runs the scene switch beneath it and then fades the
// picture out. CSceneChanger creates the overlay and remembers it, so one
// switch runs at a time and a request made while one runs is dropped.
#include <memory>

#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/var.h"
#include "framework/behaviour_bases.h"
#include "framework/message_queue.h"
#include "stage/game_behaviour.h"

namespace tapsmith {

class SceneChangerBehaviour;

class CSceneChanger {
 public:
  // The overlay from its creation until End; none between switches.
  static engine::Ref<SceneChangerBehaviour> Current;

  // Creates the "CaptureSceneChanger" view under the UI canvas; once it has
  // captured the screen it calls callback(wParam, lParam). Dropped (the
  // callback is never called) while a switch runs, or when the view cannot
  // be created.
  static void Begin(engine::Callback callback, engine::Var wParam, engine::Var lParam);
  // The new scene is in place: the overlay fades out, and a new Begin is
  // accepted from now on. Nothing happens without a current overlay.
  static void End();
  static bool IsRunning() { return static_cast<bool>(Current); }
};

class SceneChangerBehaviour : public RectTransformBehaviour {
 public:
  static constexpr eScene kNoScene = static_cast<eScene>(-1);

  eScene eNextScene = kNoScene;  // loaded additively once the screen is captured
  tagCallback callback;          // called instead of a load
  // The full-screen graphic that shows the captured picture; found among
  // the children when the overlay wakes.
  engine::Ref<engine::Image> m_rawImage;

  void Set(eScene scene, engine::Callback cb, engine::Var wParam, engine::Var lParam);
  // Changes the enabled state only when it differs.
  void SetEnable(bool enable);
  // Lets the fade run, as End does, without clearing the current overlay.
  void OFF() { SetEnable(true); }
  // Whether the screen has been captured and the switch started.
  bool IsCaptured() const { return *bCaptured; }
  // The captured frame, none before the capture or when nothing could be
  // read back (no renderer).
  const std::shared_ptr<engine::Texture>& Picture() const { return *picture; }

  void Awake() override;

 protected:
  // Loads eNextScene (with the stored callback) or calls the callback.
  virtual void Execute();
  // One step of the fade, each frame while enabled after the capture.
  virtual void Transition() {}

  void Update() override;

 private:
  engine::Routine CaptureAtEndOfFrame();
  void Capture();

  engine::Transient<bool> bCaptureQueued;
  engine::Transient<bool> bCaptured;
  // Owns the read-back texture the raw image shows (the image holds a
  // weak handle).
  engine::Transient<std::shared_ptr<engine::Texture>> picture;
};

class CaptureSceneChanger : public SceneChangerBehaviour {
  ENGINE_COMPONENT(CaptureSceneChanger)
 public:
  float fFrom = 1.0f;   // alpha at the start of the fade
  float fTo = 0.0f;     // alpha at its end
  float fLerp = 0.0f;   // progress 0..1
  float fSpeed = 3.0f;  // progress per second of game time
  float fPower = 2.0f;  // exponent of the ease

 protected:
  void Transition() override;
};

}  // namespace tapsmith
