// Routines (coroutines on behaviours): starting, waiting, resuming, stopping.
#include "engine/engine.h"

#include <algorithm>

namespace engine {

// Runs coroutines across frames: a co_await becomes a Wait, await_suspend stores it on the
// routine's state with the current frame number, and RunRoutines later resumes those whose wait
// WaitOver finds ended. A started routine is held by two lists, the engine's and its host's.
// Finishing destroys the coroutine frame and leaves the host's list at once, while the engine's
// list drops the entry at the end of a RunRoutines pass.
void Routine::promise_type::Awaiter::await_suspend(Handle) noexcept {
  Engine& e = Engine::Current();
  e.SuspendRoutine(promise->state, std::move(wait));
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  // The wait is kept as an end time, not a countdown: 0.5 seconds asked for at time 2.0 ends in
  // the first later frame whose time is 2.5 or more.
  return Make(Wait::Of(Wait::Kind::Scaled, Engine::Current().time().time + w.seconds));
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  return Make(Wait::Of(Wait::Kind::Real, Engine::Current().time().unscaledTime + w.seconds));
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine nested) {
  Engine& e = Engine::Current();
  // The nested routine's first step runs here, inside the outer co_await. If the start is refused
  // or that step finishes it, await_ready lets the outer routine go on without suspending.
  Coroutine c = e.StartRoutine(state->host.get(), std::move(nested));
  return Make(Wait::Routine(c.State()));
}

bool Routine::promise_type::Awaiter::await_ready() const noexcept {
  return wait.kind == Wait::Kind::Other && (!wait.other || wait.other->done);
}

bool Coroutine::IsDone() const { return !state_ || state_->done; }

void Engine::SuspendRoutine(RoutineState* state, Wait wait) {
  if (!state) return;
  state->wait = std::move(wait);
  state->waitFrame = time_.frameCount;
}

Coroutine Engine::StartRoutine(Behaviour* host, Routine routine) {
  if (!routine) return {};
  if (!host || !host->gameObject() || !host->gameObject()->IsLive() || !host->gameObject()->ActiveInHierarchy() ||
      host->IsPendingDestroy()) {
    return {};
  }
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.Release();
  // Set before the first resume, because the first co_await hands this pointer to SuspendRoutine,
  // which records nothing for a null state.
  state->handle.promise().state = state.get();
  state->host = Ref<Behaviour>(host);
  host->routines_->push_back(state);
  routines_.push_back(state);
  ResumeRoutine(state);
  return Coroutine(state);
}

void Engine::ResumeRoutine(const std::shared_ptr<RoutineState>& s) {
  auto keep = s;
  s->running = true;
  s->handle.resume();
  s->running = false;
  if (s->handle.done() || s->stopRequested) FinishRoutine(*s);
}

void Engine::FinishRoutine(RoutineState& s) {
  s.handle.destroy();
  s.handle = {};
  s.done = true;
  if (Behaviour* host = s.host.get()) {
    auto& mine = *host->routines_;
    auto it = std::find_if(mine.begin(), mine.end(), [&s](const auto& r) { return r.get() == &s; });
    if (it != mine.end()) mine.erase(it);
  }
}

void Engine::StopRoutine(const Coroutine& c) {
  const auto& s = c.State();
  if (!s || s->done) return;
  if (s->running) {
    // A coroutine may only be destroyed while suspended, so one that stops itself runs on to its
    // next suspension, where ResumeRoutine finishes it.
    s->stopRequested = true;
    return;
  }
  FinishRoutine(*s);
}

// Reads the host's own routines, not every routine: destroying many
// behaviours stays linear however many routines run.
void Engine::StopRoutinesOf(const Behaviour* host) {
  const auto& mine = *host->routines_;
  if (mine.empty()) return;
  // Works on a copy because FinishRoutine erases from the host's own list.
  ScratchLists<std::shared_ptr<RoutineState>>::Borrow stopping(routineScratch_);
  stopping->assign(mine.begin(), mine.end());
  for (const auto& s : *stopping)
    if (!s->done && s->host.get() == host) StopRoutine(Coroutine(s));
}

bool Engine::WaitOver(const RoutineState& s, Wait::Kind phase) const {
  const Wait& w = s.wait;
  if (phase == Wait::Kind::EndOfFrame) return w.kind == Wait::Kind::EndOfFrame;
  if (phase == Wait::Kind::Fixed) return w.kind == Wait::Kind::Fixed && time_.frameCount > s.waitFrame;
  // A wait begun in frame 10 is first tested in frame 11, even one of zero seconds.
  if (time_.frameCount <= s.waitFrame) return false;
  switch (w.kind) {
    case Wait::Kind::NextFrame: return true;
    case Wait::Kind::Scaled: return time_.time >= w.until;
    case Wait::Kind::Real: return time_.unscaledTime >= w.until;
    case Wait::Kind::Until: return !w.condition || w.condition();
    case Wait::Kind::While: return !w.condition || !w.condition();
    case Wait::Kind::Operation: return !w.operation || w.operation->isDone;
    case Wait::Kind::Other: return !w.other || w.other->done;
    case Wait::Kind::EndOfFrame:
    case Wait::Kind::Fixed: return false;
  }
  return false;
}

void Engine::RunRoutines(Wait::Kind phase) {
  if (routines_.empty()) return;
  // The count is fixed up front, so routines started during the pass are not visited in it.
  // Indexing survives the list growing, and finished entries are erased only after the loop.
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    auto s = routines_[i];
    if (s->done) continue;
    if (!s->host) {
      StopRoutine(Coroutine(s));
      continue;
    }
    if (WaitOver(*s, phase)) ResumeRoutine(s);
  }
  std::erase_if(routines_, [](const auto& s) { return s->done; });
}

}  // namespace engine
