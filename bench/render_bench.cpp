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
#include "bench/steady_play.h"
#include "runner/autoplay.h"
#include "runner/runner.h"
#include "engine/player_prefs.h"
#include "meta/view_leaderboard.h"
#include "stage/note_behaviour.h"

#include "engine/affine_raster.h"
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
      tex->SetPixel(x, y, engine::Color{x / 63.0f, y / 63.0f, 0.5f, std::min(1.0f, edge)});
    }
  auto sprite = engine::Sprite::Create(tex, 100);
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject* go = engine::GameObject::Create("Quad" + std::to_string(i));
    go->transform()->SetPosition({-3.2f + (i % 10) * 0.7f, -6 + (i / 10) * 0.6f, 0});
    if (i % 10 == 0) go->transform()->SetEulerAngles({0, 0, static_cast<float>(i % 90)});  // a few turned
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = sprite.get();
    if (state.range(2) && i % 2) sr->color = engine::Color{1, 1, 1, 0.7f};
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

// ---------------------------------------------------------------- one quad

// One 256x256 soft-edged sprite drawn at 2x (a 512x512 quad) into a 720x1280
// target: arg 0 its angle in degrees, arg 1 who draws it: 0 the span
// rasteriser, 1 the baseline, SDL's run-length coded blit of an image of the
// quad's bounds (the copy a cached image would cost).
void BM_TexturedQuad(benchmark::State& state) {
  constexpr int kTarget[2] = {720, 1280}, kSide = 256;
  engine::Texture tex(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      float edge = std::min(std::min(x, kSide - 1 - x), std::min(y, kSide - 1 - y)) / 8.0f;
      tex.SetPixel(x, y, engine::Color{x / 255.0f, y / 255.0f, 0.5f, std::min(1.0f, edge)});
    }
  engine::PremultipliedTexels texels;
  texels.From(tex, false);
  std::vector<uint32_t> pixels(static_cast<size_t>(kTarget[0]) * kTarget[1], 0xFF203040u);
  engine::RasterTarget target;
  target.pixels = pixels.data();
  target.pitch = target.width = kTarget[0], target.height = kTarget[1];
  target.clip[2] = kTarget[0], target.clip[3] = kTarget[1];
  const float angle = static_cast<float>(state.range(0)) * static_cast<float>(M_PI) / 180.0f, half = kSide;
  const glm::vec2 centre{360, 640}, along{std::cos(angle) * half, std::sin(angle) * half}, across{-along.y, along.x};
  // Lower left, upper left, upper right, lower right, y down.
  const glm::vec2 corners[4] = {centre - along + across, centre - along - across, centre + along - across, centre + along + across};
  const uint8_t white[4] = {255, 255, 255, 255};
  int bounds[4];
  engine::DrawAffineQuad(target, texels, corners, {0, 0, 1, 1}, white, bounds);
  SDL_Surface* onto = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kTarget[0], kTarget[1], 32, kTarget[0] * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, bounds[2], bounds[3], 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < bounds[3]; ++y)  // the drawn quad's own pixels as the image
    std::copy_n(pixels.data() + static_cast<size_t>(bounds[1] + y) * kTarget[0] + bounds[0], bounds[2],
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(image->pixels) + static_cast<size_t>(y) * image->pitch));
  SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceRLE(image, 1);
  for (auto _ : state) {
    if (state.range(1) == 0) {
      engine::DrawAffineQuad(target, texels, corners, {0, 0, 1, 1}, white, bounds);
    } else {
      SDL_Rect at{bounds[0], bounds[1], bounds[2], bounds[3]};
      SDL_BlitSurface(image, nullptr, onto, &at);
    }
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["pixels"] = static_cast<double>(bounds[2]) * bounds[3];
  SDL_FreeSurface(image);
  SDL_FreeSurface(onto);
}
BENCHMARK(BM_TexturedQuad)->ArgNames({"angle", "sdl"})->ArgsProduct({{0, 30}, {0, 1}})->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- game frames

