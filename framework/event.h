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
  Event& operator=(const Event&) { return *this; }

  // Returns the key to unsubscribe with (never 0).
  size_t Subscribe(Handler handler) {
    handlers_.emplace_back(++lastKey_, std::move(handler));
    return lastKey_;
  }
  void Unsubscribe(size_t key) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if (it->first == key) {
        handlers_.erase(it);
        return;
      }
    }
  }
  bool Empty() const { return handlers_.empty(); }
  void Invoke(Args... args) const {
    if (handlers_.empty()) return;
    // A handler may unsubscribe while the event runs: call a snapshot.
    auto snapshot = handlers_;
    for (auto& h : snapshot) h.second(args...);
  }

 private:
  std::vector<std::pair<size_t, Handler>> handlers_;
  size_t lastKey_ = 0;
};

}  // namespace tapsmith
