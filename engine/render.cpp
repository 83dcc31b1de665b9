// The render module, textures and sprites, and the drawing of world
// renderers and UI graphics.
#include "engine/render.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <tuple>
#include <vector>

#include "engine/camera.h"
#include "engine/file_io.h"
#include "engine/log.h"

namespace engine {

// ---------------------------------------------------------------- textures

Texture::Texture(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

// Writes outside the texture are dropped. Channels are clamped and then rounded to the nearest
// byte, so 0.5 (127.5) is stored as 128 and reads back slightly above 0.5.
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
// Copied row by row because SDL may pad a surface's rows, while a Texture's rows are packed at
// width * 4 bytes. Only the converted surface is freed here; `s` stays the caller's to free.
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

// On failure the result is null and `error` says why; on success `error` is left untouched, so
// callers must test the pointer.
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

// The sprite's rect counts pixels from the bottom, while v runs down from the top row. In a
// texture 100 high, a rect at y 20 with height 30 gives v 0.5 and height 0.3, which is rows 50 to
// 79 from the top. Without usable pixels the whole range is returned, so nothing is divided by
// zero.
Rect Sprite::UV() const {
  if (!texture_ || texture_->Width() == 0 || texture_->Height() == 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
  return {rect.x / w, 1.0f - (rect.y + rect.height) / h, rect.width / w, rect.height / h};
}

// ---------------------------------------------------------------- module

namespace {
// A colour channel in [0, 1] as a byte.
uint8_t ToByte(float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }

// One texel in the software target's format; the grayscale material keeps
// the luminance and the alpha.
uint32_t Argb(uint32_t r, uint32_t g, uint32_t b, uint32_t a, bool gray) {
  // The weights add up to 256, so the shift by 8 keeps the range: white (255, 255, 255) stays 255
  // and black stays 0.
  if (gray) r = g = b = (r * 77 + g * 150 + b * 29) >> 8;
  return (a << 24) | (r << 16) | (g << 8) | b;
}
}  // namespace

RenderModule::RenderModule(SDL_Renderer* target)
    : renderer_(target), fonts_(std::make_unique<FontCache>()), window_(target != nullptr), everyFrame_(window_) {}

// The order matters: destroying an SDL renderer destroys its textures too, so the images are
// released first, then the renderer, then the surface it draws into. A renderer handed to the
// constructor is left to its owner, since ownership is taken only where EnsureTarget makes one.
RenderModule::~RenderModule() {
  DropKept(true);
  for (auto* m : {&uploads_, &grayUploads_, &solids_})
    for (auto& [id, u] : *m) u.image.Release();
  if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
  if (ownSurface_) SDL_FreeSurface(ownSurface_);
}

// A window draws into the renderer it was given, so there is nothing to make. Otherwise the module
// owns a surface of the screen's size (at least 1 by 1) with a software renderer on it, kept until
// the size changes. When creation fails renderer_ is null, which the drawing and read-back paths
// test for.
void RenderModule::EnsureTarget() {
  if (window_) return;
  int w = std::max(1, Screen::Width()), h = std::max(1, Screen::Height());
  if (ownSurface_ && ownSurface_->w == w && ownSurface_->h == h) return;
  // The screen changed size: a new surface and renderer; uploads belong to
  // the old renderer.
  DropKept(true);
  for (auto* m : {&uploads_, &grayUploads_, &solids_}) {
    for (auto& [id, u] : *m) u.image.Release();
    m->clear();
  }
  solidPixels_ = 0;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (ownSurface_) SDL_FreeSurface(ownSurface_);
  ownSurface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // Black, as a window's screen starts (an undrawn frame reads black).
  if (ownSurface_) SDL_FillRect(ownSurface_, nullptr, 0xFF000000u);
  renderer_ = ownSurface_ ? SDL_CreateSoftwareRenderer(ownSurface_) : nullptr;
  ownsRenderer_ = true;
  if (!renderer_) Log::Error(std::string("render: cannot create the software renderer: ") + SDL_GetError());
}

void RenderModule::BeginFrame() {
  // The event system lays the canvases out in its own BeginFrame (for its
  // raycasts); once a frame is enough.
  if (!Engine::Current().GetModule<EventSystem>()) UpdateCanvasLayouts(canvases_);
}

void RenderModule::Image::Release() {
  if (sdl) SDL_DestroyTexture(sdl);
  if (rle) SDL_FreeSurface(rle);
  sdl = nullptr, rle = nullptr;
  std::fill_n(tint, 4, uint8_t{255});  // a new texture starts untinted
}

// Turns a texture's pixels into an SDL texture and, for an image with transparency on the module's
// own surface, a run-length copy as well. An existing SDL texture is refilled in place, so callers
// must release the image first when it belonged to another texture. Returns false only when the
// SDL texture cannot be created.
bool RenderModule::Fill(Image& image, const Texture& texture, bool gray) {
  const int width = texture.Width(), height = texture.Height();
  if (!image.sdl) {
    // The software target's own format, so that copies take SDL's fast blitters.
    image.sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!image.sdl) return false;
    SDL_SetTextureBlendMode(image.sdl, SDL_BLENDMODE_BLEND);
  }
  SDL_SetTextureScaleMode(image.sdl, texture.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  const std::vector<uint8_t>& src = texture.Pixels();
  image.opaque = true;
  // The scan stops at the first alpha below 255. Copy relies on the result to switch blending off,
  // so one translucent texel is enough to make the image count as not opaque.
  for (size_t p = 3; p < src.size() && image.opaque; p += 4) image.opaque = src[p] == 255;
  if (image.rle) SDL_FreeSurface(image.rle);
  image.rle = nullptr;
  // An opaque image is copied without blending, as fast as its run-length
  // copy would be: it keeps no second copy of its pixels.
  if (ownSurface_ && !image.opaque) image.rle = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // Converted a band of rows at a time: no buffer the size of the image.
  const int band = std::clamp((1 << 16) / std::max(1, width), 1, height);
  // A texture 1024 wide goes in bands of 64 rows (65536 texels); one wider than 65536 goes row by
  // row. The last band may be shorter, which `rows` takes care of.
  uploadRows_.resize(static_cast<size_t>(band) * width);
  for (int y0 = 0; y0 < height; y0 += band) {
    const int rows = std::min(band, height - y0);
    for (size_t i = 0, p = static_cast<size_t>(y0) * width * 4; i < static_cast<size_t>(rows) * width; ++i, p += 4)
      uploadRows_[i] = Argb(src[p], src[p + 1], src[p + 2], src[p + 3], gray);
    const SDL_Rect part{0, y0, width, rows};
    SDL_UpdateTexture(image.sdl, &part, uploadRows_.data(), width * 4);
    if (image.rle)
      for (int y = 0; y < rows; ++y)
        std::copy_n(uploadRows_.data() + static_cast<size_t>(y) * width, width,
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(image.rle->pixels) + static_cast<size_t>(y0 + y) * image.rle->pitch));
  }
  // Run-length encoding is switched on only once the last band is in: the rows above are written
  // straight through the surface's pixel pointer, which an encoded surface does not allow without
  // locking.
  if (image.rle) {
    SDL_SetSurfaceBlendMode(image.rle, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(image.rle, 1);
  }
  return true;
}

// Finds or refreshes the SDL image of a texture, with grayscale ones in a map of their own because
// the grey is baked into the texels. An entry is current when the image exists, the version
// matches and it still belongs to this very texture object. After a failed Fill the image has no
// SDL texture, so the next draw tries again. Returns null when there is nothing to draw.
const RenderModule::Image* RenderModule::Upload(const Texture* texture, bool gray) {
  if (!texture || !renderer_ || texture->Width() == 0 || texture->Height() == 0) return nullptr;
  auto& map = gray ? grayUploads_ : uploads_;
  Uploaded& u = map[texture->InstanceId()];
  u.usedFrame = frame_;
  if (u.image.sdl && u.version == texture->Version() && u.texture.get() == texture) return &u.image;
  // The id now belongs to another texture, whose size may differ, so the old image cannot be
  // refilled. A mere version change keeps the SDL texture and only replaces its pixels.
  if (u.texture.get() != texture) u.image.Release();
  u.texture = Ref<Texture>(const_cast<Texture*>(texture));
  u.version = texture->Version();
  if (!Fill(u.image, *texture, gray)) return nullptr;
  return &u.image;
}

// Frees images whose source texture is gone or which were not used for more than 600 frames.
// Render calls this every 300 frames, so an idle image goes 601 to 900 frames after its last use.
void RenderModule::Sweep() {
  DropKept(false);
  for (auto* m : {&premultiplied_, &grayPremultiplied_})
    std::erase_if(*m, [this](const auto& kv) { return !kv.second.texture || frame_ - kv.second.usedFrame > 600; });
  for (auto* m : {&uploads_, &grayUploads_, &solids_})
    std::erase_if(*m, [this, m](const auto& kv) {
      // Solid images have no source texture by nature, so for them a missing one does not count as
      // stale; only idleness removes them.
      const Uploaded& u = kv.second;
      bool stale = (!u.texture && m != &solids_) || frame_ - u.usedFrame > 600;
      // Solid packs the width into the key's lowest 16 bits and the height into the next 16, so
      // the size can be read back from it: a 200 by 64 image returns 12800 texels to the budget.
      if (stale && m == &solids_) solidPixels_ -= static_cast<size_t>((kv.first & 0xFFFF) * ((kv.first >> 16) & 0xFFFF));
      if (stale) const_cast<Uploaded&>(u).image.Release();
      return stale;
    });
}

// Sends the gathered triangles to SDL as one call. Whatever draws by another way, or changes the
// clip or the texture, must call this first, or the waiting triangles would land on top of later
// drawing or under the wrong clip. The assertion guards the cast below, which hands the module's
// own vertices to SDL without converting them.
void RenderModule::Flush() {
  static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) && offsetof(Vertex, r) == offsetof(SDL_Vertex, color) &&
                offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));
  if (!indices_.empty() && renderer_) {
    if (sdlRecord_) {
      SdlCall& c = sdlRecord_->emplace_back();
      c.kind = SdlCall::Kind::Geometry;
      c.texture = batchTexture_;
      c.vertices = vertices_;
      c.indices = indices_;
    }
    SDL_RenderGeometry(renderer_, batchTexture_, reinterpret_cast<const SDL_Vertex*>(vertices_.data()),
                       static_cast<int>(vertices_.size()), indices_.data(), static_cast<int>(indices_.size()));
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
}

// The entry for triangles in screen coordinates, y up. The command is first copied to the
// recording, if one is running, then offered to Deferred, and drawn at once only when Deferred
// does not take it. Both copies own their vertices and indices, so the caller may reuse its
// buffers as soon as this returns.
void RenderModule::DrawTriangles(const Texture* texture, bool gray, const ScreenVertex* v, int count, const int* idx,
                                 int indexCount) {
  if (!renderer_ || count <= 0 || indexCount < 3) return;
  if (record_) {
    DrawCommand& c = record_->emplace_back();
    c.kind = DrawCommand::Kind::Triangles;
    c.texture = texture, c.gray = gray;
    c.vertices.assign(v, v + count);
    c.indices.assign(idx, idx + indexCount);
  }
  if (Deferred(DrawCommand::Kind::Triangles, [&](DrawCommand& c) {
        c.texture = texture, c.gray = gray;
        c.vertices.assign(v, v + count);
        c.indices.assign(idx, idx + indexCount);
      }))
    return;
  DrawTrianglesLive(texture, gray, v, count, idx, indexCount);
}

// Adds the triangles to the running batch; only a change of texture sends the batch off.
// Successive calls with one texture (the glyphs of a text, say) therefore end up in a single SDL
// call. A texture that cannot be uploaded draws nothing rather than falling back to plain colour.
void RenderModule::DrawTrianglesLive(const Texture* texture, bool gray, const ScreenVertex* v, int count, const int* idx,
                                     int indexCount) {
  const Image* image = texture ? Upload(texture, gray) : nullptr;
  if (texture && !image) return;
  // The tint is state of the SDL texture and would colour the whole batch, so it is reset to white
  // here. Copy flushes before it tints, so a waiting batch is not recoloured.
  if (image) Tint(*image, 255, 255, 255, 255);  // triangles carry their colour in their vertices
  SDL_Texture* sdl = image ? image->sdl : nullptr;
  if (sdl != batchTexture_) {
    Flush();
    batchTexture_ = sdl;
  }
  // The caller's indices start at 0 for its own vertices and are moved up by what the batch
  // already holds: after a first quad, the second quad's 0, 1, 2 become 4, 5, 6.
  int base = static_cast<int>(vertices_.size());
  float h = static_cast<float>(outputHeight_);
  for (int i = 0; i < count; ++i) {
    Color c = v[i].color;
    // Without a texture there are no grey texels to sample, so the vertex colour itself is turned
    // into its luminance.
    if (gray && !texture) c.r = c.g = c.b = c.r * 0.30f + c.g * 0.59f + c.b * 0.11f;
    vertices_.push_back({v[i].position.x, h - v[i].position.y, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a), v[i].uv.x, v[i].uv.y});
  }
  // A triangle with any index out of range is dropped by itself and the rest are still drawn; one
  // or two indices left over at the end are ignored.
  for (int i = 0; i + 2 < indexCount; i += 3) {
    if (idx[i] < 0 || idx[i] >= count || idx[i + 1] < 0 || idx[i + 1] >= count || idx[i + 2] < 0 || idx[i + 2] >= count)
      continue;
    indices_.insert(indices_.end(), {base + idx[i], base + idx[i + 1], base + idx[i + 2]});
  }
}

