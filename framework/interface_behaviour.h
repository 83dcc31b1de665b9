#pragma once
// Views: every screen and pop-up is a resource template whose root carries a
// ViewBehaviour subclass. CInterface instantiates them by path under the UI
// canvas of "MainUI"; a view destroys itself when it is released.
#include <string_view>

#include "engine/transform.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

class CanvasBehaviour;
class ScrollViewBehaviour;

class InterfaceBehaviour : public FrameworkBehaviour {
 public:
  float fOpenUnscaledTime = 0.0f;  // real time when the view woke
  float fOpenTime = 0.0f;          // scaled time when the view woke
  engine::Transient<engine::Ref<engine::RectTransform>> rectTransform;
  engine::Transient<engine::Ref<ScrollViewBehaviour>> scrollView;

  void Awake() override;

  // The view's own rect transform, none on a plain transform.
  engine::RectTransform* _RectTransform() { return rectTransform->get(); }
  // The first scroll view among the view's children, searched until found.
  ScrollViewBehaviour* ScrollView();
  // Draws the view in front of its siblings.
  void Fore();
  // Seconds since the view woke.
  float Since(bool unscaled) const;
  // Destroys the view's object (at the end of the frame).
  virtual bool Release();
  // Whether the play waits while this view is open. A screen over the play
  // (settings, rewards, roulette) holds it; the play's own views (hints,
  // count-downs, the failure view and its leaderboard) say no.
  virtual bool HoldsPlay() const { return true; }
  // Whether this view stands for the end of the play (the failure screen):
  // no swing is taken and the play's speed is not restored while it is open.
  virtual bool EndsPlay() const { return false; }

 protected:
  // Views that keep a static instance clear it here.
  void OnDestroy() override {}
};

class ViewBehaviour : public InterfaceBehaviour {
  ENGINE_COMPONENT(ViewBehaviour)
};

// The UI facade. Every Create makes a new instance; a view that may exist
// only once checks its own instance before calling.
class CInterface {
 public:
  // The UI canvas of "MainUI"; none before the loader found it.
  static CanvasBehaviour* GetCanvas();
  static engine::Transform* Create(std::string_view path);
  // A missing canvas means the UI canvas.
  static engine::Transform* Create(std::string_view path, CanvasBehaviour* canvas);
  static engine::Transform* Create(std::string_view path, engine::Transform* parent);
  // Under the UI canvas, placed at the world point. A template whose root is
  // not a rect transform gives none, and its instance is destroyed again.
  static engine::RectTransform* CreateAt(float x, float y, float z, std::string_view path);
  // Whether a view that holds the play is open under the UI canvas (and not
  // released).
  static bool IsPlayHeld();
  // Whether any view at all is open there.
  static bool IsViewOpen();
  // Whether a view that ends the play is open there (and not released).
  static bool IsPlayOver();
  // The first view of type T open there (and not released), or none.
  template <class T>
  static T* OpenView() {
    return static_cast<T*>(FindOpenView([](const InterfaceBehaviour& v) { return dynamic_cast<const T*>(&v) != nullptr; }));
  }

 private:
  static InterfaceBehaviour* FindOpenView(bool (*match)(const InterfaceBehaviour&));
};

}  // namespace tapsmith
