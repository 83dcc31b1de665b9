/*
 * Queues deferred callbacks, keeps them in order and dispatches them. ON fills a new or reused
 * record, appends it to Messages and sorts the list if the post has to wait; LateUpdate calls due
 * messages from the front, then lowers the waits of those left. The queue and its posters share
 * the records, so one is reused only when no poster still holds it. A message leaves the list
 * before its callback runs, because that callback may post, cancel or destroy the queue. CSchedule
 * forwards to the queue on the application root.
 */
#include "framework/message_queue.h"

#include <utility>

#include "engine/log.h"
#include "engine/time.h"
#include "framework/application_behaviour.h"
#include "framework/util.h"

namespace tapsmith {

// ---------------------------------------------------------------- tagCallback

tagCallback::tagCallback(engine::Callback callback, engine::Var w, engine::Var l) {
  Set(std::move(callback), std::move(w), std::move(l));
}

// A null callback leaves the earlier callback and both arguments as they were.
void tagCallback::Set(engine::Callback callback, engine::Var w, engine::Var l) {
  if (!callback) return;
  CallBack = std::move(callback);
  wParam = std::move(w);
  lParam = std::move(l);
}

void tagCallback::Invoke(bool clear) {
  if (!CallBack) return;
  // Copies: the callback may change or drop this record while it runs.
  engine::Callback callback = CallBack;
  callback(wParam, lParam);
  // Clearing after the call also wipes whatever the callback stored in this record meanwhile;
  // InvokeOnce empties the record first so that such a follow-up survives.
  if (clear) {
    CallBack = nullptr;
    wParam = nullptr;
    lParam = nullptr;
  }
}

// Absent parts print as nothing, so an empty record gives "( , )".
std::string tagCallback::ToString() const {
  std::string callback = CallBack ? CallBack.ToString() : std::string();
  std::string w = wParam.IsNone() ? std::string() : wParam.ToString();
  std::string l = lParam.IsNone() ? std::string() : lParam.ToString();
  return callback + "( " + w + ", " + l + ")";
}

// ---------------------------------------------------------------- CMessageQueue

CMessageQueue::CMessageQueue() {
  // The dispatch pass follows every other after-updates handler, so what
  // they post with no delay is dispatched in the same frame.
  SetLateUpdateLast(true);
}

MessagePtr CMessageQueue::ON(engine::Var wParam, engine::Var lParam, float delay, engine::Callback callback,
                             int skip) {
  MessagePtr message;
  if (spare_->empty()) {
    message = std::make_shared<tagMessageQueue>();
  } else {
    message = std::move(spare_->back());
    spare_->pop_back();
  }
  // unscaledDeltaTime is the one field not set here: it is false in a new record, and Recycle has
  // reset it in a reused one.
  message->wParam = std::move(wParam);
  message->lParam = std::move(lParam);
  message->delay = delay;
  message->CallBack = std::move(callback);
  message->skip = skip;
  Messages.push_back(message);
  // A post without a wait stays at the back. Otherwise skip is sorted last, which makes it the
  // leading key over delay.
  if (delay > 0 || skip > 0) {
    SortByDelay();
    SortBySkip();
  }
  return message;
}

MessagePtr CMessageQueue::ON(engine::Callback callback, engine::Var wParam, engine::Var lParam, float delay,
                             int skip) {
  return ON(std::move(wParam), std::move(lParam), delay, std::move(callback), skip);
}

MessagePtr CMessageQueue::ON(engine::Callback callback, float delay, int skip) {
  return ON(nullptr, nullptr, delay, std::move(callback), skip);
}

// The record keeps its callback and arguments, since the message gets copies. An empty callback is
// queued too, and dropped when its turn comes.
void CMessageQueue::ON(const tagCallback* record, float delay) {
  if (!record) return;
  ON(record->wParam, record->lParam, delay, record->CallBack, 0);
}

// With a skip of 1 the coming pass only counts the message down to 0; the pass after that can call
// it, once its delay is over as well.
MessagePtr CMessageQueue::ONAndSkip(engine::Callback callback, float delay) {
  if (!callback) return nullptr;
  return ON(nullptr, nullptr, delay, std::move(callback), 1);
}

MessagePtr CMessageQueue::ONAndSkip(engine::Callback callback, engine::Var wParam, engine::Var lParam, float delay,
                                    int skip) {
  if (!callback) return nullptr;
  return ON(std::move(wParam), std::move(lParam), delay, std::move(callback), skip);
}

bool CMessageQueue::Matches(const tagMessageQueue& m, const engine::Callback& callback, const engine::Var& wParam,
                            const engine::Var& lParam) const {
  if (!(m.CallBack == callback)) return false;
  // A given argument compares by identity, even when its object is gone.
  if (!wParam.IsNull() && !(m.wParam == wParam)) return false;
  if (!lParam.IsNull() && !(m.lParam == lParam)) return false;
  return true;
}

void CMessageQueue::Cancel(engine::Callback callback, engine::Var wParam, engine::Var lParam) {
  if (!callback) return;
  std::erase_if(Messages, [&](const MessagePtr& m) { return Matches(*m, callback, wParam, lParam); });
}

void CMessageQueue::RunDue(engine::Callback callback, engine::Var wParam, engine::Var lParam) {
  if (!callback) return;
  engine::Ref<CMessageQueue> self(this);
  // One at a time from the front: a callback may post, cancel or destroy.
  for (size_t i = 0; self && i < Messages.size();) {
    const MessagePtr& m = Messages[i];
    if (m->delay > 0 || m->skip > 0 || !Matches(*m, callback, wParam, lParam)) {
      ++i;
      continue;
    }
    // m refers to a slot of Messages, so the pointer is copied before the erase. i stays put
    // because the next message slides into that slot.
    MessagePtr due = m;
    Messages.erase(Messages.begin() + static_cast<std::ptrdiff_t>(i));
    due->CallBack(due->wParam, due->lParam);
    if (self) Recycle(std::move(due));
  }
}

bool CMessageQueue::Is(engine::Callback callback, engine::Var wParam, engine::Var lParam) const {
  if (!callback) return false;
  for (const auto& m : Messages)
    if (Matches(*m, callback, wParam, lParam)) return true;
  return false;
}

// There is no wildcard here: a null argument is compared like any other.
bool CMessageQueue::Is(engine::Var wParam, engine::Var lParam) const {
  for (const auto& m : Messages)
    if (m->wParam == wParam && m->lParam == lParam) return true;
  return false;
}

void CMessageQueue::Recycle(MessagePtr message) {
  constexpr size_t kSpares = 32;
  // A count of 1 means the poster kept no handle. Reusing a record that is still held would let an
  // old handle change an unrelated later message.
  if (message.use_count() != 1 || spare_->size() >= kSpares) return;
  *message = tagMessageQueue{};
  spare_->push_back(std::move(message));
}

// Waiting messages are dropped without being called; the spare records stay.
void CMessageQueue::Clear() {
  engine::Log::Info("Clear");
  Messages.clear();
}

namespace {

// In-place exchange sort over the whole list: for each position, every
// later message with a strictly smaller key is exchanged into it.
template <class Key>
void ExchangeSort(std::vector<MessagePtr>& list, Key key) {
  // Writing i + 1 < size keeps an empty list from wrapping the unsigned size. Equal keys may
  // change places: delays 1a, 1b, 0 end as 0, 1b, 1a, because 0 is exchanged with 1a.
  for (size_t i = 0; i + 1 < list.size(); ++i)
    for (size_t j = i + 1; j < list.size(); ++j)
      if (key(*list[i]) > key(*list[j])) std::swap(list[i], list[j]);
}

}  // namespace

void CMessageQueue::SortByDelay() {
  ExchangeSort(Messages, [](const tagMessageQueue& m) { return m.delay; });
}

void CMessageQueue::SortBySkip() {
  ExchangeSort(Messages, [](const tagMessageQueue& m) { return m.skip; });
}

bool CMessageQueue::CountDownSkips() {
  bool reachedZero = false;
  // Skips drop even while a delay is pending, so the two waits run side by side and the longer one
  // decides.
  for (const auto& m : Messages) {
    if (m->skip <= 0) continue;
    if (--m->skip == 0) reachedZero = true;
  }
  return reachedZero;
}

void CMessageQueue::LateUpdate() {
  engine::Ref<CMessageQueue> self(this);
  // Head loop: only the first message is looked at; one that is not due
  // holds back everything behind it.
  while (self && !Messages.empty()) {
    MessagePtr head = Messages.front();
    if (head->delay > 0 || head->skip > 0) break;
    Messages.erase(Messages.begin());
    if (head->CallBack) head->CallBack(head->wParam, head->lParam);
    if (self) Recycle(std::move(head));
  }
  if (!self) return;  // a callback destroyed the queue

  bool resort = false;
  // Waits drop after dispatch, so a delay that runs out here is called in the next frame's pass at
  // the earliest. A message posted by a callback above already loses this frame's time.
  for (const auto& m : Messages) {
    if (m->delay <= 0) continue;
    if (m->unscaledDeltaTime) {
      m->delay -= CUtil::UnscaledDeltaTime(false);
      // At time scale 1 both clocks are taken to advance alike and the order holds. At 0.5 a
      // real-time delay shrinks twice as fast as a game-time one and may overtake it, so the list
      // needs sorting again.
      if (engine::Time::TimeScale() != 1.0f) resort = true;
    } else {
      m->delay -= engine::Time::DeltaTime();
    }
  }
  // A skip that has just reached 0 must move ahead of those still counting, or the head loop would
  // stop before it.
  if (CountDownSkips() || resort) {
    SortByDelay();
    SortBySkip();
  }
}

// ---------------------------------------------------------------- CSchedule

namespace {

CMessageQueue* RootQueue() {
  ApplicationBehaviour* root = ApplicationBehaviourBase::This.get();
  return root ? root->MessageQueue.get() : nullptr;
}

}  // namespace

MessagePtr CSchedule::Post(engine::Callback callback, engine::Var wParam, engine::Var lParam, float delay, int skip) {
  CMessageQueue* queue = callback ? RootQueue() : nullptr;
  if (!queue) return nullptr;
  return queue->ON(std::move(callback), std::move(wParam), std::move(lParam), delay, skip);
}

MessagePtr CSchedule::Post(engine::Callback callback, float delay, int skip) {
  return Post(std::move(callback), nullptr, nullptr, delay, skip);
}

MessagePtr CSchedule::PostAndSkip(engine::Callback callback, engine::Var wParam, engine::Var lParam, float delay,
                                  int skip) {
  CMessageQueue* queue = callback ? RootQueue() : nullptr;
  if (!queue) return nullptr;
  return queue->ONAndSkip(std::move(callback), std::move(wParam), std::move(lParam), delay, skip);
}

MessagePtr CSchedule::PostUnscaled(engine::Callback callback, engine::Var wParam, engine::Var lParam, float delay,
                                   int skip) {
  MessagePtr message = Post(std::move(callback), std::move(wParam), std::move(lParam), delay, skip);
  // The handle is the queued record itself, so the flag counts from the next time the waits are
  // lowered.
  if (message) message->unscaledDeltaTime = true;
  return message;
}

void CSchedule::Cancel(engine::Callback callback, engine::Var wParam, engine::Var lParam) {
  CMessageQueue* queue = callback ? RootQueue() : nullptr;
  if (queue) queue->Cancel(std::move(callback), std::move(wParam), std::move(lParam));
}

void CSchedule::RunDue(engine::Callback callback, engine::Var wParam, engine::Var lParam) {
  CMessageQueue* queue = callback ? RootQueue() : nullptr;
  if (queue) queue->RunDue(std::move(callback), std::move(wParam), std::move(lParam));
}

bool CSchedule::Is(engine::Callback callback, engine::Var wParam, engine::Var lParam) {
  CMessageQueue* queue = callback ? RootQueue() : nullptr;
  return queue && queue->Is(std::move(callback), std::move(wParam), std::move(lParam));
}

}  // namespace tapsmith
