#include "framework/outarea_behaviour.h"

#include <algorithm>

#include "engine/screen.h"

namespace tapsmith {

void OutareaBehaviour::Awake() {
  const float W = static_cast<float>(engine::Screen::Width());
  const float H = static_cast<float>(engine::Screen::Height());
  const engine::Rect safe = engine::Screen::SafeArea();
  // The screen reports no orientation: a window at least as tall as it is
  // wide counts as portrait.
  const bool portrait = H >= W;
  const glm::vec2 farInsets(W - safe.width - safe.x, H - safe.height - safe.y);
  const glm::vec2 nearInsets(safe.x, safe.y);
  const glm::vec2 navigation = portrait ? farInsets : glm::max(nearInsets, farInsets);
  const glm::vec2 status = portrait ? nearInsets : navigation;
  if (m_navigation) m_navigation->sizeDelta = navigation;
  if (m_status) m_status->sizeDelta = status;
}

}  // namespace tapsmith
