#pragma once
// Page-indicator dots: one selected colour, the rest deselected. The dots
// are made from a template, or already exist as images under the indicator
// (UsePrepared). Moving past either end keeps the selection at that end.
#include <vector>

#include "engine/color.h"
#include "engine/ui.h"

namespace standard {

class ListIndicator : public engine::Behaviour {
  ENGINE_COMPONENT(ListIndicator)
 public:
  // ---- authored ----
  bool UsePrepared = false;
  engine::Ref<engine::GameObject> IndicatorObject;  // template of one dot
  engine::Color selectedColor = engine::Color::White();
  engine::Color deselectedColor{1, 1, 1, 0.5f};

  int listNum = 0;
  std::vector<engine::Ref<engine::Image>> indicatorImages;
  int selectedIndex = 0;

  // Makes `count` dots under the indicator and switches the template off;
  // nothing with prepared or existing dots.
  void Init(int count);
  // Selects dot `index` (an index outside the dots only deselects them all).
  void Show(int index);
  void Move(bool right);

 protected:
  void Awake() override;
};

}  // namespace standard
