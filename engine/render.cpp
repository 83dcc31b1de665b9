// The render module, textures and sprites, and the drawing of world
// renderers and UI graphics.
#include "engine/render.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <tuple>

#include "engine/camera.h"
#include "engine/log.h"

namespace engine {

// ---------------------------------------------------------------- textures

Texture::Texture(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
  auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  pixels_[i] = b(c.r), pixels_[i + 1] = b(c.g), pixels_[i + 2] = b(c.b), pixels_[i + 3] = b(c.a);
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
  return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f, pixels_[i + 3] / 255.0f};
}

namespace {
std::shared_ptr<Texture> FromSurface(SDL_Surface* s) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return nullptr;
  auto t = std::make_shared<Texture>(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                t->Pixels().data() + static_cast<size_t>(y) * rgba->w * 4);
  SDL_FreeSurface(rgba);
  return t;
}
}  // namespace

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string& error) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) {
    error = std::string("cannot read image ") + path + ": " + IMG_GetError();
    return nullptr;
  }
  auto t = FromSurface(s);
  SDL_FreeSurface(s);
  if (!t) error = "cannot convert image " + path;
  else t->SetName(path);
  return t;
}

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect r, glm::vec2 p, float ppu)
    : rect(r), pivot(p), pixelsPerUnit(ppu > 0 ? ppu : 100.0f), texture_(std::move(texture)) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float ppu) {
  Rect r{0, 0, texture ? static_cast<float>(texture->Width()) : 0, texture ? static_cast<float>(texture->Height()) : 0};
  return std::make_shared<Sprite>(std::move(texture), r, glm::vec2(0.5f), ppu);
}

Rect Sprite::UV() const {
  if (!texture_ || texture_->Width() == 0 || texture_->Height() == 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
  return {rect.x / w, 1.0f - (rect.y + rect.height) / h, rect.width / w, rect.height / h};
}

// ---------------------------------------------------------------- module

RenderModule::RenderModule(SDL_Renderer* target) : renderer_(target), fonts_(std::make_unique<FontCache>()) {
  if (!renderer_) EnsureTarget();
}

RenderModule::~RenderModule() {
  for (auto* m : {&uploads_, &grayUploads_})
    for (auto& [id, u] : *m)
      if (u.sdl) SDL_DestroyTexture(u.sdl);
  if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
  if (ownSurface_) SDL_FreeSurface(ownSurface_);
}

void RenderModule::EnsureTarget() {
  if (renderer_ && !ownsRenderer_) return;
  int w = std::max(1, Screen::Width()), h = std::max(1, Screen::Height());
  if (ownSurface_ && ownSurface_->w == w && ownSurface_->h == h) return;
  // The screen changed size: a new surface and renderer; uploads belong to
  // the old renderer.
  for (auto* m : {&uploads_, &grayUploads_}) {
    for (auto& [id, u] : *m)
      if (u.sdl) SDL_DestroyTexture(u.sdl);
    m->clear();
  }
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (ownSurface_) SDL_FreeSurface(ownSurface_);
  ownSurface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  renderer_ = ownSurface_ ? SDL_CreateSoftwareRenderer(ownSurface_) : nullptr;
  ownsRenderer_ = true;
  if (!renderer_) Log::Error(std::string("render: cannot create the software renderer: ") + SDL_GetError());
}

void RenderModule::BeginFrame() { UpdateCanvasLayouts(canvases_); }

SDL_Texture* RenderModule::Upload(const Texture* texture, bool gray) {
  if (!texture || !renderer_ || texture->Width() == 0 || texture->Height() == 0) return nullptr;
  auto& map = gray ? grayUploads_ : uploads_;
  Uploaded& u = map[texture->InstanceId()];
  u.usedFrame = frame_;
  if (u.sdl && u.version == texture->Version() && u.texture.get() == texture) return u.sdl;
  if (u.sdl && (u.texture.get() != texture)) {
    SDL_DestroyTexture(u.sdl);
    u.sdl = nullptr;
  }
  if (!u.sdl) {
    // The software target's own format, so that copies take SDL's fast blitters.
    u.sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, texture->Width(), texture->Height());
    if (!u.sdl) return nullptr;
    SDL_SetTextureBlendMode(u.sdl, SDL_BLENDMODE_BLEND);
  }
  SDL_SetTextureScaleMode(u.sdl, texture->smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  u.texture = Ref<Texture>(const_cast<Texture*>(texture));
  u.version = texture->Version();
  const std::vector<uint8_t>& src = texture->Pixels();
  std::vector<uint32_t> argb(src.size() / 4);
  for (size_t i = 0, p = 0; i < argb.size(); ++i, p += 4) {
    uint32_t r = src[p], g = src[p + 1], b = src[p + 2], a = src[p + 3];
    if (gray) r = g = b = (r * 77 + g * 150 + b * 29) >> 8;  // the grayscale material: luminance, alpha kept
    argb[i] = (a << 24) | (r << 16) | (g << 8) | b;
  }
  SDL_UpdateTexture(u.sdl, nullptr, argb.data(), texture->Width() * 4);
  return u.sdl;
}

void RenderModule::Sweep() {
  for (auto* m : {&uploads_, &grayUploads_})
    std::erase_if(*m, [this](const auto& kv) {
      const Uploaded& u = kv.second;
      bool stale = !u.texture || frame_ - u.usedFrame > 600;
      if (stale && u.sdl) SDL_DestroyTexture(u.sdl);
      return stale;
    });
}

void RenderModule::Flush() {
  static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) && offsetof(Vertex, r) == offsetof(SDL_Vertex, color) &&
                offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));
  if (!indices_.empty() && renderer_) {
    SDL_RenderGeometry(renderer_, batchTexture_, reinterpret_cast<const SDL_Vertex*>(vertices_.data()),
                       static_cast<int>(vertices_.size()), indices_.data(), static_cast<int>(indices_.size()));
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
}

