// Frames drawn on the software renderer at 720x1280: a synthetic frame of
// sprites and texts, and the game's own frames beside a bare SDL program
// replaying the same draw list.
//
// The synthetic frame: 200 sprites (a tenth of them turned) and 20 texts.
// Arguments: sprites, texts, and whether half the sprites are faded by their
// colour's alpha (SDL's slower modulated blit).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/count_allocations.h"
#include "runner/autoplay.h"
#include "runner/runner.h"
#include "engine/player_prefs.h"
#include "meta/view_leaderboard.h"
#include "stage/note_behaviour.h"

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

// ---------------------------------------------------------------- game frames

constexpr float kDt = 1.0f / 60.0f;

// The game headless in the stage with the stand-in player at `accuracy`;
// with `leaderboard`, stepped on until the failure view's table is up and
// has settled.
std::unique_ptr<runner::GameRunner> GameAt(bool leaderboard) {
  runner::RunnerOptions options;
  auto run = std::make_unique<runner::GameRunner>(options);
  engine::PlayerPrefs::SetInt("Tutorial", 1);
  for (int i = 0; i < 600 && !tapsmith::NoteBehaviour::Get(); ++i) run->Step(1, kDt);
  run->Engine().AddModule(std::make_unique<runner::Autoplay>(run->Input(), leaderboard ? 0.0f : 1.0f, 1));
  if (leaderboard) {
    for (int i = 0; i < 60 * 120 && !tapsmith::ViewLeaderboard::This; ++i) run->Step(1, kDt);
    run->Step(120, kDt);
  } else {
    run->Step(600, kDt);  // past the first nails' set-up
  }
  return run;
}

// A bare SDL program drawing a recorded draw list: a software renderer on
// its own surface, the textures as SDL textures, and each call as the most
// direct SDL call for it (turned quads as rotated copies).
class BareReplay {
 public:
  BareReplay(int width, int height)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)),
        height_(height) {}
  ~BareReplay() {
    for (auto& [tex, sdl] : textures_) SDL_DestroyTexture(sdl);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  // Textures the list names that are not made yet (outside the timing).
  void Prepare(const std::vector<engine::RenderModule::DrawCommand>& list) {
    for (const auto& c : list)
      if (c.texture) TextureOf(c.texture, c.gray);
  }

  void Draw(const std::vector<engine::RenderModule::DrawCommand>& list) {
    using Kind = engine::RenderModule::DrawCommand::Kind;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (const auto& c : list) {
      switch (c.kind) {
        case Kind::Clear: {
          SDL_Rect r = Pixels(c.rect);
          SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
          SDL_SetRenderDrawColor(renderer_, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), 255);
          SDL_RenderFillRect(renderer_, &r);
          SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
          break;
        }
        case Kind::Clip: {
          SDL_Rect r = Pixels(c.rect);
          SDL_RenderSetClipRect(renderer_, c.clipped ? &r : nullptr);
          break;
        }
        case Kind::Quad: Quad(c); break;
        case Kind::Triangles: {
          vertices_.clear();
          for (const auto& v : c.vertices)
            vertices_.push_back({{v.position.x, height_ - v.position.y},
                                 {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                                 {v.uv.x, v.uv.y}});
          SDL_RenderGeometry(renderer_, c.texture ? TextureOf(c.texture, c.gray) : nullptr, vertices_.data(),
                             static_cast<int>(vertices_.size()), c.indices.data(), static_cast<int>(c.indices.size()));
          break;
        }
      }
    }
    SDL_RenderFlush(renderer_);
  }

 private:
  static Uint8 Byte(float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }
  // A screen rectangle (origin lower-left) as whole output pixels (y down).
  SDL_Rect Pixels(engine::Rect r) const {
    int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.x + r.width));
    int y0 = static_cast<int>(std::floor(r.y)), y1 = static_cast<int>(std::ceil(r.y + r.height));
    return {x0, static_cast<int>(height_) - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  SDL_Texture* TextureOf(const engine::Texture* t, bool gray) {
    auto key = std::make_pair(t, gray);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    std::vector<uint32_t> argb(static_cast<size_t>(t->Width()) * t->Height());
    const auto& px = t->Pixels();
    for (size_t i = 0; i < argb.size(); ++i) {
      uint32_t r = px[i * 4], g = px[i * 4 + 1], b = px[i * 4 + 2], a = px[i * 4 + 3];
      if (gray) r = g = b = (r * 77 + g * 150 + b * 29) >> 8;
      argb[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t->Width(), t->Height());
    SDL_UpdateTexture(sdl, nullptr, argb.data(), t->Width() * 4);
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl, t->smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    textures_[key] = sdl;
    return sdl;
  }
  void Quad(const engine::RenderModule::DrawCommand& c) {
    glm::vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = {c.corners[i].x, height_ - c.corners[i].y};  // y down
    glm::vec2 e1 = p[3] - p[0], e2 = p[0] - p[1];  // along the width, down the height
    float w = std::hypot(e1.x, e1.y), h = std::hypot(e2.x, e2.y);
    if (w < 0.01f || h < 0.01f) return;
    glm::vec2 centre = 0.5f * (p[0] + p[2]);
    SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    double angle = std::atan2(e1.y, e1.x) * 180.0 / M_PI;
    Uint8 r = Byte(c.color.r), g = Byte(c.color.g), b = Byte(c.color.b), a = Byte(c.color.a);
    if (!c.texture) {
      SDL_SetRenderDrawColor(renderer_, r, g, b, a);
      SDL_RenderFillRectF(renderer_, &dst);
      return;
    }
    SDL_Texture* tex = TextureOf(c.texture, c.gray);
    engine::Rect uv = c.uv;
    int flip = SDL_FLIP_NONE;
    if (uv.width < 0) uv.x += uv.width, uv.width = -uv.width, flip |= SDL_FLIP_HORIZONTAL;
    if (uv.height < 0) uv.y += uv.height, uv.height = -uv.height, flip |= SDL_FLIP_VERTICAL;
    if (e1.x * e2.y - e1.y * e2.x < 0) flip ^= SDL_FLIP_VERTICAL;  // mirrored
    float tw = static_cast<float>(c.texture->Width()), th = static_cast<float>(c.texture->Height());
    SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
                 static_cast<int>(std::lround(uv.width * tw)), static_cast<int>(std::lround(uv.height * th))};
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, a);
    if (std::abs(angle) < 0.01 && flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, tex, &src, &dst);
    else SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
  }

  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  float height_;
  std::map<std::pair<const engine::Texture*, bool>, SDL_Texture*> textures_;
  std::vector<SDL_Vertex> vertices_;
};

