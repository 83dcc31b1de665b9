// Headless stage play with the autoplay at full accuracy on a 60 Hz clock:
// one minute of game time per iteration, and the cost of one frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/autoplay.h"
#include "content/runner.h"
#include "engine/player_prefs.h"
#include "stage/note_behaviour.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A runner already in the stage, with the autoplay tapping.
std::unique_ptr<content::GameRunner> StagePlay() {
  auto run = std::make_unique<content::GameRunner>();
  engine::PlayerPrefs::SetInt("Tutorial", 1);
  for (int i = 0; i < 600 && !tapsmith::NoteBehaviour::Get(); ++i) run->Step(1, kDt);
  run->Engine().AddModule(std::make_unique<content::Autoplay>(run->Input(), 1.0f, 1));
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
  for (auto _ : state) run->Step(1, kDt);
  state.SetLabel(run->Summary());
}
BENCHMARK(BM_PlayFrame);

}  // namespace