// Tests the bounding box of the points against the clip, or against the output when no clip is
// set. It may answer false for a turned shape that shows nothing, but true means that nothing of
// it can show. A box that only touches the edge counts as hidden, and so does an empty list.
bool RenderModule::Hidden(const glm::vec2* p, int n) const {
  if (n <= 0) return true;
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x);
    y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
  }
  // The clip is kept y down; the points are y up.
  float top = static_cast<float>(outputHeight_) - y1, bottom = static_cast<float>(outputHeight_) - y0;
  if (clipped_)
    return x1 <= static_cast<float>(clip_[0]) || x0 >= static_cast<float>(clip_[0] + clip_[2]) ||
           bottom <= static_cast<float>(clip_[1]) || top >= static_cast<float>(clip_[1] + clip_[3]);
  return x1 <= 0 || bottom <= 0 || top >= static_cast<float>(outputHeight_) || x0 >= static_cast<float>(outputWidth_);
}

// Corners run bottom left, top left, top right, bottom right, in screen coordinates with y up. The
// clip test comes first, so a hidden quad is neither recorded nor deferred; this is why SetClip
// must keep the clip state right even while commands are being deferred.
void RenderModule::DrawQuad(const Texture* texture, bool gray, const glm::vec2 corners[4], Rect uv, Color color) {
  if (Hidden(corners, 4)) return;  // wholly clipped away (rows a scroll list's mask hides)
  if (record_) {
    DrawCommand& c = record_->emplace_back();
    c.kind = DrawCommand::Kind::Quad;
    c.texture = texture, c.gray = gray, c.uv = uv, c.color = color;
    std::copy_n(corners, 4, c.corners);
  }
  if (Deferred(DrawCommand::Kind::Quad, [&](DrawCommand& c) {
        c.texture = texture, c.gray = gray, c.uv = uv, c.color = color;
        std::copy_n(corners, 4, c.corners);
      }))
    return;
  DrawQuadLive(texture, gray, corners, uv, color);
}

