#pragma once
// An ordered list of pointers whose elements keep their own place in it (in
// the member `Slot`), so that taking one out costs the same however long the
// list is: it leaves a hole, and the holes are closed up, order kept, when
// the list is next read, or when they are half of it as one is added.
// Destroying every child of a parent, or every root of a scene, is then
// linear in their number.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <class T, size_t T::*Slot>
class SlotList {
 public:
  // The elements in order, without holes.
  const std::vector<T*>& Items() const {
    if (holes_ != 0) Close();
    return items_;
  }
  size_t Size() const { return items_.size() - holes_; }

  void Add(T* item) {
    // A list that is added to and taken from but never read (a scene's
    // roots while effects come and go) closes its holes here once they are
    // half of it, so it stays as long as what it holds.
    if (holes_ > 8 && holes_ * 2 > items_.size()) Close();
    item->*Slot = items_.size();
    items_.push_back(item);
  }
  // Places `item` at `index` (clamped to the end) among the elements.
  void Insert(size_t index, T* item) {
    Close();
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
    Renumber(index);
  }
  // False when `item` is not in the list.
  bool Remove(T* item) {
    size_t at = item->*Slot;
    if (at >= items_.size() || items_[at] != item) {
      auto it = std::find(items_.begin(), items_.end(), item);
      if (it == items_.end()) return false;
      at = static_cast<size_t>(it - items_.begin());
    }
    items_[at] = nullptr;
    ++holes_;
    return true;
  }

 private:
  void Close() const {
    size_t out = 0;
    for (T* item : items_)
      if (item) {
        item->*Slot = out;
        items_[out++] = item;
      }
    items_.resize(out);
    holes_ = 0;
  }
  void Renumber(size_t from) const {
    for (size_t i = from; i < items_.size(); ++i) items_[i]->*Slot = i;
  }

  mutable std::vector<T*> items_;
  mutable size_t holes_ = 0;
};

}  // namespace engine
