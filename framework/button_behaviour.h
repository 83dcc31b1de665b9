#pragma once
// The button base and its click path: the input gate, the shared click
// sound, then the Click virtual (only while the component is enabled). A
// button wakes bound to the click of the engine button on its object.
#include <functional>

#include "engine/var.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

class SoundComponent;
class ViewBehaviour;

class ButtonBehaviour : public RectTransformBehaviour {
 public:
  // The click every button plays: a slot the game fills with its shared
  // button sound (the play scene's sound controller), none until then.
  static engine::Ref<SoundComponent> ClickSound;

  void Awake() override;

  virtual void OnClick();
  // Every click that passes the input gate sounds, enabled or not.
  virtual void PlayClickSound();
  virtual void Inactive() {}
  virtual void Active() {}
  // Grays the button's images (and those of its active children) out, or
  // brings them back; images on objects with Ungrayscale are left alone.
  void Grayscale(bool on);
  // The engine button's click, in the callback shape.
  void funcClick(engine::Var, engine::Var) { OnClick(); }

 protected:
  virtual bool Click() { return false; }
  // Whether a click that passed the gate reaches Click: while the button
  // component is enabled.
  virtual bool Clickable() const { return Enabled(); }
};

// Closes (releases) the nearest view above it.
class ButtonClose : public ButtonBehaviour {
  ENGINE_COMPONENT(ButtonClose)
 public:
  engine::Transient<engine::Ref<ViewBehaviour>> m_view;
  void Awake() override;

 protected:
  bool Click() override;
};

// A list item's button: the click path (the gate and the click sound) with
// no action of its own.
class ItemBehaviour : public ButtonBehaviour {
  ENGINE_COMPONENT(ItemBehaviour)
};

}  // namespace tapsmith
