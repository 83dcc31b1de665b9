#pragma once
// A grid layout for UI children: fixed-size cells, filled row by row from
// the upper-left corner of the object's rectangle, laid out after every
// update of the frame (LateUpdate). Inactive children take no cell.
#include <glm/vec2.hpp>

#include "engine/component.h"

namespace engine {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup : public Behaviour {
  ENGINE_COMPONENT(GridLayoutGroup)
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  RectOffset padding;
  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f, 0.0f};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  // Columns for `cells` laid-out children in the current rectangle.
  int ColumnCount(int cells) const;
  // Places the active children now.
  void SetLayout();

 protected:
  void LateUpdate() override { SetLayout(); }
};

}  // namespace engine