// On a software renderer the fast ways are tried in turn, the upright copy and then the turned
// quad, and each answers false when it has not drawn. What is left (perspective shapes, turned
// plain colours, a target that cannot be written directly) becomes two triangles.
void RenderModule::DrawQuadLive(const Texture* texture, bool gray, const glm::vec2 corners[4], Rect uv, Color color) {
  // The software renderer rasterises triangles pixel by pixel; an upright
  // quad of one colour is the same picture as a (much faster) copy or fill.
  if (software_ && renderer_ &&
      (DrawUprightQuad(texture, gray, corners, uv, color) || DrawTurnedQuad(texture, gray, corners, uv, color)))
    return;
  // v grows downwards in the texture, so the bottom corners take uv.y + uv.height.
  ScreenVertex v[4] = {{corners[0], color, {uv.x, uv.y + uv.height}},
                       {corners[1], color, {uv.x, uv.y}},
                       {corners[2], color, {uv.x + uv.width, uv.y}},
                       {corners[3], color, {uv.x + uv.width, uv.y + uv.height}}};
  static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
  DrawTrianglesLive(texture, gray, v, 4, kIdx, 6);
}

namespace {
constexpr int kSolidStrip = 64;  // rows of a fill's image
constexpr size_t kTintedCopyTexels = 512 * 512;  // a glyph page
}  // namespace

// Returns true when the quad is dealt with, which includes having nothing to show; drawing it
// again by another way would then be wrong. False comes only from the two shape tests at the top,
// before anything is drawn. Textured quads are tried as a kept image, a direct stretch, a tinted
// copy and last a plain SDL copy.
bool RenderModule::DrawUprightQuad(const Texture* texture, bool gray, const glm::vec2 c[4], Rect uv, Color color) {
  constexpr float kEps = 1e-3f;
  auto same = [](float a, float b) { return std::abs(a - b) < kEps; };
  if (!same(c[0].x, c[1].x) || !same(c[2].x, c[3].x) || !same(c[1].y, c[2].y) || !same(c[0].y, c[3].y)) return false;
  if (c[3].x <= c[0].x || c[1].y <= c[0].y) return false;  // mirrored or turned
  Color k = color;
  if (gray && !texture) k.r = k.g = k.b = k.r * 0.30f + k.g * 0.59f + k.b * 0.11f;
  // Whole pixels, as the software renderer draws them: a copy of the source's
  // size then takes the unscaled blitter.
  auto px = [](float v) { return static_cast<float>(std::lround(v)); };
  // Each edge is rounded by itself rather than the width, so neighbours sharing an edge meet
  // without a gap or an overlap: a quad from 10.4 to 20.6 covers pixels 10 to 20, and the next one
  // starts at 21.
  float top = static_cast<float>(outputHeight_) - c[1].y, bottom = static_cast<float>(outputHeight_) - c[0].y;
  SDL_FRect dst{px(c[0].x), px(top), px(c[3].x) - px(c[0].x), px(bottom) - px(top)};
  // A thin quad can round away: from 10.1 to 10.4 both edges are 10. It counts as drawn.
  if (dst.w <= 0 || dst.h <= 0) return true;
  if (!texture) {
    Uint8 r = ToByte(k.r), g = ToByte(k.g), b = ToByte(k.b), a = ToByte(k.a);
    if (a == 0) return true;  // nothing shows
    if (a < 255) {
      // SDL blends a fill pixel by pixel in its slowest loop; a copy of an
      // image of the colour, faded by its alpha, takes a fast blitter. A
      // tall fill is copied in strips of one image (a full-screen shade
      // then keeps 0.2 MB, not 3.7).
      const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h), strip = std::min(h, kSolidStrip);
      // The image is at most 64 rows high: a fill 150 high takes copies of 64, 64 and 22 rows. Its
      // colour is in the image and its alpha in the copy's tint, so a fade reuses one image
      // throughout. When Solid has no room, the plain blended fill below does the work.
      if (const Image* solid = Solid(w, strip, (Uint32{r} << 16) | (Uint32{g} << 8) | b)) {
        for (int y = 0; y < h; y += strip) {
          const int rows = std::min(strip, h - y);
          Copy(*solid, SDL_Rect{0, 0, w, rows}, SDL_FRect{dst.x, dst.y + static_cast<float>(y), dst.w, static_cast<float>(rows)},
               SDL_FLIP_NONE, Color{1, 1, 1, k.a});
        }
        return true;
      }
    }
    Flush();
    // An opaque fill replaces what is below: no blending to do.
    SdlFill(dst, r, g, b, a, a == 255);
    ++drawCalls_;
    return true;
  }
  const Image* image = Upload(texture, gray);
  if (!image) return true;
  // The range as asked, with its signs, is kept for DrawKept and DrawTurnedQuad, which take
  // mirroring from the range itself; SDL's copy needs a positive rectangle and a flip flag
  // instead.
  const Rect asked = uv;
  int flip = SDL_FLIP_NONE;
  // A mirrored range is turned round without changing what it covers: x 1 with width -1 becomes x
  // 0 with width 1 and the horizontal flag.
  if (uv.width < 0) uv.x += uv.width, uv.width = -uv.width, flip |= SDL_FLIP_HORIZONTAL;
  if (uv.height < 0) uv.y += uv.height, uv.height = -uv.height, flip |= SDL_FLIP_VERTICAL;
  float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
  SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
               static_cast<int>(std::lround(uv.width * tw)), static_cast<int>(std::lround(uv.height * th))};
  if (src.w <= 0 || src.h <= 0) return true;
  const bool scaled = src.w != static_cast<int>(dst.w) || src.h != static_cast<int>(dst.h);
  if (flip != SDL_FLIP_NONE || (scaled && texture->smooth)) {
    // SDL makes new surfaces for every mirrored copy and every smooth
    // stretch.
    if (DrawKept(texture, gray, asked, dst, k)) return true;
    // Not from a kept image: straight into the target, at the same pixels.
    const float outH = static_cast<float>(outputHeight_);
    // Built from the rounded rectangle, not from the original corners, and turned back to y up
    // because DrawTurnedQuad does its own flip. When the target cannot be written directly, this
    // fails too and the code goes on to Copy.
    const glm::vec2 whole[4] = {{dst.x, outH - (dst.y + dst.h)}, {dst.x, outH - dst.y}, {dst.x + dst.w, outH - dst.y},
                                {dst.x + dst.w, outH - (dst.y + dst.h)}};
    if (DrawTurnedQuad(texture, gray, whole, asked, k)) return true;
  }
  if (flip == SDL_FLIP_NONE && !scaled && (k.r < 1 || k.g < 1 || k.b < 1 || k.a < 1) &&
      static_cast<size_t>(texture->Width()) * texture->Height() <= kTintedCopyTexels)
    if (SDL_Surface* target = DirectTarget()) {
      // A tinted copy (a coloured text's glyph): SDL rebuilds a texture's
      // blit, allocating, whenever copies of it switch between tinted and
      // not; the module copies it itself. Not from a big texture (a fading
      // frame capture), whose premultiplied copy would cost more memory
      // than the rebuilds cost time.
      const uint8_t tint[4] = {ToByte(k.r), ToByte(k.g), ToByte(k.b), ToByte(k.a)};
      // Two queues may still hold earlier drawing: the module's triangle batch and SDL's own
      // command list. Both must reach the surface before its pixels are written directly, in this
      // order, or older drawing would later cover the new. DrawKept and DrawTurnedQuad do the
      // same.
      Flush();
      SDL_RenderFlush(renderer_);
      CopyTinted(Onto(target), *Premultiplied(texture, gray), src.x, src.y, src.w, src.h, static_cast<int>(dst.x),
                 static_cast<int>(dst.y), tint);
      ++drawCalls_;
      if (sdlRecord_) {
        SdlCall& call = sdlRecord_->emplace_back();
        call.kind = SdlCall::Kind::Span;
        call.target = target;
        call.rect[0] = static_cast<int>(dst.x), call.rect[1] = static_cast<int>(dst.y), call.rect[2] = src.w, call.rect[3] = src.h;
        std::copy_n(tint, 4, call.rgba);
      }
      return true;
    }
  Copy(*image, src, dst, flip, k);
  return true;
}