constexpr float kDt = 1.0f / 60.0f;

// The game in the stage, every frame drawn in its render pass. In play the
// stand-in player taps every nail on the beat, from steady play on; for the
// leaderboard nobody taps, so the stage fails and the failure view's table
// comes up and stays up (nothing presses RETRY), stepped on until it has
// settled.
std::unique_ptr<runner::GameRunner> GameAt(bool leaderboard) {
  runner::RunnerOptions options;
  options.drawEveryFrame = true;
  options.recordAudio = false;  // as the program runs
  auto run = std::make_unique<runner::GameRunner>(options);
  engine::PlayerPrefs::SetInt("Tutorial", 1);
  for (int i = 0; i < 600 && !tapsmith::NoteBehaviour::Get(); ++i) run->Step(1, kDt);
  if (leaderboard) {
    for (int i = 0; i < 60 * 600 && !tapsmith::ViewLeaderboard::This; ++i) run->Step(1, kDt);
    run->Step(180, kDt);
  } else {
    run->Engine().AddModule(std::make_unique<runner::Autoplay>(run->Input(), 1.0f, 1));
    // Steady play (bench/steady_play.h), undrawn, then a minute drawn (the
    // score's digits are kept stretched as each first pops).
    run->Render().SetDrawEveryFrame(false);
    PlayUntilSteady(*run, kDt);
    run->Render().SetDrawEveryFrame(true);
    run->Step(60 * 60, kDt);
  }
  return run;
}

Uint8 Byte(float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }

