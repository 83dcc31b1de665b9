#pragma once
// A small multicast event: handlers subscribe with a key and leave by it.
// Subscriptions belong to the instance, so a copy (a cloned component)
// starts with none.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace tapsmith {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) {}
  // Assigning (a component reused for a new instance) starts with none too.
  Event& operator=(const Event&) {
    handlers_.clear();
    joining_.clear();
    lastKey_ = 0;
    return *this;
  }

  // Returns the key to unsubscribe with (never 0).
  size_t Subscribe(Handler handler) {
    // While the event runs, the list it walks must not move: newcomers wait
    // beside it (and are not called by that run).
    (invoking_ > 0 ? joining_ : handlers_).push_back({++lastKey_, std::move(handler), false});
    return lastKey_;
  }
  void Unsubscribe(size_t key) {
    for (auto* list : {&handlers_, &joining_}) {
      for (auto it = list->begin(); it != list->end(); ++it) {
        if (it->key != key || it->left) continue;
        if (invoking_ > 0) {
          it->left = true;  // erased when the run ends; the handler may be the one running
        } else {
          list->erase(it);
        }
        return;
      }
    }
  }
  bool Empty() const {
    for (const auto* list : {&handlers_, &joining_})
      for (const auto& h : *list)
        if (!h.left) return false;
    return true;
  }
  // Calls every handler subscribed when the outermost running call began, in
  // order, even one that leaves meanwhile (as a snapshot would), without
  // copying the list; a call made from a handler walks the same list.
  void Invoke(Args... args) const {
    if (handlers_.empty()) return;
    ++invoking_;
    for (size_t i = 0, n = handlers_.size(); i < n; ++i) handlers_[i].handler(args...);
    if (--invoking_ > 0) return;
    std::erase_if(handlers_, [](const Entry& h) { return h.left; });
    for (auto& h : joining_)
      if (!h.left) handlers_.push_back(std::move(h));
    joining_.clear();
  }

 private:
  struct Entry {
    size_t key;
    Handler handler;
    bool left;
  };
  mutable std::vector<Entry> handlers_;
  mutable std::vector<Entry> joining_;
  mutable int invoking_ = 0;
  size_t lastKey_ = 0;
};

}  // namespace tapsmith
