// Headless stage play with the autoplay at full accuracy on a 60 Hz clock:
// one minute of game time per iteration, the cost of one frame, and beside
// it a headless frame of the failure screen with its leaderboard up.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/count_allocations.h"
#include "bench/steady_play.h"
#include "runner/autoplay.h"
#include "runner/runner.h"
#include "engine/player_prefs.h"
#include "meta/view_leaderboard.h"
#include "stage/note_behaviour.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A runner already in the stage, with the autoplay tapping.
std::unique_ptr<runner::GameRunner> StagePlay(bool render = false) {
  runner::RunnerOptions options;
  options.drawEveryFrame = render;
  options.recordAudio = false;  // as the program runs
  auto run = std::make_unique<runner::GameRunner>(options);
  engine::PlayerPrefs::SetInt("Tutorial", 1);
  for (int i = 0; i < 600 && !tapsmith::NoteBehaviour::Get(); ++i) run->Step(1, kDt);
  run->Engine().AddModule(std::make_unique<runner::Autoplay>(run->Input(), 1.0f, 1));
  return run;
}

void BM_MinuteOfPerfectPlay(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = StagePlay();
    state.ResumeTiming();
    run->Step(60 * 60, kDt);
    frames += 60 * 60;
    state.PauseTiming();
    state.SetLabel(run->Summary());
    run.reset();
    state.ResumeTiming();
  }
  state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MinuteOfPerfectPlay)->Unit(benchmark::kMillisecond);

void BM_PlayFrame(benchmark::State& state) {
  auto run = StagePlay();
  PlayUntilSteady(*run, kDt);
  uint64_t before = gAllocations.load();
  for (auto _ : state) run->Step(1, kDt);
  state.counters["allocs/frame"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
  state.SetLabel(run->Summary());
}
BENCHMARK(BM_PlayFrame);

// Nobody taps: the stage is failed and the failure view's leaderboard comes
// up; it is left to settle and then stays (nobody presses RETRY).
void BM_FailureScreenFrame(benchmark::State& state) {
  runner::RunnerOptions options;
  options.recordAudio = false;
  runner::GameRunner run(options);
  engine::PlayerPrefs::SetInt("Tutorial", 1);
  for (int i = 0; i < 60 * 120 && !tapsmith::ViewLeaderboard::This; ++i) run.Step(1, kDt);
  if (!tapsmith::ViewLeaderboard::This) {
    state.SkipWithError("the leaderboard never came up");
    return;
  }
  run.Step(180, kDt);
  uint64_t before = gAllocations.load();
  for (auto _ : state) run.Step(1, kDt);
  state.counters["allocs/frame"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
  state.SetLabel(run.Summary());
}
BENCHMARK(BM_FailureScreenFrame);

// The stage drawn at 720x1280 on the software renderer, play included.
void BM_RenderedStageFrame(benchmark::State& state) {
  auto run = StagePlay(true);
  run->Step(120, kDt);
  for (auto _ : state) run->Step(1, kDt);
  state.SetLabel(run->Summary());
}
BENCHMARK(BM_RenderedStageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