// Draws a stretched or mirrored texture from an image already made at the final size. The image is
// kept untinted and coloured while it is copied, so one image serves every colour and fade. False
// means that nothing was drawn and the caller must do it: no direct target, a picture that is too
// big, or a size not asked for twice running.
bool RenderModule::DrawKept(const Texture* texture, bool gray, Rect uv, const SDL_FRect& dst, Color color) {
  SDL_Surface* target = DirectTarget();
  const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
  // The limit is 262144 pixels: 512 by 512 may be kept, 513 by 512 is not.
  if (!target || static_cast<size_t>(w) * h > (1u << 20) / 4 || w > 0x7FFF) return false;  // big ones are drawn straight
  // The drawn size is not part of the key, so each texture version, grey setting and uv range has
  // at most one image, and a new size replaces the old one. A changed texture gets a new version
  // and so a new entry; the old one goes by age.
  KeptKey key;
  key.texture = texture->InstanceId();
  key.version = texture->Version();
  key.gray = gray;
  key.uv[0] = uv.x, key.uv[1] = uv.y, key.uv[2] = uv.width, key.uv[3] = uv.height;
  auto found = kept_.find(key);
  if (found != kept_.end() && found->second.texture.get() != texture) {
    // Another texture under a reused id.
    keptPixels_ -= static_cast<size_t>(found->second.image.width) * found->second.image.height;
    kept_.erase(found);
    found = kept_.end();
  }
  if (found == kept_.end()) {
    // Room is made before the new entry exists, so the entry cannot itself be chosen as the
    // oldest.
    MakeRoom(static_cast<size_t>(w) * h);
    found = kept_.emplace(key, Kept{Ref<Texture>(const_cast<Texture*>(texture)), {}, 0, {-1, -1}}).first;
  }
  Kept& kept = found->second;
  kept.usedFrame = frame_;
  if (kept.image.width != w || kept.image.height != h || kept.image.rows.empty()) {
    // A size met once (a zoom passing through) is drawn straight; the image
    // is made when the size comes again. Both give the same pixels.
    const bool again = kept.asked[0] == w && kept.asked[1] == h;
    kept.asked[0] = w, kept.asked[1] = h;
    if (!again) return false;
    // keptPixels_ must follow every change of an image's size: the old size is taken off before
    // Draw replaces it, and the new one is added after.
    keptPixels_ -= static_cast<size_t>(kept.image.width) * kept.image.height;
    const glm::vec2 corners[4] = {{0, static_cast<float>(h)}, {0, 0}, {static_cast<float>(w), 0}, {static_cast<float>(w), static_cast<float>(h)}};
    kept.image.Draw(*Premultiplied(texture, gray), corners, uv, w, h);
    keptPixels_ += static_cast<size_t>(w) * h;
  }
  const uint8_t tint[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  Flush();
  SDL_RenderFlush(renderer_);
  const RasterTarget onto = Onto(target);
  kept.image.Blit(onto, static_cast<int>(dst.x), static_cast<int>(dst.y), tint);
  ++drawCalls_;
  if (sdlRecord_) {
    SdlCall& call = sdlRecord_->emplace_back();
    call.kind = SdlCall::Kind::Span;
    call.target = target;
    call.rect[0] = static_cast<int>(dst.x), call.rect[1] = static_cast<int>(dst.y), call.rect[2] = w, call.rect[3] = h;
    std::copy_n(tint, 4, call.rgba);
  }
  return true;
}

// Drops images until the new one fits both limits, or until none are left. An entry whose image is
// not made yet has no pixels to give back but still counts towards the 256.
void RenderModule::MakeRoom(size_t pixels) {
  // The least recently drawn images go first.
  constexpr size_t kMaxPixels = 1u << 20, kMaxImages = 256;
  while (!kept_.empty() && (keptPixels_ + pixels > kMaxPixels || kept_.size() >= kMaxImages)) {
    auto oldest = std::min_element(kept_.begin(), kept_.end(),
                                   [](const auto& a, const auto& b) { return a.second.usedFrame < b.second.usedFrame; });
    keptPixels_ -= static_cast<size_t>(oldest->second.image.width) * oldest->second.image.height;
    kept_.erase(oldest);
  }
}

// Returns an image of one colour, made on first use and then found by size and colour. Null means
// that the limits are reached or that SDL could not make the texture, and the caller then uses a
// plain fill. Sweep brings the set below its limits again once images lie idle.
const RenderModule::Image* RenderModule::Solid(int width, int height, uint32_t rgb) {
  if (width <= 0 || height <= 0) return nullptr;
  uint64_t key = static_cast<uint64_t>(width) | static_cast<uint64_t>(height) << 16 | static_cast<uint64_t>(rgb) << 32;
  if (auto it = solids_.find(key); it != solids_.end() && it->second.image.sdl) {
    it->second.usedFrame = frame_;
    return &it->second.image;
  }
  // A bounded set: fills of ever new colours (a fade through colours) go on
  // as SDL's fills rather than growing it.
  constexpr size_t kMaxSolids = 64, kMaxSolidPixels = 2u << 20;
  const size_t pixels = static_cast<size_t>(width) * height;
  if (solids_.size() >= kMaxSolids || solidPixels_ + pixels > kMaxSolidPixels) return nullptr;
  Uploaded& u = solids_[key];
  u.usedFrame = frame_;
  // No alpha channel: the copy's fade is the texture's alpha modulation.
  u.image.sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!u.image.sdl) {
    // Without this the failed entry would go on taking one of the 64 places.
    solids_.erase(key);
    return nullptr;
  }
  SDL_SetTextureBlendMode(u.image.sdl, SDL_BLENDMODE_BLEND);
  uploadRows_.assign(pixels, 0xFF000000u | rgb);
  SDL_UpdateTexture(u.image.sdl, nullptr, uploadRows_.data(), width * 4);
  solidPixels_ += pixels;
  return &u.image;
}