void RenderModule::DrawTriangles(const Texture* texture, bool gray, const ScreenVertex* v, int count, const int* idx,
                                 int indexCount) {
  if (!renderer_ || count <= 0 || indexCount < 3) return;
  SDL_Texture* sdl = texture ? Upload(texture, gray) : nullptr;
  if (texture && !sdl) return;
  if (sdl != batchTexture_) {
    Flush();
    batchTexture_ = sdl;
  }
  int base = static_cast<int>(vertices_.size());
  float h = static_cast<float>(outputHeight_);
  auto byte = [](float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
  for (int i = 0; i < count; ++i) {
    Color c = v[i].color;
    if (gray && !texture) c.r = c.g = c.b = c.r * 0.30f + c.g * 0.59f + c.b * 0.11f;
    vertices_.push_back({v[i].position.x, h - v[i].position.y, byte(c.r), byte(c.g), byte(c.b), byte(c.a), v[i].uv.x, v[i].uv.y});
  }
  for (int i = 0; i + 2 < indexCount; i += 3) {
    if (idx[i] < 0 || idx[i] >= count || idx[i + 1] < 0 || idx[i + 1] >= count || idx[i + 2] < 0 || idx[i + 2] >= count)
      continue;
    indices_.insert(indices_.end(), {base + idx[i], base + idx[i + 1], base + idx[i + 2]});
  }
}

void RenderModule::DrawQuad(const Texture* texture, bool gray, const glm::vec2 corners[4], Rect uv, Color color) {
  // The software renderer rasterises triangles pixel by pixel; an upright
  // quad of one colour is the same picture as a (much faster) copy or fill.
  if (software_ && renderer_ && DrawUprightQuad(texture, gray, corners, uv, color)) return;
  ScreenVertex v[4] = {{corners[0], color, {uv.x, uv.y + uv.height}},
                       {corners[1], color, {uv.x, uv.y}},
                       {corners[2], color, {uv.x + uv.width, uv.y}},
                       {corners[3], color, {uv.x + uv.width, uv.y + uv.height}}};
  static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(texture, gray, v, 4, kIdx, 6);
}

bool RenderModule::DrawUprightQuad(const Texture* texture, bool gray, const glm::vec2 c[4], Rect uv, Color color) {
  constexpr float kEps = 1e-3f;
  auto same = [](float a, float b) { return std::abs(a - b) < kEps; };
  if (!same(c[0].x, c[1].x) || !same(c[2].x, c[3].x) || !same(c[1].y, c[2].y) || !same(c[0].y, c[3].y)) return false;
  if (c[3].x <= c[0].x || c[1].y <= c[0].y) return false;  // mirrored or turned: triangles
  auto byte = [](float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
  Color k = color;
  if (gray && !texture) k.r = k.g = k.b = k.r * 0.30f + k.g * 0.59f + k.b * 0.11f;
  // Whole pixels, as the software renderer draws them: a copy of the source's
  // size then takes the unscaled blitter.
  auto px = [](float v) { return static_cast<float>(std::lround(v)); };
  float top = static_cast<float>(outputHeight_) - c[1].y, bottom = static_cast<float>(outputHeight_) - c[0].y;
  SDL_FRect dst{px(c[0].x), px(top), px(c[3].x) - px(c[0].x), px(bottom) - px(top)};
  if (dst.w <= 0 || dst.h <= 0) return true;
  if (!texture) {
    Flush();
    SDL_SetRenderDrawColor(renderer_, byte(k.r), byte(k.g), byte(k.b), byte(k.a));
    SDL_RenderFillRectF(renderer_, &dst);
    ++drawCalls_;
    return true;
  }
  SDL_Texture* sdl = Upload(texture, gray);
  if (!sdl) return true;
  int flip = SDL_FLIP_NONE;
  if (uv.width < 0) uv.x += uv.width, uv.width = -uv.width, flip |= SDL_FLIP_HORIZONTAL;
  if (uv.height < 0) uv.y += uv.height, uv.height = -uv.height, flip |= SDL_FLIP_VERTICAL;
  float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
  SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
               static_cast<int>(std::lround(uv.width * tw)), static_cast<int>(std::lround(uv.height * th))};
  if (src.w <= 0 || src.h <= 0) return true;
  Flush();
  SDL_SetTextureColorMod(sdl, byte(k.r), byte(k.g), byte(k.b));
  SDL_SetTextureAlphaMod(sdl, byte(k.a));
  if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, sdl, &src, &dst);  // the plain copy is the faster one
  else SDL_RenderCopyExF(renderer_, sdl, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(sdl, 255, 255, 255);
  SDL_SetTextureAlphaMod(sdl, 255);
  ++drawCalls_;
  return true;
}

void RenderModule::SetClip(const Rect* r) {
  Flush();
  if (!renderer_) return;
  if (!r) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  int x0 = static_cast<int>(std::floor(r->x)), x1 = static_cast<int>(std::ceil(r->x + r->width));
  int y0 = static_cast<int>(std::floor(r->y)), y1 = static_cast<int>(std::ceil(r->y + r->height));
  SDL_Rect c{x0, outputHeight_ - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (c.w == 0 || c.h == 0) c = {-10, -10, 1, 1};  // nothing visible (an empty rect would mean none)
  SDL_RenderSetClipRect(renderer_, &c);
}

void RenderModule::Render() {
  EnsureTarget();
  if (!renderer_) return;
  ++frame_;
  drawCalls_ = 0;
  int w = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &outputHeight_);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer_, nullptr);
  batchTexture_ = nullptr;

  Engine& e = Engine::Current();
  std::vector<Camera*> cameras;
  for (Camera* c : e.FindObjectsOfType<Camera>())
    if (c->IsActiveAndEnabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  if (cameras.empty()) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  for (Camera* c : cameras) DrawCamera(*c);
  SetClip(nullptr);
  for (Canvas* c : RootCanvasesInDrawOrder())
    if (!c->DrawingCamera()) DrawCanvas(*c);
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
  drawCallsLast_ = drawCalls_;
  if (frame_ % 300 == 0) Sweep();
}

void RenderModule::DrawCamera(Camera& cam) {
  Rect px = cam.PixelRect();
  SetClip(&px);
  if (cam.clearFlags == Camera::ClearFlags::SolidColor) {
    const Color& b = cam.backgroundColor;
    auto byte = [](float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, byte(b.r), byte(b.g), byte(b.b), 255);
    SDL_Rect r{static_cast<int>(px.x), outputHeight_ - static_cast<int>(px.y + px.height), static_cast<int>(px.width),
               static_cast<int>(px.height)};
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  struct Item {
    int order;
    float distance;
    size_t seq;
    engine::Renderer* renderer;
    Canvas* canvas;
  };
  std::vector<Item> items;
  Engine& e = Engine::Current();
  size_t seq = 0;
  for (engine::Renderer* r : e.FindObjectsOfType<engine::Renderer>()) {
    if (!r->IsActiveAndEnabled() || !LayerInMask(r->gameObject()->layer, cam.cullingMask)) continue;
    float d = cam.WorldToViewportPoint(r->transform()->Position()).z;
    items.push_back({r->sortingOrder, d, seq++, r, nullptr});
  }
  for (Canvas* c : RootCanvasesInDrawOrder())
    if (c->DrawingCamera() == &cam && LayerInMask(c->gameObject()->layer, cam.cullingMask))
      items.push_back({c->sortingOrder, c->planeDistance, seq++, nullptr, c});
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return std::tie(a.order, b.distance, a.seq) < std::tie(b.order, a.distance, b.seq);
  });
  for (Item& it : items) {
    if (it.renderer) {
      it.renderer->Draw(*this, cam);
    } else {
      DrawCanvas(*it.canvas);
      SetClip(&px);
    }
  }
}

