#pragma once
// Marks the rect under a canvas that is fitted to the screen's safe area;
// views placed below it stay clear of the screen's cut-outs.
#include "framework/behaviour_bases.h"

namespace tapsmith {

class SafeAreaBehaviour : public RectTransformBehaviour {
  ENGINE_COMPONENT(SafeAreaBehaviour)
};

}  // namespace tapsmith