// Copies a part of an image to the target, after whatever is batched. The run-length copy serves
// only the plainest case: the whole image at its own size, untinted, unfaded and unmirrored.
// Everything else goes through the renderer, where the tint and the flip can be applied.
void RenderModule::Copy(const Image& image, const SDL_Rect& src, const SDL_FRect& dst, int flip, Color k) {
  Flush();
  ++drawCalls_;
  Uint8 r = ToByte(k.r), g = ToByte(k.g), b = ToByte(k.b), a = ToByte(k.a);
  if (image.rle && r == 255 && g == 255 && b == 255 && a == 255 && flip == SDL_FLIP_NONE && dst.w == src.w &&
      dst.h == src.h && src.x == 0 && src.y == 0 && src.w == image.rle->w && src.h == image.rle->h) {
    // Straight onto the own target: the renderer has drawn everything before
    // (it is flushed), and the surface gets the renderer's clip.
    SDL_RenderFlush(renderer_);
    SDL_Rect clip{clip_[0], clip_[1], clip_[2], clip_[3]};
    // A null clip is passed on purpose when none is set: it removes a rectangle left on the
    // surface by an earlier blit.
    SDL_SetClipRect(ownSurface_, clipped_ ? &clip : nullptr);
    SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), src.w, src.h};
    if (sdlRecord_) {
      SdlCall& c = sdlRecord_->emplace_back();
      c.kind = SdlCall::Kind::Blit;
      c.surface = image.rle, c.target = ownSurface_;
      c.clipped = clipped_;
      std::copy_n(clip_, 4, c.src);  // the clip
      c.rect[0] = at.x, c.rect[1] = at.y, c.rect[2] = at.w, c.rect[3] = at.h;
    }
    // SDL_BlitSurface changes `at` to the part really drawn, so the recording above is filled in
    // before the call.
    SDL_BlitSurface(image.rle, nullptr, ownSurface_, &at);
    return;
  }
  if (sdlRecord_) {
    SdlCall& c = sdlRecord_->emplace_back();
    c.kind = SdlCall::Kind::Copy;
    c.texture = image.sdl;
    c.src[0] = src.x, c.src[1] = src.y, c.src[2] = src.w, c.src[3] = src.h;
    c.dst[0] = dst.x, c.dst[1] = dst.y, c.dst[2] = dst.w, c.dst[3] = dst.h;
    c.rgba[0] = r, c.rgba[1] = g, c.rgba[2] = b, c.rgba[3] = a;
    c.flip = flip;
  }
  Tint(image, r, g, b, a);
  // An opaque image at full alpha replaces what is below: no blending.
  const bool replace = image.opaque && a == 255;
  if (replace) SDL_SetTextureBlendMode(image.sdl, SDL_BLENDMODE_NONE);
  if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, image.sdl, &src, &dst);  // the plain copy is the faster one
  else SDL_RenderCopyExF(renderer_, image.sdl, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
  // Blending is put back at once: batched triangles and faded copies use the same texture and
  // count on it.
  if (replace) SDL_SetTextureBlendMode(image.sdl, SDL_BLENDMODE_BLEND);
}

void RenderModule::Tint(const Image& image, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  // Set only when it changes, and left as it is after a copy: SDL rebuilds
  // (and allocates) a surface's blit each time a tint is switched on or off.
  const uint8_t want[4] = {r, g, b, a};
  // image.tint mirrors the colour and alpha set on the SDL texture. It stays true only while all
  // changes go through here; Release puts it back to 255 together with dropping the texture.
  if (std::equal(want, want + 4, image.tint)) return;
  SDL_SetTextureColorMod(image.sdl, r, g, b);
  SDL_SetTextureAlphaMod(image.sdl, a);
  std::copy_n(want, 4, image.tint);
}

