// SlotList keeps order and each element's place through removals, closing
// holes when read and, on adds, once they are half of it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/slot_list.h"

namespace {

struct Item {
  int id = 0;
  size_t slot = 0;
};
using List = engine::SlotList<Item, &Item::slot>;

std::vector<int> Ids(const List& list) {
  std::vector<int> ids;
  for (const Item* item : list.Items()) ids.push_back(item->id);
  return ids;
}

TEST(SlotListTest, AddsAndRemovesUnreadKeepOrderPlacesAndABoundedLength) {
  // Items come and go without the list being read (a scene's roots while
  // effects come and go): every tenth stays. An item's slot is its place
  // in the list, holes included, so the last one added shows its length.
  std::vector<Item> items(4000);
  List list;
  std::vector<int> want;
  for (size_t i = 0; i < items.size(); ++i) {
    items[i].id = static_cast<int>(i);
    list.Add(&items[i]);
    ASSERT_LE(items[i].slot, 2 * list.Size() + 10) << "holes pile up after " << i << " adds";
    if (i % 10 == 0) want.push_back(items[i].id);
    else ASSERT_TRUE(list.Remove(&items[i]));
  }
  EXPECT_EQ(list.Size(), want.size());
  EXPECT_EQ(Ids(list), want);
  for (size_t i = 0; i < list.Items().size(); ++i) EXPECT_EQ(list.Items()[i]->slot, i);
  // Each is still found at its place; one taken out is not found again.
  EXPECT_TRUE(list.Remove(&items[50]));
  EXPECT_FALSE(list.Remove(&items[50]));
  EXPECT_FALSE(list.Remove(&items[51]));
  want.erase(want.begin() + 5);
  EXPECT_EQ(Ids(list), want);
}

}  // namespace
