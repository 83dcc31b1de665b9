/*
 * Looks the graphic up on waking or on first use; without one, the alpha reads 0 and writes are
 * ignored.
 */
#include "framework/graphic_behaviour.h"

#include "framework/util.h"

namespace tapsmith {

void GraphicBehaviour::Awake() { AwakeGraphic(); }

void GraphicBehaviour::AwakeGraphic() {
  if (IsWoken()) return;
  AwakeRectTransform();
  graphic = engine::Ref<engine::Graphic>(GetComponentInChildren<engine::Graphic>());
}

engine::Graphic* GraphicBehaviour::Graphic() {
  // Awake is virtual, so a subclass's own wake handler runs here.
  if (!IsWoken()) Awake();
  return graphic->get();
}

float GraphicBehaviour::Alpha() {
  engine::Graphic* g = Graphic();
  return g ? g->color.a : 0.0f;
}

void GraphicBehaviour::Alpha(float value) {
  if (engine::Graphic* g = Graphic()) g->color = CUtil::SetAlpha(g->color, value);
}

}  // namespace tapsmith
