/*
 * Recomputes the anchored y of the grid's children in each LateUpdate and keeps their x. The
 * height is built from the row rather than added to the current y, so column shifts do not pile up
 * over frames.
 */
#include "standard/extensions/grid_cell_positioner.h"

#include "engine/game_object.h"

namespace standard {

void GridCellPositioner::LateUpdate() {
  gridLayoutGroup = engine::Ref<engine::GridLayoutGroup>(GetComponent<engine::GridLayoutGroup>());
  engine::GridLayoutGroup* grid = gridLayoutGroup.get();
  if (!grid) return;
  constraintCount = grid->constraintCount;  // the column count, whatever the constraint mode
  // This also keeps a zero count out of the division and modulo below.
  if (constraintCount <= 1) return;
  engine::Transform* t = transform();
  childCount = t->ChildCount();
  for (int i = 0; i < childCount; ++i) {
    engine::RectTransform* child = t->GetChild(i)->gameObject()->rectTransform();
    if (!child) continue;
    // With 3 columns, child 7 is in column 1, row 2. With cell height 100, spacing 10 and no top
    // padding, its base height is -(200 + 30) = -230.
    colNum = i % constraintCount;
    rowNum = i / constraintCount;
    baseHeight = static_cast<float>(grid->padding.top) -
                 (grid->cellSize.y * static_cast<float>(rowNum) + grid->spacing.y * static_cast<float>(rowNum + 1));
    float shift = static_cast<size_t>(colNum) < additionalHeight.size() ? additionalHeight[static_cast<size_t>(colNum)]
                                                                         : 0.0f;
    newPos = {child->anchoredPosition.x, baseHeight + shift};
    child->anchoredPosition = newPos;
  }
}

}  // namespace standard
