// Stored preferences on a real file: committed writes and reads, each one a
// round trip to the database as the game makes them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs.h"

namespace {
namespace fs = std::filesystem;

constexpr int kKeys = 100;

fs::path FreshDir(const char* name) {
  fs::path dir =
      fs::temp_directory_path() / ("tapsmith-prefs-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  return dir;
}

// A store in a fresh folder of its own, removed afterwards.
struct BenchStore {
  explicit BenchStore(const char* name) : dir(FreshDir(name)), store(dir / "prefs.sqlite3") {
    for (int i = 0; i < kKeys; ++i) keys.push_back("Bench.Key." + std::to_string(i));
  }
  ~BenchStore() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  engine::PrefsStore store;
  std::vector<std::string> keys;
};

void BM_SetIntCommitted(benchmark::State& state) {
  BenchStore bench("set");
  int i = 0;
  for (auto _ : state) {
    bench.store.SetInt(bench.keys[i % kKeys], i);
    ++i;
  }
  if (bench.store.GetInt(bench.keys[(i - 1) % kKeys], -1) != i - 1) state.SkipWithError("last write not stored");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntCommitted)->Iterations(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GetInt(benchmark::State& state) {
  BenchStore bench("get");
  for (int i = 0; i < kKeys; ++i) bench.store.SetInt(bench.keys[i], i);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench.store.GetInt(bench.keys[i % kKeys]));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt)->Iterations(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
