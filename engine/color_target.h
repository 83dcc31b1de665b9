#pragma once
// Something with a colour that an animation can drive (UI images and texts,
// sprite renderers). Components implement this next to their base class; the
// animator finds it on the target object by a dynamic cast.
#include "engine/color.h"

namespace engine {

class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color GetColor() = 0;
  virtual void SetColor(Color color) = 0;
};

}  // namespace engine
