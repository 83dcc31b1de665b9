/*
 * Derives visibility from the game clock alone, so it keeps no timer.
 */
#include "framework/flicker.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"

namespace tapsmith {

void Flicker::Awake() { m_graphic = engine::Ref<engine::Graphic>(GetComponentInChildren<engine::Graphic>()); }

void Flicker::Update() {
  engine::Graphic* graphic = m_graphic->get();
  if (!graphic) return;
  // At 3.4 s the remainder 1.4 truncates to 1, so the graphic is hidden.
  const bool show = static_cast<int>(std::fmod(engine::Time::Now(), 2.0)) == 0;
  if (graphic->Enabled() != show) graphic->SetEnabled(show);
}

}  // namespace tapsmith
