/*
 * Works out step, label and scale afresh each frame from the view's real age, so there is no
 * counter to reset and a slow frame simply skips ahead.
 */
#include "stage/start_countdown.h"

#include <algorithm>
#include <string>

#include <glm/vec3.hpp>

#include "engine/game_object.h"

namespace tapsmith {

void StartCountdown::Update() {
  auto* view = gameObject()->GetComponent<InterfaceBehaviour>();
  engine::Text* label = m_label.get();
  if (!view || !label) return;
  const float since = view->Since(true);
  // At 1.2 s the quotient is 2.4: step 2, label "1", 0.4 of the way in.
  const int step = static_cast<int>(since / kStep);
  if (step >= kSteps) {
    view->Release();
    return;
  }
  label->text = step + 1 < kSteps ? std::to_string(kSteps - 1 - step) : "GO!";
  const float into = since / kStep - static_cast<float>(step);
  const float scale = 1.4f - 0.4f * std::min(into * 4.0f, 1.0f);
  label->rectTransform()->SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

}  // namespace tapsmith
