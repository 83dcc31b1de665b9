// Frame cost per behaviour, instantiate of a template, and the frame's
// fixed overhead.
#include <benchmark/benchmark.h>

#include "engine/engine.h"

namespace {

class Spinner : public engine::Behaviour {
  ENGINE_COMPONENT(Spinner)
 public:
  float angle = 0;

 protected:
  void Update() override { angle += 1.0f; }
  void LateUpdate() override { angle *= 0.999f; }
};

engine::EngineConfig Config() {
  engine::EngineConfig c;
  c.memoryPrefs = true;
  return c;
}

// One frame (update plus after-updates) with N live behaviours.
void BM_FrameWithBehaviours(benchmark::State& state) {
  engine::Engine e(Config());
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine::GameObject::Create("s")->AddComponent<Spinner>();
  e.Step(1.0f / 60.0f);
  for (auto _ : state) e.Step(1.0f / 60.0f);
  state.counters["ns_per_behaviour"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Instantiate (and destroy) a 20-object template with a behaviour on each.
void BM_Instantiate20(benchmark::State& state) {
  engine::Engine e(Config());
  engine::Resources::RegisterTemplate("Bench", [] {
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::Transform* at = root->transform();
    for (int i = 0; i < 19; ++i) {
      engine::GameObject* child = engine::GameObject::Create("child", i % 4 == 0 ? root->transform() : at);
      child->AddComponent<Spinner>();
      at = child->transform();
    }
    return root;
  });
  auto* tpl = engine::Resources::Load<engine::GameObject>("Bench");
  for (auto _ : state) {
    engine::GameObject* clone = engine::Instantiate(tpl);
    benchmark::DoNotOptimize(clone);
    engine::DestroyImmediate(clone);
  }
}
BENCHMARK(BM_Instantiate20)->Unit(benchmark::kMicrosecond);

}  // namespace