size_t RenderModule::KeptKeyHash::operator()(const KeptKey& k) const {
  size_t h = std::hash<uint64_t>{}(k.texture);
  auto mix = [&h](uint64_t v) { h ^= std::hash<uint64_t>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(k.version);
  mix(k.gray);
  for (float f : k.uv) mix(std::hash<float>{}(f));
  return h;
}

// With `all` set everything goes, as when the target is replaced. Otherwise an image goes when its
// texture is gone or when it is idle while the budget is more than a quarter used.
void RenderModule::DropKept(bool all) {
  // Images not drawn for a while go only while the kept ones take more than
  // a quarter of their budget: the few a screen draws now and then (a
  // score's digits, stretched while it pops) stay, and are not made again
  // each time they come back.
  constexpr size_t kKeptIdlePixels = (1u << 20) / 4;
  std::erase_if(kept_, [&](const auto& kv) {
    const Kept& k = kv.second;
    const bool drop = all || !k.texture || (frame_ - k.usedFrame > 600 && keptPixels_ > kKeptIdlePixels);
    // The count falls while the map is being walked and the test above reads it, so idle images
    // stop being dropped as soon as the total is down to 262144 pixels.
    if (drop) keptPixels_ -= static_cast<size_t>(k.image.width) * k.image.height;
    return drop;
  });
}

// Finds the surface whose pixels may be written directly, or null, in which case callers stay with
// the renderer. The surface must match the output size, since a scaled output would put pixels in
// the wrong place, need no locking, and hold 32-bit pixels in the ARGB order. It is asked for at
// each use rather than stored, because SDL may replace a window's surface when the window is
// resized.
SDL_Surface* RenderModule::DirectTarget() {
  SDL_Surface* target = ownSurface_;
  if (!target && window_ && software_) {
    // A software window renderer draws into the window's surface.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    target = window ? SDL_GetWindowSurface(window) : nullptr;
  }
  if (!target || target->w != outputWidth_ || target->h != outputHeight_ || SDL_MUSTLOCK(target)) return nullptr;
  const Uint32 format = target->format->format;
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888 ? target : nullptr;
}

// The pitch is counted in pixels, not bytes, and the clip becomes two corners instead of a corner
// and a size: 10, 20, 100 by 50 turns into 10, 20, 110, 70. The target only points into the
// surface and must not outlive it.
RasterTarget RenderModule::Onto(SDL_Surface* target) const {
  RasterTarget onto;
  onto.pixels = static_cast<uint32_t*>(target->pixels);
  onto.pitch = target->pitch / 4, onto.width = target->w, onto.height = target->h;
  if (clipped_) onto.clip[0] = clip_[0], onto.clip[1] = clip_[1], onto.clip[2] = clip_[0] + clip_[2], onto.clip[3] = clip_[1] + clip_[3];
  else onto.clip[0] = 0, onto.clip[1] = 0, onto.clip[2] = target->w, onto.clip[3] = target->h;
  return onto;
}

// Keeps texels with their alpha multiplied in, for the module's own drawing. They are rebuilt when
// the texture's version changes or its id has passed to another texture. The pointer leads into
// the map's entry, so it is for immediate use and must not be held across a Sweep.
const PremultipliedTexels* RenderModule::Premultiplied(const Texture* texture, bool gray) {
  PremultipliedEntry& e = (gray ? grayPremultiplied_ : premultiplied_)[texture->InstanceId()];
  e.usedFrame = frame_;
  if (e.texture.get() != texture || e.version != texture->Version() || e.texels.pixels.empty()) {
    e.texture = Ref<Texture>(const_cast<Texture*>(texture));
    e.version = texture->Version();
    e.texels.From(*texture, gray);
  }
  // Copied on each call because the smooth setting may change without a new version, and it needs
  // no rebuilding of the texels.
  e.texels.smooth = texture->smooth;
  return &e.texels;
}

// Draws a turned, slanted or stretched textured quad directly into the target's pixels. It returns
// false, leaving the quad to the caller, when there is no texture, no direct target, or the shape
// is not a parallelogram.
bool RenderModule::DrawTurnedQuad(const Texture* texture, bool gray, const glm::vec2 c[4], Rect uv, Color color) {
  if (!texture || texture->Width() == 0 || texture->Height() == 0) return false;
  SDL_Surface* target = DirectTarget();
  if (!target) return false;
  const float outH = static_cast<float>(outputHeight_);
  glm::vec2 p[4];
  for (int i = 0; i < 4; ++i) p[i] = {c[i].x, outH - c[i].y};  // y down
  // In a parallelogram both diagonals share their middle, so the sums of opposite corners agree:
  // for a square of side 10 at the origin both are (10, 10). A perspective view breaks this by
  // more than the allowed 0.05 pixel and needs the triangles.
  const glm::vec2 skew = p[0] + p[2] - p[1] - p[3];
  if (std::abs(skew.x) > 0.05f || std::abs(skew.y) > 0.05f) return false;  // not a parallelogram
  const uint8_t tint[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  // What is batched or queued on the renderer lies below.
  Flush();
  SDL_RenderFlush(renderer_);
  const RasterTarget onto = Onto(target);
  int bounds[4];
  if (!DrawAffineQuad(onto, *Premultiplied(texture, gray), p, uv, tint, bounds)) return false;
  ++drawCalls_;
  if (sdlRecord_) {
    SdlCall& call = sdlRecord_->emplace_back();
    call.kind = SdlCall::Kind::Span;
    call.target = target;
    std::copy_n(bounds, 4, call.rect);
    std::copy_n(tint, 4, call.rgba);
  }
  return true;
}

// Sets the clip rectangle in screen coordinates, y up, or removes it when null. Like the draw
// calls it is recorded first, then deferred or carried out, so a replay meets clips and drawing in
// their original order.
void RenderModule::SetClip(const Rect* r) {
  if (record_) {
    DrawCommand& c = record_->emplace_back();
    c.kind = DrawCommand::Kind::Clip;
    c.clipped = r != nullptr;
    if (r) c.rect = *r;
  }
  if (Deferred(DrawCommand::Kind::Clip, [&](DrawCommand& c) {
        c.clipped = r != nullptr;
        c.rect = r ? *r : Rect{};
      })) {
    ClipState(r);  // later commands are culled by it
    return;
  }
  SetClipLive(r);
}

// Updates only the module's own idea of the clip, which Hidden and the direct drawing read; SDL is
// told in SetClipLive. The rectangle grows outwards to whole pixels, so partly covered ones stay:
// x 10.3 with width 5.2 becomes 10 to 16. With an output 600 high, y 20 to 50 becomes a top edge
// of 550.
void RenderModule::ClipState(const Rect* r) {
  clipped_ = r != nullptr;
  if (!r) return;
  int x0 = static_cast<int>(std::floor(r->x)), x1 = static_cast<int>(std::ceil(r->x + r->width));
  int y0 = static_cast<int>(std::floor(r->y)), y1 = static_cast<int>(std::ceil(r->y + r->height));
  SDL_Rect c{x0, outputHeight_ - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (c.w == 0 || c.h == 0) c = {-10, -10, 1, 1};  // nothing visible (an empty rect would mean none)
  clip_[0] = c.x, clip_[1] = c.y, clip_[2] = c.w, clip_[3] = c.h;
}

// The flush has to come before the state changes, because the waiting triangles belong under the
// old clip.
void RenderModule::SetClipLive(const Rect* r) {
  Flush();
  if (!renderer_) return;
  ClipState(r);
  if (!clipped_) {
    SdlClip(nullptr);
    return;
  }
  SDL_Rect c{clip_[0], clip_[1], clip_[2], clip_[3]};
  SdlClip(&c);
}

void RenderModule::SdlClip(const SDL_Rect* r) {
  if (sdlRecord_) {
    SdlCall& c = sdlRecord_->emplace_back();
    c.kind = SdlCall::Kind::Clip;
    c.clipped = r != nullptr;
    if (r) c.rect[0] = r->x, c.rect[1] = r->y, c.rect[2] = r->w, c.rect[3] = r->h;
  }
  SDL_RenderSetClipRect(renderer_, r);
}

void RenderModule::SdlClear(uint8_t r, uint8_t g, uint8_t b) {
  if (sdlRecord_) {
    SdlCall& c = sdlRecord_->emplace_back();
    c.kind = SdlCall::Kind::Clear;
    c.rgba[0] = r, c.rgba[1] = g, c.rgba[2] = b, c.rgba[3] = 255;
  }
  SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
  SDL_RenderClear(renderer_);
}

// With `replace` the colour is written as it is, alpha included. The renderer's blend mode is set
// once at the start of a frame, so it must be put back here for the fills that follow.
void RenderModule::SdlFill(const SDL_FRect& dst, uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool replace) {
  if (sdlRecord_) {
    SdlCall& c = sdlRecord_->emplace_back();
    c.kind = SdlCall::Kind::Fill;
    c.dst[0] = dst.x, c.dst[1] = dst.y, c.dst[2] = dst.w, c.dst[3] = dst.h;
    c.rgba[0] = r, c.rgba[1] = g, c.rgba[2] = b, c.rgba[3] = a;
    c.replace = replace;
  }
  if (replace) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, r, g, b, a);
  SDL_RenderFillRectF(renderer_, &dst);
  if (replace) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Advances the frame and draws it only when every frame is wanted or this one was requested. An
// undrawn frame stays marked as not current, so that EnsureDrawn can still draw it when somebody
// reads pixels.
void RenderModule::Render() {
  ++frame_;
  current_ = false;
  drewPass_ = everyFrame_ || requested_;
  if (drewPass_) DrawFrame();
  if (frame_ % 300 == 0) Sweep();
}

// A request holds for one frame only; whoever needs the next one drawn must ask again.
void RenderModule::EndFrame() { requested_ = false; }

// The read-back methods call this first, so they see the present frame even when Render skipped
// it. A frame already drawn is not drawn twice.
void RenderModule::EnsureDrawn() {
  if (current_) return;
  if (frame_ > 0) DrawFrame();
  else EnsureTarget();  // before the first frame: the blank target
}

// Draws the whole picture: cameras by rising depth, then the canvases that belong to no camera,
// unclipped and on top. The output size and the software flag are read again each time, since the
// direct drawing and the flips of y depend on them. The frame is marked current even when there is
// no renderer, so a failing target is tried once a frame, not once per read.
void RenderModule::DrawFrame() {
  EnsureTarget();
  current_ = true;
  if (!renderer_) return;
  drawCalls_ = 0;
  int w = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &outputHeight_);
  outputWidth_ = w;
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  SdlClip(nullptr);
  clipped_ = false;
  batchTexture_ = nullptr;
  if (!window_ && drawnFrame_ + 1 != frame_) {
    // The frames before went undrawn: start from black, as a new target
    // does, rather than from an older frame.
    SdlClear(0, 0, 0);
  }
  drawnFrame_ = frame_;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  BeginBackdrop();

  // What draws this frame, gathered once into buffers kept across frames.
  Engine& e = Engine::Current();
  cameras_.clear();
  e.ForEachRunning<Camera>([this](Camera& c) { cameras_.push_back(&c); });
  // Insertion sort by depth: stable, in place, and the list is short.
  for (size_t i = 1; i < cameras_.size(); ++i)
    for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) std::swap(cameras_[j], cameras_[j - 1]);
  renderers_.clear();
  e.ForEachRunning<engine::Renderer>([this](engine::Renderer& r) { renderers_.push_back(&r); });
  RootCanvasesInDrawOrder(canvases_);
  // With no camera nothing else would clear the screen, and the canvases would be drawn over the
  // previous frame.
  if (cameras_.empty()) {
    if (record_) {
      DrawCommand& c = record_->emplace_back();
      c.kind = DrawCommand::Kind::Clear;
      c.color = Color{0, 0, 0, 1};
      c.rect = {0, 0, static_cast<float>(w), static_cast<float>(outputHeight_)};
    }
    SdlClear(0, 0, 0);
    prefixCleared_ = true;
  }
  for (Camera* c : cameras_) DrawCamera(*c);
  SetClip(nullptr);
  for (Canvas* c : canvases_)
    if (!c->DrawingCamera()) DrawCanvas(*c);
  EndBackdrop();
  Flush();
  SdlClip(nullptr);
  clipped_ = false;
  drawCallsLast_ = drawCalls_;
}

// Draws what one camera sees, inside its own rectangle. World renderers and the canvases attached
// to this camera go into one list, so sorting can place a canvas between two sprites; the layer
// mask filters both.
void RenderModule::DrawCamera(Camera& cam) {
  Rect px = cam.PixelRect();
  SetClip(&px);
  if (cam.clearFlags == Camera::ClearFlags::SolidColor) {
    const Color& b = cam.backgroundColor;
    if (record_) {
      DrawCommand& c = record_->emplace_back();
      c.kind = DrawCommand::Kind::Clear;
      c.color = Color{b.r, b.g, b.b, 1};
      c.rect = px;
    }
    if (!Deferred(DrawCommand::Kind::Clear, [&](DrawCommand& c) {
          c.color = Color{b.r, b.g, b.b, 1};
          c.rect = px;
        }))
      ClearLive(px, b);
  }
  items_.clear();
  size_t seq = 0;
  for (engine::Renderer* r : renderers_) {
    if (!LayerInMask(r->gameObject()->layer, cam.cullingMask)) continue;
    float d = cam.WorldToViewportPoint(r->transform()->Position()).z;
    items_.push_back({r->sortingOrder, d, seq++, r, nullptr});
  }
  for (Canvas* c : canvases_)
    if (c->DrawingCamera() == &cam && LayerInMask(c->gameObject()->layer, cam.cullingMask))
      items_.push_back({c->sortingOrder, c->planeDistance, seq++, nullptr, c});
  // `seq` breaks every tie, so a plain sort gives the stable order.
  std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    // Order rises but distance falls, which is why a and b change places in the middle: at equal
    // order, something 10 away is drawn before something 5 away and is covered by it.
    return std::tie(a.order, b.distance, a.seq) < std::tie(b.order, a.distance, b.seq);
  });
  for (DrawItem& it : items_) {
    if (it.renderer) {
      it.renderer->Draw(*this, cam);
    } else {
      DrawCanvas(*it.canvas);
      // A canvas with masks ends by removing the clip, so the camera's rectangle is set again for
      // the next item.
      SetClip(&px);
    }
  }
}