// A bare SDL program drawing a recorded draw list: a software renderer on
// its own surface, the textures as SDL textures, and each call as the most
// direct SDL call for it (turned quads as rotated copies).
class BareReplay {
 public:
  BareReplay(int width, int height)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)),
        height_(static_cast<float>(height)) {}
  ~BareReplay() {
    for (auto& [tex, sdl] : textures_) SDL_DestroyTexture(sdl);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  BareReplay(const BareReplay&) = delete;
  BareReplay& operator=(const BareReplay&) = delete;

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

// The floor: the SDL calls the render module made for a frame, replayed
// exactly as it made them, on its own renderer and with its own textures,
// without any of the module's work between them. A turned quad that the
// module draws itself counts as one copy of an image its bounds' size: an
// untinted one as a run-length coded blit of an opaque image, a tinted one
// as a tinted copy of a texture (what SDL's cheapest calls for it cost).
class ExactReplay {
 public:
  explicit ExactReplay(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ExactReplay() {
    for (auto& [size, image] : spans_) {
      SDL_DestroyTexture(image.texture);
      SDL_FreeSurface(image.rle);
    }
  }
  ExactReplay(const ExactReplay&) = delete;
  ExactReplay& operator=(const ExactReplay&) = delete;

  // Images for the turned quads of the list (outside the timing).
  void Prepare(const std::vector<engine::RenderModule::SdlCall>& list) {
    for (const auto& c : list)
      if (c.kind == engine::RenderModule::SdlCall::Kind::Span) SpanImage(c.rect[2], c.rect[3]);
  }

  void Draw(const std::vector<engine::RenderModule::SdlCall>& list) {
    using Kind = engine::RenderModule::SdlCall::Kind;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_Rect clip{};
    bool clipped = false;
    for (const auto& c : list) {
      switch (c.kind) {
        case Kind::Clip:
          clipped = c.clipped;
          clip = {c.rect[0], c.rect[1], c.rect[2], c.rect[3]};
          SDL_RenderSetClipRect(renderer_, c.clipped ? &clip : nullptr);
          break;
        case Kind::Clear:
          SDL_SetRenderDrawColor(renderer_, c.rgba[0], c.rgba[1], c.rgba[2], 255);
          SDL_RenderClear(renderer_);
          break;
        case Kind::Fill: {
          SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
          if (c.replace) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
          SDL_SetRenderDrawColor(renderer_, c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
          SDL_RenderFillRectF(renderer_, &dst);
          if (c.replace) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
          break;
        }
        case Kind::Copy: {
          SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
          SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
          SDL_SetTextureColorMod(c.texture, c.rgba[0], c.rgba[1], c.rgba[2]);
          SDL_SetTextureAlphaMod(c.texture, c.rgba[3]);
          if (c.flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, c.texture, &src, &dst);
          else SDL_RenderCopyExF(renderer_, c.texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(c.flip));
          SDL_SetTextureColorMod(c.texture, 255, 255, 255);
          SDL_SetTextureAlphaMod(c.texture, 255);
          break;
        }
        case Kind::Blit: Blit(c.surface, c.target, c, c.clipped); break;
        case Kind::Geometry:
          SDL_RenderGeometry(renderer_, c.texture, reinterpret_cast<const SDL_Vertex*>(c.vertices.data()),
                             static_cast<int>(c.vertices.size()), c.indices.data(), static_cast<int>(c.indices.size()));
          break;
        case Kind::Span: {
          const Image& image = SpanImage(c.rect[2], c.rect[3]);
          if (c.rgba[0] == 255 && c.rgba[1] == 255 && c.rgba[2] == 255 && c.rgba[3] == 255) {
            engine::RenderModule::SdlCall at = c;
            at.src[0] = clip.x, at.src[1] = clip.y, at.src[2] = clip.w, at.src[3] = clip.h;
            Blit(image.rle, c.target, at, clipped);
          } else {
            SDL_Rect src{0, 0, c.rect[2], c.rect[3]};
            SDL_FRect dst{static_cast<float>(c.rect[0]), static_cast<float>(c.rect[1]), static_cast<float>(c.rect[2]),
                          static_cast<float>(c.rect[3])};
            SDL_SetTextureColorMod(image.texture, c.rgba[0], c.rgba[1], c.rgba[2]);
            SDL_SetTextureAlphaMod(image.texture, c.rgba[3]);
            SDL_RenderCopyF(renderer_, image.texture, &src, &dst);
          }
          break;
        }
      }
    }
    SDL_RenderFlush(renderer_);
  }

 private:
  struct Image {
    SDL_Texture* texture = nullptr;
    SDL_Surface* rle = nullptr;
  };
  void Blit(SDL_Surface* from, SDL_Surface* onto, const engine::RenderModule::SdlCall& c, bool clipped) {
    SDL_RenderFlush(renderer_);
    SDL_Rect clip{c.src[0], c.src[1], c.src[2], c.src[3]};
    SDL_SetClipRect(onto, clipped ? &clip : nullptr);
    SDL_Rect at{c.rect[0], c.rect[1], c.rect[2], c.rect[3]};
    SDL_BlitSurface(from, nullptr, onto, &at);
  }
  const Image& SpanImage(int w, int h) {
    Image& image = spans_[{w, h}];
    if (!image.rle) {
      image.rle = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_FillRect(image.rle, nullptr, 0xFF808080u);
      image.texture = SDL_CreateTextureFromSurface(renderer_, image.rle);
      SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
      SDL_SetSurfaceBlendMode(image.rle, SDL_BLENDMODE_BLEND);
      SDL_SetSurfaceRLE(image.rle, 1);
    }
    return image;
  }

  SDL_Renderer* renderer_;
  std::map<std::pair<int, int>, Image> spans_;
};

// Who draws a game frame in BM_GameFrame.
enum Drawer {
  kModule = 0,  // the render module, in the game's own frame step (update included)
  kBare = 1,    // a bare SDL program, the most direct SDL call for each of the module's draw calls
  kExact = 2,   // the floor: the module's own SDL calls, replayed alone
  kPlain = 3,   // a plain 720x1280 clear and full-screen copy
  kStep = 4,    // the game's frame step with nothing drawn (the update alone)
};

// One game frame: arg 0 the screen (0 the stage in play, 1 the failure
// view's leaderboard), arg 1 who draws it (Drawer). Every variant steps the
// game once a frame; the module draws each frame once, in that step, and is
// timed with it; the replays time only their replay of the frame the step
// drew (recorded outside the timing). Allocations are every malloc of the
// timed part.
void BM_GameFrame(benchmark::State& state) {
  const bool leaderboard = state.range(0) == 1;
  const auto drawer = static_cast<Drawer>(state.range(1));
  auto run = GameAt(leaderboard);
  engine::RenderModule& render = run->Render();
  render.SetDrawEveryFrame(drawer != kStep);
  const int width = engine::Screen::Width(), height = engine::Screen::Height();
  BareReplay bare(width, height);
  ExactReplay exact(render.Renderer());
  std::vector<engine::RenderModule::DrawCommand> list;
  std::vector<engine::RenderModule::SdlCall> calls;
  // The plain frame's renderer, target and full-screen image.
  SDL_Surface* plainTarget = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* plain = SDL_CreateSoftwareRenderer(plainTarget);
  SDL_Texture* plainImage = SDL_CreateTexture(plain, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0xFF336699u);
    SDL_UpdateTexture(plainImage, nullptr, pixels.data(), width * 4);
  }
  SDL_SetTextureBlendMode(plainImage, SDL_BLENDMODE_NONE);

  auto untimed = [&] {
    list.clear();
    calls.clear();
    render.RecordDrawList(drawer == kBare ? &list : nullptr);
    render.RecordSdlCalls(drawer == kExact ? &calls : nullptr);
    run->Step(1, kDt);
    render.RecordDrawList(nullptr);
    render.RecordSdlCalls(nullptr);
    bare.Prepare(list);
    exact.Prepare(calls);
  };
  auto timed = [&] {
    switch (drawer) {
      case kModule:
      case kStep:
        run->Step(1, kDt);
        SDL_RenderFlush(render.Renderer());
        break;
      case kBare: bare.Draw(list); break;
      case kExact: exact.Draw(calls); break;
      case kPlain:
        SDL_SetRenderDrawColor(plain, 0, 0, 0, 255);
        SDL_RenderClear(plain);
        SDL_RenderCopy(plain, plainImage, nullptr, nullptr);
        SDL_RenderFlush(plain);
        break;
    }
  };
  const bool replays = drawer == kBare || drawer == kExact || drawer == kPlain;
  // Warm everything (uploads, glyphs, turned images) over a few seconds.
  for (int i = 0; i < 180; ++i) replays ? (untimed(), timed()) : timed();
  uint64_t allocations = 0;
  size_t commands = 0;
  bool showing = true;
  for (auto _ : state) {
    if (replays) {
      state.PauseTiming();
      untimed();
      state.ResumeTiming();
    }
    uint64_t before = gAllocations.load();
    timed();
    allocations += gAllocations.load() - before;
    commands += drawer == kBare ? list.size() : calls.size();
    showing = showing && (!leaderboard || tapsmith::ViewLeaderboard::This);
  }
  if (!showing) state.SkipWithError("the leaderboard closed during the timed frames");
  if (kCountsAllocations && (drawer == kModule || drawer == kStep))
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  if (drawer == kBare || drawer == kExact)
    state.counters["calls/frame"] = static_cast<double>(commands) / static_cast<double>(state.iterations());
  state.SetLabel(run->Summary());
  SDL_DestroyTexture(plainImage);
  SDL_DestroyRenderer(plain);
  SDL_FreeSurface(plainTarget);
}
BENCHMARK(BM_GameFrame)
    ->ArgNames({"leaderboard", "drawer"})
    ->ArgsProduct({{0, 1}, {kModule, kBare, kExact, kPlain, kStep}})
    ->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
