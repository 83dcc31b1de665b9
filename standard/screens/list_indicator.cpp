/*
 * Keeps a row of dots in step with a selected index by recolouring them. The dots come either from
 * Awake, which collects existing images, or from Init, which copies a template; Show and Move then
 * work on the same list.
 */
#include "standard/screens/list_indicator.h"

#include "engine/game_object.h"
#include "engine/resources.h"

namespace standard {

void ListIndicator::Awake() {
  if (!UsePrepared) return;
  indicatorImages.clear();
  for (engine::Image* image : GetComponentsInChildren<engine::Image>(false)) indicatorImages.emplace_back(image);
  listNum = static_cast<int>(indicatorImages.size());
}

void ListIndicator::Init(int count) {
  if (UsePrepared || !indicatorImages.empty()) return;
  listNum = count;
  engine::GameObject* dot = IndicatorObject.get();
  if (!dot) return;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* copy = engine::Instantiate(dot, nullptr, true);
    if (!copy) break;
    copy->transform()->SetParent(transform(), true);
    copy->SetActive(true);
    indicatorImages.emplace_back(copy->GetComponent<engine::Image>());
  }
  dot->SetActive(false);
}

void ListIndicator::Show(int index) {
  selectedIndex = index;
  // Both bounds are needed: listNum is set before any dot is made, so it can exceed the number of
  // images when there is no template.
  for (int i = 0; i < listNum && i < static_cast<int>(indicatorImages.size()); ++i)
    if (engine::Image* image = indicatorImages[static_cast<size_t>(i)].get()) image->color = deselectedColor;
  if (index >= 0 && index < static_cast<int>(indicatorImages.size()))
    if (engine::Image* image = indicatorImages[static_cast<size_t>(index)].get()) image->color = selectedColor;
}

void ListIndicator::Move(bool right) {
  // With listNum 3 and selectedIndex 2, moving right gives 3, so selectedIndex stays 2 and no
  // colour is touched.
  int i = selectedIndex + (right ? 1 : -1);
  if (i >= 0 && i < listNum)
    Show(i);
  else
    selectedIndex = i < 0 ? 0 : listNum - 1;
}

}  // namespace standard
