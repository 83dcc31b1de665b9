#pragma once
// Working lists kept across frames: a walk that needs a list borrows one,
// and it goes back cleared (its storage kept) when the borrow ends. A walk
// that starts another walk of the same kind borrows the next list, so nested
// walks never share one.
#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

template <class T>
class ScratchLists {
 public:
  class Borrow {
   public:
    explicit Borrow(ScratchLists& owner) : owner_(owner), list_(owner.Next()) {}
    ~Borrow() {
      list_.clear();
      --owner_.depth_;
    }
    Borrow(const Borrow&) = delete;
    Borrow& operator=(const Borrow&) = delete;
    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

   private:
    ScratchLists& owner_;
    std::vector<T>& list_;
  };

 private:
  std::vector<T>& Next() {
    if (depth_ == lists_.size()) lists_.emplace_back();  // a deque keeps the lists already lent in place
    return lists_[depth_++];
  }
  std::deque<std::vector<T>> lists_;
  size_t depth_ = 0;
};

}  // namespace engine
