#pragma once
// The deferred message queue: the game's timer. Callbacks of the shape
// (wParam, lParam) are called later, after a delay in game time or real
// time, after a number of frames, or later in the current frame once every
// update has run. The queue lives on the application root and runs its
// dispatch pass once per frame after every other after-updates handler.
#include <memory>
#include <string>
#include <vector>

#include "engine/var.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

// One queued message. Owned by the queue's list and handed back to the
// poster, who may change its fields while it waits.
struct tagMessageQueue {
  engine::Var wParam;
  engine::Var lParam;
  float delay = 0;  // seconds still to wait; may end below 0
  engine::Callback CallBack;
  int skip = 0;     // dispatch passes still to wait
  bool unscaledDeltaTime = false;  // count `delay` in real time
};
using MessagePtr = std::shared_ptr<tagMessageQueue>;

// A one-shot completion record kept by components and fired when they finish.
class tagCallback {
 public:
  engine::Callback CallBack;
  engine::Var wParam;
  engine::Var lParam;

  tagCallback() = default;
  // Stores the three only when the callback exists.
  tagCallback(engine::Callback callback, engine::Var w, engine::Var l);
  void Set(engine::Callback callback, engine::Var w, engine::Var l);
  bool IsValid() const { return static_cast<bool>(CallBack); }
  // Calls the stored callback; with `clear` forgets it and both arguments.
  void Invoke(bool clear);
  std::string ToString() const;
};

class CMessageQueue : public FrameworkBehaviour {
  ENGINE_COMPONENT(CMessageQueue)
 public:
  CMessageQueue();

  // In dispatch order.
  std::vector<MessagePtr> Messages;

  MessagePtr ON(engine::Var wParam, engine::Var lParam, float delay, engine::Callback callback, int skip);
  MessagePtr ON(engine::Callback callback, engine::Var wParam, engine::Var lParam, float delay, int skip);
  MessagePtr ON(engine::Callback callback, float delay, int skip);
  void ON(const tagCallback* record, float delay);
  MessagePtr ONAndSkip(engine::Callback callback, float delay);
  MessagePtr ONAndSkip(engine::Callback callback, engine::Var wParam, engine::Var lParam, float delay, int skip);

  // Removes every message of `callback` whose arguments are the given
  // objects (by identity, destroyed or not); a none argument matches any.
  void Cancel(engine::Callback callback, engine::Var wParam, engine::Var lParam);
  bool Is(engine::Callback callback, engine::Var wParam, engine::Var lParam) const;
  // Calls now, in queue order, every message of `callback` (arguments as for
  // Cancel) whose wait is over but that the next dispatch pass has not
  // reached yet, and removes it from the queue.
  void RunDue(engine::Callback callback, engine::Var wParam, engine::Var lParam);
  // Whether a message carries exactly these two arguments.
  bool Is(engine::Var wParam, engine::Var lParam) const;
  void Clear();

  // The exchange sorts of the list (callers see the order they leave).
  void SortByDelay();
  void SortBySkip();
  // Counts every pending skip down by one; true when one reached 0.
  bool CountDownSkips();

 protected:
  void LateUpdate() override;

 private:
  bool Matches(const tagMessageQueue& m, const engine::Callback& callback, const engine::Var& wParam,
               const engine::Var& lParam) const;
  // A dispatched message that no one else holds is kept, emptied, for the
  // next post: a message a frame then allocates nothing.
  void Recycle(MessagePtr message);
  engine::Transient<std::vector<MessagePtr>> spare_;
};

// Posting front over the root's queue. Every operation does nothing (none,
// false) without a callback or before the application root exists.
class CSchedule {
 public:
  static MessagePtr Post(engine::Callback callback, engine::Var wParam, engine::Var lParam, float delay, int skip);
  static MessagePtr Post(engine::Callback callback, float delay, int skip);
  static MessagePtr PostAndSkip(engine::Callback callback, engine::Var wParam, engine::Var lParam, float delay,
                                int skip);
  // As Post, with the delay counted in real time (the sort at posting used
  // the delay as passed).
  static MessagePtr PostUnscaled(engine::Callback callback, engine::Var wParam, engine::Var lParam, float delay,
                                 int skip);
  static void Cancel(engine::Callback callback, engine::Var wParam, engine::Var lParam);
  static void RunDue(engine::Callback callback, engine::Var wParam, engine::Var lParam);
  static bool Is(engine::Callback callback, engine::Var wParam, engine::Var lParam);
};

}  // namespace tapsmith
