// The sprite atlas's colour probes over a 512x512 texture in which nearly
// every pixel has a colour of its own. The average is one pass over the
// pixels and is the baseline: the most-frequent-colour count should stay
// within a small factor of it.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/color.h"
#include "engine/sprite.h"
#include "standard/managers/sprite_atlas_manager.h"

namespace {

constexpr int kSide = 512;

const engine::Texture& ManyColours() {
  static const engine::Texture texture = [] {
    engine::Texture t(kSide, kSide);
    uint32_t seed = 12345u;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        seed = seed * 1664525u + 1013904223u;
        t.SetPixel(x, y, engine::Color::RGB(seed >> 8));
      }
    return t;
  }();
  return texture;
}

const engine::Rect kWhole{0, 0, kSide, kSide};

void BM_AverageColourBaseline(benchmark::State& state) {
  const engine::Texture& t = ManyColours();
  for (auto _ : state) benchmark::DoNotOptimize(standard::SpriteAtlasManager::GetAverageColor(&t, kWhole));
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_AverageColourBaseline)->Unit(benchmark::kMillisecond);

void BM_MostColour(benchmark::State& state) {
  const engine::Texture& t = ManyColours();
  for (auto _ : state) benchmark::DoNotOptimize(standard::SpriteAtlasManager::GetMostColor(&t, kWhole));
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_MostColour)->Unit(benchmark::kMillisecond);

}  // namespace
