// The sprite atlas's colour probes over two 512x512 textures in which every
// pixel has a colour of its own: random colours, and sequential colours
// (alpha 255) counting up in red, then green, then blue, so that they differ
// mostly in red and green. The average is one pass
// over the pixels and is the baseline: the most-frequent-colour count should
// stay within a small factor of it on both.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/color.h"
#include "engine/sprite.h"
#include "standard/managers/sprite_atlas_manager.h"

namespace {

constexpr int kSide = 512;

// The i-th colour (0xRRGGBB) counting up in red, then green, then blue.
uint32_t Sequential(uint32_t i) { return (i & 0xFFu) << 16 | (i & 0xFF00u) | i >> 16; }

engine::Texture Colours(bool random) {
  engine::Texture t(kSide, kSide);
  uint32_t seed = 12345u;
  for (int i = 0; i < kSide * kSide; ++i) {
    seed = seed * 1664525u + 1013904223u;
    t.SetPixel(i % kSide, i / kSide, engine::Color::RGB(random ? seed >> 8 : Sequential(static_cast<uint32_t>(i))));
  }
  return t;
}

const engine::Texture& Image(int64_t random) {
  static const engine::Texture sequential = Colours(false), randomised = Colours(true);
  return random ? randomised : sequential;
}

const engine::Rect kWhole{0, 0, kSide, kSide};

// Arg: 0 sequential colours, 1 random colours.
void BM_AverageColourBaseline(benchmark::State& state) {
  const engine::Texture& t = Image(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(standard::SpriteAtlasManager::GetAverageColor(&t, kWhole));
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_AverageColourBaseline)->ArgName("random")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MostColour(benchmark::State& state) {
  const engine::Texture& t = Image(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(standard::SpriteAtlasManager::GetMostColor(&t, kWhole));
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_MostColour)->ArgName("random")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
