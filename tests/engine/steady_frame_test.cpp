// Steady frames make no heap allocation of any kind (every malloc counted,
// SDL's and SQLite's included): a drawn frame of turned, stretched, mirrored
// and faded sprites and a text while the turned one keeps turning and the
// stretched one keeps growing, and the int settings read on every sound.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bench/count_allocations.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "engine/render.h"
#include "engine/sprite.h"
#include "engine/ui.h"

using namespace engine;

namespace {

TEST(SteadyFrameTest, DrawnFramesOfTurnedStretchedAndMirroredSpritesAllocateNothing) {
  if (!kCountsAllocations) GTEST_SKIP() << "the sanitizer owns the allocator";
  EngineConfig config;
  config.memoryPrefs = true;
  Engine e(config);
  auto* render = e.AddModule(std::make_unique<RenderModule>());
  render->SetDrawEveryFrame(true);
  GameObject* camGo = GameObject::Create("Camera");
  camGo->transform()->SetPosition({0, 0, -10});
  camGo->AddComponent<Camera>()->orthographicSize = 6.4f;
  auto tex = std::make_shared<Texture>(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) tex->SetPixel(x, y, Color{x / 31.0f, y / 31.0f, 0.5f, (x + y) % 7 ? 1.0f : 0.4f});
  auto sprite = Sprite::Create(tex, 32);
  auto place = [&](const char* name, glm::vec3 at, Color color, bool flip) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite.get();
    sr->color = color;
    sr->flipX = flip;
    return go;
  };
  GameObject* turned = place("Turned", {-2, 2, 0}, Color::White(), false);
  GameObject* growing = place("Growing", {2, 2, 0}, Color::White(), false);
  place("Mirrored", {-2, -2, 0}, Color::White(), true);
  place("Faded", {2, -2, 0}, Color{1, 0.5f, 0.5f, 0.5f}, false);
  GameObject* canvasGo = GameObject::CreateUI("Canvas");
  canvasGo->AddComponent<Canvas>();
  GameObject* label = GameObject::Create("Label", canvasGo->transform(), true);
  label->rectTransform()->sizeDelta = {400, 60};
  auto* text = label->AddComponent<Text>();
  text->text = "Steady 123";
  text->fontSize = 32;

  int frame = 0;
  auto step = [&] {
    ++frame;
    turned->transform()->SetEulerAngles({0, 0, frame * 1.7f});
    const float scale = 1.0f + static_cast<float>(frame % 240) / 480.0f;
    growing->transform()->SetLocalScale({scale, scale, 1});
    e.Step(1.0f / 60);
  };
  for (int i = 0; i < 240; ++i) step();  // uploads, glyphs, kept images, every size once
  const uint64_t before = gAllocations.load();
  for (int i = 0; i < 240; ++i) step();
  EXPECT_EQ(gAllocations.load() - before, 0u);
  EXPECT_TRUE(render->DrewLastPass());
}

TEST(SteadyFrameTest, AKeptIntReadOnceIsReadAgainWithoutAllocating) {
  if (!kCountsAllocations) GTEST_SKIP() << "the sanitizer owns the allocator";
  EngineConfig config;
  config.memoryPrefs = true;
  Engine e(config);
  PlayerPrefs::SetInt("NotSound", 0);
  EXPECT_EQ(PlayerPrefs::GetKeptInt("NotSound", 5), 0);
  EXPECT_EQ(PlayerPrefs::GetKeptInt("NotBgsound", 5), 5);  // missing: remembered as missing
  const uint64_t before = gAllocations.load();
  int sum = 0;
  for (int i = 0; i < 100; ++i) sum += PlayerPrefs::GetKeptInt("NotSound", 5) + PlayerPrefs::GetKeptInt("NotBgsound", 5);
  EXPECT_EQ(gAllocations.load() - before, 0u);
  EXPECT_EQ(sum, 500);
}

}  // namespace
