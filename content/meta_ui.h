#pragma once
// Small builders for the UI templates of the score and failure screens.
#include <string>

#include <glm/vec2.hpp>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/ui.h"

namespace content::meta_ui {

// A UI child anchored at one point of its parent.
engine::GameObject* Node(const char* name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size);
// A UI child filling its parent, inset by `min` (left, bottom) and `max`
// (right, top).
engine::GameObject* Fill(const char* name, engine::Transform* parent, glm::vec2 min = {0.0f, 0.0f},
                         glm::vec2 max = {0.0f, 0.0f});
engine::Text* Label(engine::GameObject* go, std::string text, int fontSize, engine::TextAnchor alignment,
                    engine::Color color = engine::Color::White());
engine::Image* Panel(engine::GameObject* go, engine::Color color, bool raycastTarget = false);

}  // namespace content::meta_ui
