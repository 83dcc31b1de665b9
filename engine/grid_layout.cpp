/*
 * Arranges active rectangle children in a grid: the column count comes from the constraint or the
 * available width, and each child's index then gives its row, column and position.
 */
#include "engine/grid_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/game_object.h"

namespace engine {

int GridLayoutGroup::ColumnCount(int cells) const {
  int count = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount: return count;
    // Rounds up so that the rows suffice: 7 cells in 3 rows give (7 + 2) / 3 = 3 columns.
    case Constraint::FixedRowCount: return std::max(1, (cells + count - 1) / count);
    case Constraint::Flexible: break;
  }
  RectTransform* rt = gameObject()->rectTransform();
  float width = rt ? rt->GetRect().width : 0.0f;
  // The last column needs no spacing after it, so one is added back: width 320, cells 100 and
  // spacing 10 give 330 / 110 = 3.
  float usable = width - static_cast<float>(padding.left + padding.right) + spacing.x;
  float step = cellSize.x + spacing.x;
  return step > 0 ? std::max(1, static_cast<int>(std::floor(usable / step))) : 1;
}

void GridLayoutGroup::SetLayout() {
  std::vector<RectTransform*> cells;
  for (Transform* child : transform()->Children())
    if (child->gameObject()->ActiveSelf() && child->IsRect()) cells.push_back(static_cast<RectTransform*>(child));
  const int columns = ColumnCount(static_cast<int>(cells.size()));
  for (size_t i = 0; i < cells.size(); ++i) {
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    RectTransform* c = cells[i];
    c->anchorMin = c->anchorMax = {0.0f, 1.0f};
    c->sizeDelta = cellSize;
    // This places the pivot, hence the pivot shares of the cell size; y is negative going down
    // from the top anchor.
    c->anchoredPosition = {static_cast<float>(padding.left) + col * (cellSize.x + spacing.x) + cellSize.x * c->pivot.x,
                           -(static_cast<float>(padding.top) + row * (cellSize.y + spacing.y)) -
                               cellSize.y * (1.0f - c->pivot.y)};
  }
}

}  // namespace engine
