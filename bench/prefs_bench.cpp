// Stored preferences on a real file: committed writes and reads, each one a
// round trip to the database as the game makes them.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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

// Each write is timed on its own; the median leaves out the occasional
// write that merges the log into the database.
void BM_SetIntCommitted(benchmark::State& state) {
  BenchStore bench("set");
  std::vector<double> micros;
  micros.reserve(10000);
  int i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    bench.store.SetInt(bench.keys[i % kKeys], i);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    ++i;
  }
  if (bench.store.GetInt(bench.keys[(i - 1) % kKeys], -1) != i - 1) state.SkipWithError("last write not stored");
  std::nth_element(micros.begin(), micros.begin() + static_cast<long>(micros.size() / 2), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntCommitted)->Iterations(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A write while another process holds the store's write lock: how long the
// game waits before the write is dropped.
void BM_SetIntWhileLocked(benchmark::State& state) {
  BenchStore bench("locked");
  bench.store.SetInt("Gold", 1);
  sqlite3* other = nullptr;
  if (sqlite3_open((bench.dir / "prefs.sqlite3").c_str(), &other) != SQLITE_OK ||
      sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    state.SkipWithError("cannot take the write lock");
  }
  int i = 0;
  for (auto _ : state) bench.store.SetInt("Gold", ++i);
  sqlite3_close(other);
}
BENCHMARK(BM_SetIntWhileLocked)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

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