// One drawn frame of the game: arg 0 the screen (0 the stage in play, 1 the
// failure view's leaderboard), arg 1 who draws it (0 the render module, 1 a
// bare SDL program replaying the module's draw list of the same frame). The
// game steps between frames outside the timing, so that moving sprites
// turn and travel as in play.
void BM_GameFrame(benchmark::State& state) {
  const bool leaderboard = state.range(0) == 1, bare = state.range(1) == 1;
  auto run = GameAt(leaderboard);
  engine::RenderModule& render = run->Render();
  BareReplay replay(engine::Screen::Width(), engine::Screen::Height());
  std::vector<engine::RenderModule::DrawCommand> list;
  // Warm both (uploads, glyphs, turned images) over a few seconds of frames.
  auto frame = [&](bool timed) {
    if (timed) state.PauseTiming();
    run->Step(1, kDt);
    list.clear();
    if (bare) {
      render.RecordDrawList(&list);
      render.RequestFrame();
      render.Render();
      render.RecordDrawList(nullptr);
      replay.Prepare(list);
    }
    if (timed) state.ResumeTiming();
  };
  auto draw = [&] {
    if (bare) {
      replay.Draw(list);
    } else {
      render.RequestFrame();
      render.Render();
      SDL_RenderFlush(render.Renderer());
    }
  };
  for (int i = 0; i < 180; ++i) frame(false), draw();
  uint64_t allocations = 0;
  size_t commands = 0;
  for (auto _ : state) {
    frame(true);
    uint64_t before = gAllocations.load();
    draw();
    allocations += gAllocations.load() - before;
    commands += list.size();
  }
  if (!bare) state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  else state.counters["calls/frame"] = static_cast<double>(commands) / static_cast<double>(state.iterations());
  state.SetLabel(run->Summary());
}
BENCHMARK(BM_GameFrame)
    ->ArgNames({"leaderboard", "bare"})
    ->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})
    ->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
