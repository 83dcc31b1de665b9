#pragma once
// The library managers' single-instance rule: the first live copy to wake
// becomes the instance; a later copy switches its own object off while the
// first is alive. The instance handle is never cleared; it reads as none once
// the object it names has been destroyed, so a fresh copy can take over then.
#include "engine/game_object.h"
#include "engine/object.h"

namespace standard {

// Returns true when `self` is (now) the instance; false when another live
// instance holds the place, in which case `self`'s object is switched off.
template <class T>
bool ClaimSingleInstance(engine::Ref<T>& instance, T* self) {
  if (instance && instance.get() != self) {
    self->gameObject()->SetActive(false);
    return false;
  }
  instance = engine::Ref<T>(self);
  return true;
}

}  // namespace standard
