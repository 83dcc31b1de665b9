#pragma once
// A label: sets the text of the first engine text in its object or below.
// The engine has one text type for classic and signed-distance text, so
// both accessors give the same component.
#include <string_view>

#include "engine/ui.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

class TextBehaviour : public RectTransformBehaviour {
  ENGINE_COMPONENT(TextBehaviour)
 public:
  engine::Transient<engine::Ref<engine::Text>> text;

  void Awake() override;
  engine::Text* Text();
  engine::Text* SdfText() { return Text(); }
  // Nothing without a text.
  void Set(std::string_view value);
  void SetEnable(bool enable);
};

}  // namespace tapsmith
