/*
 * Builds the basic pieces of a UI tree, with each helper making or decorating one object and
 * returning it so that calls can be chained into a template.
 */
#include "content/meta_ui.h"

#include <utility>

#include "framework/layer.h"

namespace content::meta_ui {

engine::GameObject* Node(const char* name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size) {
  engine::GameObject* go = engine::GameObject::Create(name, parent, true);
  go->layer = tapsmith::CLayer::nUI;
  engine::RectTransform* rect = go->rectTransform();
  // Equal minimum and maximum anchors pin the node to one point, so `size` is its real size and
  // does not follow the parent.
  rect->anchorMin = anchor;
  rect->anchorMax = anchor;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return go;
}

engine::GameObject* Fill(const char* name, engine::Transform* parent, glm::vec2 min, glm::vec2 max) {
  engine::GameObject* go = Node(name, parent, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  engine::RectTransform* rect = go->rectTransform();
  rect->anchorMax = {1.0f, 1.0f};
  rect->SetOffsetMin(min);
  // Offsets are measured from the anchors, so those are stretched first. `max` is a positive inset
  // and is negated: {10, 20} becomes {-10, -20}.
  rect->SetOffsetMax({-max.x, -max.y});
  return go;
}

engine::Text* Label(engine::GameObject* go, std::string text, int fontSize, engine::TextAnchor alignment,
                    engine::Color color) {
  auto* label = go->AddComponent<engine::Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->wrap = false;
  label->color = color;
  // Text does not catch pointer hits.
  label->raycastTarget = false;
  return label;
}

engine::Image* Panel(engine::GameObject* go, engine::Color color, bool raycastTarget) {
  auto* image = go->AddComponent<engine::Image>();
  image->color = color;
  image->raycastTarget = raycastTarget;
  return image;
}

}  // namespace content::meta_ui
