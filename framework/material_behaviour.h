#pragma once
// Holds a renderer's colour source and its default colour; sets the colour.
// The engine has no separate material objects: the renderer carries the
// colour its drawing uses.
#include "engine/color.h"
#include "engine/color_target.h"
#include "engine/sprite.h"

namespace tapsmith {

class MaterialBehaviour : public engine::Behaviour {
  ENGINE_COMPONENT(MaterialBehaviour)
 public:
  engine::Color defaultColor = engine::Color::White();
  engine::Ref<engine::Renderer> material;

  void Set(engine::Color color) {
    if (auto* target = dynamic_cast<engine::ColorTarget*>(material.get())) target->SetColor(color);
  }
  engine::Color GetDefaultColor() const { return defaultColor; }
};

}  // namespace tapsmith