// A camera that covers the whole output takes SDL's full clear, with the clip lifted for it and
// set again afterwards. A smaller one, in a split screen for example, is filled as an opaque
// rectangle so that the rest of the picture stays.
void RenderModule::ClearLive(const Rect& px, const Color& b) {
  SDL_Rect r{static_cast<int>(px.x), outputHeight_ - static_cast<int>(px.y + px.height), static_cast<int>(px.width),
             static_cast<int>(px.height)};
  if (r.x <= 0 && r.y <= 0 && r.x + r.w >= outputWidth_ && r.y + r.h >= outputHeight_) {
    SdlClip(nullptr);
    SdlClear(ToByte(b.r), ToByte(b.g), ToByte(b.b));  // the whole screen: a clear
    SetClipLive(&px);
  } else {
    SdlFill(SDL_FRect{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)},
            ToByte(b.r), ToByte(b.g), ToByte(b.b), 255, true);
  }
}

// Lays the canvas out first, because the walk uses the resulting rectangles, clips and alphas,
// then lets each visible graphic draw itself.
void RenderModule::DrawCanvas(Canvas& canvas) {
  canvas.UpdateLayout();
  bool clipped = false;
  Rect clip;
  UiDrawContext ctx{*this, canvas, 1.0f};
  WalkCanvas(canvas, [&](const UiVisit& v) {
    if (!v.draw) return;
    // The clip is set only when it differs from the last graphic's, since each live change sends
    // off the batch; neighbours under one mask can then share a draw call.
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
  EnsureDrawn();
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
  EnsureDrawn();
  Flush();
  if (!renderer_) return nullptr;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return nullptr;
  // Read straight into the texture's pixels (RGBA, rows from the top): one
  // frame-sized buffer, not three.
  auto t = std::make_shared<Texture>(w, h);
  // The texture's rows are packed, so the pitch is exactly w * 4. On failure the half-made texture
  // is simply dropped and null returned.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, t->Pixels().data(), w * 4) != 0) return nullptr;
  t->SetName("frame capture");
  return t;
}

namespace {

// An SDL stream that appends what is written to a byte vector, so the PNG is
// encoded in memory and written to the file with every failure checked.
SDL_RWops* VectorWriter(std::vector<uint8_t>& bytes) {
  // The stream only points at `bytes`, so the vector must outlive it; closing frees the stream and
  // leaves the vector with the data.
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
    // Only "where am I" is asked for; the encoder writes straight through.
    auto* v = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
    return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? static_cast<Sint64>(v->size()) : -1;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  // Appends at the end whatever the position asked for, and reports all items as written.
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto* v = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
    const auto* p = static_cast<const uint8_t*>(data);
    v->insert(v->end(), p, p + size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

// The PNG is complete in memory before the file is touched, so a failed encoding leaves an
// existing file at `path` as it was. In each failing case `error` says which step went wrong.
bool RenderModule::SaveScreenshot(const std::string& path, std::string& error) {
  SDL_Surface* s = ReadSurface();
  if (!s) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  std::vector<uint8_t> png;
  SDL_RWops* rw = VectorWriter(png);
  // The last argument makes SDL_image close the stream, whether or not the encoding succeeds, so
  // it must not be closed again here. The test of rw comes first, so a stream that could not be
  // made counts as a failed encoding.
  const bool encoded = rw && IMG_SavePNG_RW(s, rw, 1) == 0;
  SDL_FreeSurface(s);
  if (!encoded) {
    error = std::string("cannot encode the screenshot: ") + IMG_GetError();
    return false;
  }
  return WriteWholeFile(path, png, error);
}

Color RenderModule::ReadPixel(int x, int y) {
  EnsureDrawn();
  Flush();
  if (!renderer_) return Color::Clear();
  uint8_t p[4] = {0, 0, 0, 0};
  // y counts from the bottom: with an output 600 high, y 0 is row 599 of SDL's picture.
  SDL_Rect r{x, outputHeight_ - 1 - y, 1, 1};
  // Before the first drawn frame the height is not known yet; it is asked from the renderer and
  // the row worked out again.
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
  // One point in front of the near plane spoils the whole shape, as nothing here cuts polygons;
  // `out` is then only partly filled and must not be used. An orthographic camera skips this test.
  for (int i = 0; i < n; ++i) {
    glm::vec3 s = cam.WorldToScreenPoint(glm::vec3(m * glm::vec4(local[i], 1.0f)));
    if (!cam.orthographic && s.z < cam.nearClipPlane) return false;
    out[i] = {s.x, s.y};
  }
  return true;
}
}  // namespace

// Without a sprite this draws a plain rectangle of `size` in the renderer's colour, centred on its
// position. With one, the sprite's own size and pivot are used and `size` is ignored.
void SpriteRenderer::Draw(RenderModule& render, const Camera& cam) {
  Sprite* s = sprite.get();
  glm::vec2 sz = s ? s->WorldSize() : size;
  glm::vec2 pv = s ? s->pivot : glm::vec2(0.5f);
  float x0 = -pv.x * sz.x, y0 = -pv.y * sz.y, x1 = x0 + sz.x, y1 = y0 + sz.y;
  glm::vec3 local[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
  glm::vec2 screen[4];
  if (!Project(cam, transform()->LocalToWorldMatrix(), local, screen, 4)) return;
  Rect uv = s ? s->UV() : Rect{0, 0, 1, 1};
  // Flipping starts at the far edge and runs backwards: x 0.25 with width 0.5 becomes 0.75 with
  // width -0.5. The shape on the screen stays the same, so a pivot off the centre does not move
  // the sprite.
  if (flipX) uv.x += uv.width, uv.width = -uv.width;
  if (flipY) uv.y += uv.height, uv.height = -uv.height;
  render.DrawQuad(s ? s->texture() : nullptr, false, screen, uv, color);
}

// Colours and uvs may be shorter than the vertices: a missing colour reads as white and a missing
// uv as (0, 0). The buffers are shared by all meshes, which works because DrawTriangles copies
// what it needs before it returns. A perspective camera drops the whole mesh if one vertex lies
// before its near plane.
void MeshRenderer::Draw(RenderModule& render, const Camera& cam) {
  size_t n = mesh.vertices.size();
  if (n == 0 || mesh.triangles.size() < 3) return;
  glm::mat4 m = transform()->LocalToWorldMatrix();
  std::vector<ScreenVertex>& v = render.VertexScratch();
  std::vector<glm::vec2>& pos = render.PointScratch();
  v.resize(n);
  pos.resize(n);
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
  // A sprite takes precedence over a bare texture and brings its own uv range; uvRect counts only
  // without a sprite. With neither, the rectangle is filled with the colour alone.
  Sprite* s = sprite.get();
  const Texture* tex = s ? s->texture() : texture.get();
  Rect uv = s ? s->UV() : uvRect;
  ctx.render.DrawQuad(tex, gray, q, uv, DrawColor(ctx.alpha));
}

// Draws the laid-out glyphs as quads, after letting the modifiers on the same object change them.
// The laid-out glyphs themselves are never altered here, so effects that move glyphs start afresh
// from the layout at each draw.
void Text::DrawUi(UiDrawContext& ctx) {
  const std::vector<GlyphQuad>& laid = Glyphs();
  if (laid.empty()) return;
  glm::mat4 m = transform()->LocalToWorldMatrix();
  auto toScreen = [&](glm::vec2 local) { return ctx.canvas.WorldToScreen(glm::vec3(m * glm::vec4(local, 0.0f, 1.0f))); };
  auto modifier = [](const std::unique_ptr<Component>& c) -> GlyphModifier* {
    auto* mod = dynamic_cast<GlyphModifier*>(c.get());
    auto* b = dynamic_cast<Behaviour*>(c.get());
    // A modifier that is also a Behaviour counts only while active and enabled; one that is not a
    // Behaviour has no such switch and always counts.
    return mod && (!b || b->IsActiveAndEnabled()) ? mod : nullptr;
  };
  const std::vector<GlyphQuad>* glyphs = &laid;
  bool modified = false;
  for (const auto& c : gameObject()->Components()) {
    GlyphModifier* mod = modifier(c);
    if (!mod) continue;
    if (!modified) {
      // Modifiers work on a copy in a buffer kept across frames.
      std::vector<GlyphQuad>& copy = ctx.render.GlyphScratch();
      copy.assign(laid.begin(), laid.end());
      glyphs = &copy;
      modified = true;
    }
    // Modifiers run in component order, each on what the one before left, so swapping two
    // components can change the result.
    mod->ModifyGlyphs(ctx.render.GlyphScratch());
  }
  if (!modified) {
    // Unmodified glyphs stay within their laid-out bounds: a text wholly
    // outside the clip (a row a scroll list's mask hides) draws nothing.
    glm::vec2 lo = laid[0].corners[0], hi = lo;
    for (const GlyphQuad& g : laid)
      for (const glm::vec2& p : g.corners) lo = glm::min(lo, p), hi = glm::max(hi, p);
    // All four corners are converted, because the object may be turned and two opposite ones would
    // not then bound it. After a modifier this test is skipped, as glyphs may have moved out of
    // the laid-out box; DrawQuad still tests each one.
    const glm::vec2 box[4] = {toScreen(lo), toScreen({lo.x, hi.y}), toScreen(hi), toScreen({hi.x, lo.y})};
    if (ctx.render.Hidden(box, 4)) return;
  }
  Color base = DrawColor(ctx.alpha);
  for (const GlyphQuad& g : *glyphs) {
    glm::vec2 q[4];
    for (int i = 0; i < 4; ++i) q[i] = toScreen(g.corners[i]);
    Color c{base.r * g.color.r, base.g * g.color.g, base.b * g.color.b, base.a * g.color.a};
    ctx.render.DrawQuad(g.atlas.get(), false, q, g.uv, c);
  }
}

}  // namespace engine
