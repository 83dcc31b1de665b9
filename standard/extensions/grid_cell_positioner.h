#pragma once
// Staggers the columns of a UI grid: after the grid has laid its children
// out, each child's anchored y is set from its row and shifted by its
// column's entry of additionalHeight. A one-column grid is left alone.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/component.h"
#include "engine/grid_layout.h"

namespace standard {

class GridCellPositioner : public engine::Behaviour {
  ENGINE_COMPONENT(GridCellPositioner)
 public:
  GridCellPositioner() { SetLateUpdateLast(true); }  // after the grid's own layout

  // ---- authored ----
  std::vector<float> additionalHeight;  // one entry per column; missing entries shift by 0

  engine::Ref<engine::GridLayoutGroup> gridLayoutGroup;
  int constraintCount = 0, childCount = 0, colNum = 0, rowNum = 0;
  float baseHeight = 0;
  glm::vec2 newPos{0.0f};

 protected:
  void LateUpdate() override;
};

}  // namespace standard