void RenderModule::DrawCanvas(Canvas& canvas) {
  canvas.UpdateLayout();
  bool clipped = false;
  Rect clip;
  UiDrawContext ctx{*this, canvas, 1.0f};
  WalkCanvas(canvas, [&](const UiVisit& v) {
    if (!v.draw) return;
    if (v.clipped != clipped || (v.clipped && !(v.clip == clip))) {
      clipped = v.clipped;
      clip = v.clip;
      SetClip(clipped ? &clip : nullptr);
    }
    ctx.alpha = v.alpha;
    if (ctx.alpha <= 0.0f) return;
    v.graphic->DrawUi(ctx);
  });
  if (clipped) SetClip(nullptr);
}

// ---------------------------------------------------------------- read-back

SDL_Surface* RenderModule::ReadSurface() {
  Flush();
  if (!renderer_) return nullptr;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

std::shared_ptr<Texture> RenderModule::CaptureFrame() {
  SDL_Surface* s = ReadSurface();
  if (!s) return nullptr;
  auto t = FromSurface(s);
  SDL_FreeSurface(s);
  if (t) t->SetName("frame capture");
  return t;
}

bool RenderModule::SaveScreenshot(const std::string& path, std::string& error) {
  SDL_Surface* s = ReadSurface();
  if (!s) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) error = std::string("cannot write ") + path + ": " + IMG_GetError();
  SDL_FreeSurface(s);
  return ok;
}

