// One frame of 200 sprites (a tenth of them turned) and 20 texts at 720x1280
// on the software renderer. Arguments: sprites, texts, and whether half the
// sprites are faded by their colour's alpha (SDL's slower modulated blit).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace {

void BM_RenderFrame(benchmark::State& state) {
  engine::EngineConfig config;
  config.memoryPrefs = true;
  engine::Engine e(config);
  auto* render = e.AddModule(std::make_unique<engine::RenderModule>());
  render->SetDrawEveryFrame(true);
  engine::GameObject* camGo = engine::GameObject::Create("Camera");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->orthographicSize = 6.4f;

  auto tex = std::make_shared<engine::Texture>(64, 64);
  // A sprite with soft edges: per-pixel alpha, as the game's art has.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float edge = std::min(std::min(x, 63 - x), std::min(y, 63 - y)) / 4.0f;
      tex->SetPixel(x, y, engine::Color(x / 63.0f, y / 63.0f, 0.5f, std::min(1.0f, edge)));
    }
  auto sprite = engine::Sprite::Create(tex, 100);
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject* go = engine::GameObject::Create("Quad" + std::to_string(i));
    go->transform()->SetPosition({-3.2f + (i % 10) * 0.7f, -6 + (i / 10) * 0.6f, 0});
    if (i % 10 == 0) go->transform()->SetEulerAngles({0, 0, static_cast<float>(i % 90)});  // a few turned
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = sprite.get();
    if (state.range(2) && i % 2) sr->color = engine::Color(1, 1, 1, 0.7f);
    sr->sortingOrder = i % 5;
  }
  engine::GameObject* canvasGo = engine::GameObject::CreateUI("Canvas");
  canvasGo->AddComponent<engine::Canvas>();
  canvasGo->AddComponent<engine::CanvasScaler>();
  for (int i = 0; i < state.range(1); ++i) {
    engine::GameObject* go = engine::GameObject::Create("Text" + std::to_string(i), canvasGo->transform(), true);
    go->rectTransform()->sizeDelta = {600, 50};
    go->rectTransform()->anchoredPosition = {0, -600 + i * 60.0f};
    auto* t = go->AddComponent<engine::Text>();
    t->text = "Score " + std::to_string(i * 1234) + " points";
    t->fontSize = 32;
  }
  e.Step(1.0f / 60);  // uploads and glyphs
  for (auto _ : state) {
    e.Step(1.0f / 60);
    benchmark::DoNotOptimize(render->DrawCallsLastFrame());
  }
}
BENCHMARK(BM_RenderFrame)->Args({200, 20, 0})->Args({200, 20, 1})->Args({200, 0, 0})->Args({0, 20, 0})->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
