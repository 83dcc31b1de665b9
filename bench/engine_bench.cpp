// Frame cost per behaviour (bare, and with the UI's event system and a
// canvas in the scene), instantiate of a template, and tearing many objects
// down.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.h"
#include "engine/ui.h"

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

// Adds range(0) spinners, steps once untimed, then times frames and reports
// the cost per behaviour.
void TimeFramesWithSpinners(benchmark::State& state, engine::Engine& e) {
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine::GameObject::Create("s")->AddComponent<Spinner>();
  e.Step(1.0f / 60.0f);
  for (auto _ : state) e.Step(1.0f / 60.0f);
  state.counters["ns_per_behaviour"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One frame (update plus after-updates) with N live behaviours.
void BM_FrameWithBehaviours(benchmark::State& state) {
  engine::Engine e(Config());
  TimeFramesWithSpinners(state, e);
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same frame with the UI's event system running and one overlay canvas
// (with an image) in the scene, as every game scene has: the UI's share of
// the frame must not grow with the behaviours.
void BM_FrameWithBehavioursAndEvents(benchmark::State& state) {
  engine::Engine e(Config());
  e.AddModule(std::make_unique<engine::EventSystem>());
  engine::GameObject* canvas = engine::GameObject::Create("Canvas", true);
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject::Create("Image", canvas->transform(), true)->AddComponent<engine::Image>();
  TimeFramesWithSpinners(state, e);
}
BENCHMARK(BM_FrameWithBehavioursAndEvents)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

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

engine::Routine WaitLong() { co_await engine::WaitForSeconds{1e9f}; }

// Tearing N objects down, each with a running behaviour (arg 1): 0 every
// root destroyed in one frame, 1 every child of one parent destroyed in one
// frame, 2 the scene replaced by a single load, 3 the engine closed, 5 as 0
// with a routine waiting on each behaviour. The objects are made untimed;
// the timed part is the frame (or the close) that destroys them. Creating
// the objects (arg 1 = 4) is the baseline.
void BM_Teardown(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int how = static_cast<int>(state.range(1));
  auto make = [n, how](engine::Transform* parent) {
    for (int i = 0; i < n; ++i) {
      auto* spinner = engine::GameObject::Create("o", parent)->AddComponent<Spinner>();
      if (how == 5) spinner->StartCoroutine(WaitLong());
    }
  };
  for (auto _ : state) {
    state.PauseTiming();
    auto e = std::make_unique<engine::Engine>(Config());
    engine::SceneManager::SetBuildList({{"Many", [&] { make(nullptr); }}, {"Empty", [] {}}});
    engine::SceneManager::LoadScene(0);
    engine::GameObject* parent = how == 1 ? engine::GameObject::Create("parent") : nullptr;
    if (how != 4) {
      e->Step(1.0f / 60.0f);
      if (parent) make(parent->transform());
      e->Step(1.0f / 60.0f);
    }
    state.ResumeTiming();
    switch (how) {
      case 0:
      case 5:
        for (engine::GameObject* root : engine::SceneManager::GetRootObjects(engine::SceneManager::GetActiveScene()))
          engine::Destroy(root);
        e->Step(1.0f / 60.0f);
        break;
      case 1:
        for (engine::Transform* child : parent->transform()->Children()) engine::Destroy(child->gameObject());
        e->Step(1.0f / 60.0f);
        break;
      case 2:
        engine::SceneManager::LoadScene(1);
        e->Step(1.0f / 60.0f);
        break;
      case 3:
        e.reset();
        break;
      case 4:
        e->Step(1.0f / 60.0f);
        break;
    }
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Teardown)
    ->ArgsProduct({{10000, 30000, 100000}, {4, 0, 1, 2, 3, 5}})
    ->ArgNames({"objects", "how"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