Color RenderModule::ReadPixel(int x, int y) {
  Flush();
  if (!renderer_) return Color::Clear();
  uint8_t p[4] = {0, 0, 0, 0};
  SDL_Rect r{x, outputHeight_ - 1 - y, 1, 1};
  if (outputHeight_ == 0) {
    int w = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &outputHeight_);
    r.y = outputHeight_ - 1 - y;
  }
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, p, 4) != 0) return Color::Clear();
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// ---------------------------------------------------------------- world renderers

namespace {
// Projects local points of `t` to the screen; false when one lies behind the
// camera's near plane.
bool Project(const Camera& cam, const glm::mat4& m, const glm::vec3* local, glm::vec2* out, int n) {
  for (int i = 0; i < n; ++i) {
    glm::vec3 s = cam.WorldToScreenPoint(glm::vec3(m * glm::vec4(local[i], 1.0f)));
    if (!cam.orthographic && s.z < cam.nearClipPlane) return false;
    out[i] = {s.x, s.y};
  }
  return true;
}
}  // namespace

void SpriteRenderer::Draw(RenderModule& render, const Camera& cam) {
  Sprite* s = sprite.get();
  glm::vec2 sz = s ? s->WorldSize() : size;
  glm::vec2 pv = s ? s->pivot : glm::vec2(0.5f);
  float x0 = -pv.x * sz.x, y0 = -pv.y * sz.y, x1 = x0 + sz.x, y1 = y0 + sz.y;
  glm::vec3 local[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
  glm::vec2 screen[4];
  if (!Project(cam, transform()->LocalToWorldMatrix(), local, screen, 4)) return;
  Rect uv = s ? s->UV() : Rect{0, 0, 1, 1};
  if (flipX) uv.x += uv.width, uv.width = -uv.width;
  if (flipY) uv.y += uv.height, uv.height = -uv.height;
  render.DrawQuad(s ? s->texture() : nullptr, false, screen, uv, color);
}

void MeshRenderer::Draw(RenderModule& render, const Camera& cam) {
  size_t n = mesh.vertices.size();
  if (n == 0 || mesh.triangles.size() < 3) return;
  glm::mat4 m = transform()->LocalToWorldMatrix();
  std::vector<ScreenVertex> v(n);
  std::vector<glm::vec2> pos(n);
  if (!Project(cam, m, mesh.vertices.data(), pos.data(), static_cast<int>(n))) return;
  for (size_t i = 0; i < n; ++i) {
    Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
    v[i] = {pos[i], {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a}, i < mesh.uv.size() ? mesh.uv[i] : glm::vec2(0.0f)};
  }
  render.DrawTriangles(texture.get(), false, v.data(), static_cast<int>(n), mesh.triangles.data(),
                       static_cast<int>(mesh.triangles.size()));
}

// ---------------------------------------------------------------- UI graphics

void Image::DrawUi(UiDrawContext& ctx) {
  glm::vec2 q[4];
  ScreenCorners(q);
  Sprite* s = sprite.get();
  const Texture* tex = s ? s->texture() : texture.get();
  Rect uv = s ? s->UV() : uvRect;
  ctx.render.DrawQuad(tex, gray, q, uv, DrawColor(ctx.alpha));
}

void Text::DrawUi(UiDrawContext& ctx) {
  const std::vector<GlyphQuad>& laid = Glyphs();
  if (laid.empty()) return;
  std::vector<GlyphModifier*> modifiers;
  for (const auto& c : gameObject()->Components()) {
    auto* mod = dynamic_cast<GlyphModifier*>(c.get());
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (mod && (!b || b->IsActiveAndEnabled())) modifiers.push_back(mod);
  }
  std::vector<GlyphQuad> modified;
  const std::vector<GlyphQuad>* glyphs = &laid;
  if (!modifiers.empty()) {
    modified = laid;
    for (auto* mod : modifiers) mod->ModifyGlyphs(modified);
    glyphs = &modified;
  }
  glm::mat4 m = transform()->LocalToWorldMatrix();
  Color base = DrawColor(ctx.alpha);
  for (const GlyphQuad& g : *glyphs) {
    glm::vec2 q[4];
    for (int i = 0; i < 4; ++i) q[i] = ctx.canvas.WorldToScreen(glm::vec3(m * glm::vec4(g.corners[i], 0.0f, 1.0f)));
    Color c{base.r * g.color.r, base.g * g.color.g, base.b * g.color.b, base.a * g.color.a};
    ctx.render.DrawQuad(g.atlas.get(), false, q, g.uv, c);
  }
}

}  // namespace engine
