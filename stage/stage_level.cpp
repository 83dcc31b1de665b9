/*
 * Looks up the object's own Text once at wake and rewrites it at each enable, so a stage change
 * shows only after re-enabling.
 */
#include "stage/stage_level.h"

#include <string>

#include "engine/game_object.h"
#include "stage/game_behaviour.h"

namespace tapsmith {

void StageLevel::Awake() { m_text = engine::Ref<engine::Text>(GetComponent<engine::Text>()); }

void StageLevel::OnEnable() {
  if (engine::Text* text = m_text->get()) text->text = "LEVEL " + std::to_string(GameBehaviour::GetStageNumber(true));
}

}  // namespace tapsmith
