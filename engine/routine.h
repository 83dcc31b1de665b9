#pragma once
// Routines: C++20 coroutines that run on a behaviour across frames.
//
//   engine::Routine Blink(float t) {
//     co_await engine::WaitForSeconds{t};
//     ...
//   }
//   Coroutine c = behaviour->StartCoroutine(Blink(0.5f));
//
// The first step runs inside StartCoroutine. A routine resumes after the
// frame's updates once its wait is over, and never in the frame in which it
// started waiting. Routines stop when their host's object is deactivated or
// destroyed (a disabled behaviour keeps its routines), or by handle.
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

#include "engine/object.h"

namespace engine {

class Behaviour;
struct AsyncOperation;

struct WaitForNextFrame {};
struct WaitForSeconds { float seconds = 0; };          // game time; never ends at time scale 0
struct WaitForSecondsRealtime { float seconds = 0; };  // real time
// Real time when `realtime` is set, else game time: the choice made at run time.
struct WaitForTime { float seconds = 0; bool realtime = false; };
struct WaitForEndOfFrame {};                           // after the frame is drawn
struct WaitForFixedUpdate {};                          // after the next fixed step
struct WaitUntil { std::function<bool()> condition; };
struct WaitWhile { std::function<bool()> condition; };

struct RoutineState;

// A started routine; empty when the start was refused (inactive host).
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  explicit operator bool() const { return state_ != nullptr; }
  bool IsDone() const;
  bool operator==(const Coroutine& o) const { return state_ == o.state_; }
  const std::shared_ptr<RoutineState>& State() const { return state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }
  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// What a suspended routine is waiting for.
struct Wait {
  enum class Kind { NextFrame, Scaled, Real, EndOfFrame, Fixed, Until, While, Operation, Other };
  Kind kind = Kind::NextFrame;
  double until = 0;  // scaled or real time at which the wait ends
  std::function<bool()> condition;
  std::shared_ptr<AsyncOperation> operation;
  std::shared_ptr<RoutineState> other;

  static Wait Of(Kind k, double until = 0) {
    Wait w;
    w.kind = k;
    w.until = until;
    return w;
  }
  static Wait Condition(Kind k, std::function<bool()> c) {
    Wait w = Of(k);
    w.condition = std::move(c);
    return w;
  }
  static Wait Routine(std::shared_ptr<RoutineState> other) {
    Wait w = Of(Kind::Other);
    w.other = std::move(other);
    return w;
  }
};

struct RoutineState {
  Routine::Handle handle;
  Ref<Behaviour> host;
  Wait wait;
  uint64_t waitFrame = 0;  // frame in which the wait began
  bool done = false;
  bool running = false;
  bool stopRequested = false;
};

struct Routine::promise_type {
  RoutineState* state = nullptr;
  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { std::terminate(); }

  struct Awaiter {
    Wait wait;
    promise_type* promise;
    // A nested routine that already finished does not wait.
    bool await_ready() const noexcept;
    void await_suspend(Handle) noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter await_transform(WaitForNextFrame) { return Make(Wait{}); }
  Awaiter await_transform(WaitForSeconds w);
  Awaiter await_transform(WaitForSecondsRealtime w);
  Awaiter await_transform(WaitForTime w) {
    return w.realtime ? await_transform(WaitForSecondsRealtime{w.seconds}) : await_transform(WaitForSeconds{w.seconds});
  }
  Awaiter await_transform(WaitForEndOfFrame) { return Make(Wait::Of(Wait::Kind::EndOfFrame)); }
  Awaiter await_transform(WaitForFixedUpdate) { return Make(Wait::Of(Wait::Kind::Fixed)); }
  Awaiter await_transform(WaitUntil w) { return Make(Wait::Condition(Wait::Kind::Until, std::move(w.condition))); }
  Awaiter await_transform(WaitWhile w) { return Make(Wait::Condition(Wait::Kind::While, std::move(w.condition))); }
  Awaiter await_transform(std::shared_ptr<AsyncOperation> op) {
    Wait w = Wait::Of(Wait::Kind::Operation);
    w.operation = std::move(op);
    return Make(std::move(w));
  }
  Awaiter await_transform(const Coroutine& c) { return Make(Wait::Routine(c.State())); }
  // A nested routine starts on the same host and is waited for.
  Awaiter await_transform(Routine nested);
  Awaiter await_transform(std::nullptr_t) { return Make(Wait{}); }

 private:
  Awaiter Make(Wait w) { return Awaiter{std::move(w), this}; }
};

}  // namespace engine
