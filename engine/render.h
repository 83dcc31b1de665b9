#pragma once
// The render module: each frame it draws every enabled camera in depth order
// (clearing by its flags, within its viewport): the world renderers and the
// camera canvases on layers in its culling mask, merged by sorting order and
// distance; then the overlay canvases by sorting order. Everything goes
// through SDL_RenderGeometry as coloured, textured triangles, so rotation,
// scale and alpha work on the software renderer too; there, textured quads
// that are parallelograms are drawn otherwise, far faster than SDL
// rasterises triangles: upright ones as SDL copies, stretched or mirrored
// ones from a small cache of images resampled at their size, and turned
// ones straight into the target by the affine span rasteriser. It draws into the
// platform's window renderer every frame or, headless, into its own software
// target the size of the screen, and there only for frames that are read: a
// frame nobody reads costs nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/affine_raster.h"
#include "engine/color.h"
#include "engine/engine.h"
#include "engine/sprite.h"
#include "engine/transform.h"
#include "engine/ui.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Canvas;
class Renderer;

// One vertex on the screen: pixels, origin lower-left.
struct ScreenVertex {
  glm::vec2 position{0.0f};
  Color color = Color::White();
  glm::vec2 uv{0.0f};  // y from the top
};

class RenderModule : public EngineModule {
 public:
  // With a renderer (a window's) it draws there, every frame. Without one it
  // draws into a software target the size of Screen::State() (following its
  // changes) only when the frame is read (CaptureFrame, SaveScreenshot,
  // ReadPixel): the frame is then drawn from the current state, as the
  // render pass would have drawn it, onto a cleared target when the frames
  // before went undrawn.
  explicit RenderModule(SDL_Renderer* target = nullptr);
  ~RenderModule() override;
  RenderModule(const RenderModule&) = delete;
  RenderModule& operator=(const RenderModule&) = delete;

  void BeginFrame() override;  // lays canvases out for the frame (unless the event system does)
  void Render() override;
  void EndFrame() override;

  // Draws this frame in its render pass, for a reader that knows ahead that
  // it reads this frame (the last frame's screenshot, the end-of-frame
  // capture): the pixels are then those of the pass itself, before the end
  // of the frame changes anything. Applies to the frame under way (or the
  // next one, between frames).
  void RequestFrame() { requested_ = true; }
  // Draws every frame's render pass, read or not (benchmarks of the drawn
  // frame); a window's renderer always does.
  void SetDrawEveryFrame(bool every) { everyFrame_ = every || window_; }
  // Whether the last render pass drew.
  bool DrewLastPass() const { return drewPass_; }

  // ---- drawing, for renderers and graphics
  // Triangles (three indices each) in screen space; texture may be null.
  void DrawTriangles(const Texture* texture, bool gray, const ScreenVertex* vertices, int vertexCount,
                     const int* indices, int indexCount);
  // A quad: corners lower left, upper left, upper right, lower right.
  void DrawQuad(const Texture* texture, bool gray, const glm::vec2 corners[4], Rect uv, Color color);
  // Limits drawing to a screen rectangle (origin lower-left); null: none.
  void SetClip(const Rect* screenRect);
  // Whether nothing within the bounds of these screen points would show:
  // they lie wholly outside the clip (a scroll list's mask) or the output.
  bool Hidden(const glm::vec2* points, int count) const;
  // Buffers kept across frames for drawers that need room for a frame's
  // worth of points (no allocation in a steady frame).
  std::vector<ScreenVertex>& VertexScratch() { return vertexScratch_; }
  std::vector<glm::vec2>& PointScratch() { return pointScratch_; }
  std::vector<GlyphQuad>& GlyphScratch() { return glyphScratch_; }
  // Sends the batched triangles to SDL.
  void Flush();

  // ---- read-back
  // The frame drawn so far, as a texture the size of the output.
  std::shared_ptr<Texture> CaptureFrame();
  // Writes the frame drawn so far as a PNG; false with the reason when the
  // file cannot be written in full (a full disk included).
  bool SaveScreenshot(const std::string& path, std::string& error);
  // The colour of one output pixel (origin lower-left), for probes.
  Color ReadPixel(int x, int y);

  // ---- the draw list, for replaying a frame elsewhere (a benchmark's bare
  // SDL program): every drawing call as the module received it.
  struct DrawCommand {
    enum class Kind { Clear, Clip, Quad, Triangles };
    Kind kind = Kind::Quad;
    const Texture* texture = nullptr;
    bool gray = false;
    glm::vec2 corners[4]{};  // Quad
    Rect uv;                 // Quad
    Color color;             // Quad, Clear (opaque)
    bool clipped = false;    // Clip: false clears the clip
    Rect rect;               // Clip, Clear: screen rectangle (origin lower-left)
    std::vector<ScreenVertex> vertices;  // Triangles
    std::vector<int> indices;
  };
  // Appends the calls of every frame drawn from now on to `list`; null stops.
  void RecordDrawList(std::vector<DrawCommand>* list) { record_ = list; }

  // ---- the SDL calls, for replaying a frame's SDL work alone (a
  // benchmark's floor): every drawing call the module makes to SDL, in
  // order, naming the module's own textures and surfaces (valid until the
  // next frame is drawn).
  // SDL_Vertex records (position, colour, texture place), interleaved: the
  // software renderer reads them with one stride.
  struct Vertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
  };
  struct SdlCall {
    enum class Kind {
      Clip,      // SDL_RenderSetClipRect (rect, or none unless clipped)
      Clear,     // SDL_RenderClear in rgba
      Fill,      // SDL_RenderFillRectF of dst in rgba, replacing what is below when `replace`
      Copy,      // SDL_RenderCopyF (SDL_RenderCopyExF when flipped) of texture src to dst, tinted rgba
      Blit,      // SDL_BlitSurface of surface (whole) onto target at rect, within the renderer's clip
      Geometry,  // SDL_RenderGeometry of texture with vertices and indices
      Span,      // the module's own drawing of a turned quad into target within rect (bounds), tinted rgba
    };
    Kind kind = Kind::Copy;
    bool clipped = false;
    int rect[4] = {};  // x, y down, w, h
    int src[4] = {};   // Copy: the source part; Blit: the clip, when clipped
    float dst[4] = {};
    uint8_t rgba[4] = {255, 255, 255, 255};
    bool replace = false;
    int flip = 0;
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Surface* target = nullptr;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
  };
  void RecordSdlCalls(std::vector<SdlCall>* list) { sdlRecord_ = list; }

  SDL_Renderer* Renderer() const { return renderer_; }
  FontCache& Fonts() { return *fonts_; }
  int DrawCallsLastFrame() const { return drawCallsLast_; }

 private:
  // What draws in a frame, gathered once per frame into buffers kept across
  // frames.
  struct DrawItem {
    int order;
    float distance;
    size_t seq;
    engine::Renderer* renderer;
    Canvas* canvas;
  };
  std::vector<Canvas*> canvases_;
  std::vector<Camera*> cameras_;
  std::vector<engine::Renderer*> renderers_;
  std::vector<DrawItem> items_;
  // Pixels on the renderer and, for the own software target, the same pixels
  // as a run-length coded surface: SDL blits those (untinted) several times
  // faster, copying opaque runs and skipping clear ones.
  struct Image {
    SDL_Texture* sdl = nullptr;
    SDL_Surface* rle = nullptr;
    bool opaque = false;  // every pixel's alpha is 255
    mutable uint8_t tint[4] = {255, 255, 255, 255};  // the colour and alpha set on the texture
    void Release();
  };
  void Tint(const Image& image, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  struct Uploaded {
    Ref<Texture> texture;
    uint64_t version = 0;
    Image image;
    uint64_t usedFrame = 0;
  };
  const Image* Upload(const Texture* texture, bool gray);
  // An image of one colour (0xRRGGBB) and size, without an alpha channel.
  const Image* Solid(int width, int height, uint32_t rgb);
  // Sets the image's pixels from the texture's, making it when needed.
  bool Fill(Image& image, const Texture& texture, bool gray);
  std::vector<uint32_t> uploadRows_;  // a band of converted rows
  bool DrawUprightQuad(const Texture* texture, bool gray, const glm::vec2 corners[4], Rect uv, Color color);
  // A stretched or mirrored upright quad at whole pixels (dst: x, y down,
  // w, h) from an image of the texture's part resampled at that size, kept
  // while the size holds; false when it is not drawn so (no direct target,
  // too big to keep, a size not asked for twice in a row).
  bool DrawKept(const Texture* texture, bool gray, Rect uv, const SDL_FRect& dst, Color color);
  void MakeRoom(size_t pixels);  // in the kept images' cache
  // A textured parallelogram drawn straight into the target by the span
  // rasteriser; false when it cannot be (no target it can write, not a
  // parallelogram).
  bool DrawTurnedQuad(const Texture* texture, bool gray, const glm::vec2 corners[4], Rect uv, Color color);
  // The surface the renderer draws into, when the module may write its
  // pixels itself (the own target, a software window's surface).
  SDL_Surface* DirectTarget();
  // The direct target's pixels within the current clip.
  RasterTarget Onto(SDL_Surface* target) const;
  const PremultipliedTexels* Premultiplied(const Texture* texture, bool gray);
  // One copy of `src` to `dst` (output pixels, y down), tinted by `color`.
  void Copy(const Image& image, const SDL_Rect& src, const SDL_FRect& dst, int flip, Color color);
  void EnsureTarget();
  // Draws the current state into the target.
  void DrawFrame();
  // Draws the frame now when its render pass did not (a read).
  void EnsureDrawn();
  void DrawCamera(Camera& camera);
  // The drawing itself, once a command is neither recorded away nor
  // deferred.
  void DrawQuadLive(const Texture* texture, bool gray, const glm::vec2 corners[4], Rect uv, Color color);
  void DrawTrianglesLive(const Texture* texture, bool gray, const ScreenVertex* vertices, int vertexCount,
                         const int* indices, int indexCount);
  void SetClipLive(const Rect* screenRect);
  void ClipState(const Rect* screenRect);  // the clip as kept for culling and direct drawing
  void ClearLive(const Rect& screenRect, const Color& color);  // a camera's solid clear

  // ---- the backdrop: what lies under a full-screen translucent overlay (a
  // view's shade) is composed once and kept while the commands that make
  // it repeat. While a kept backdrop may serve, the frame's commands up to
  // the overlay are only hashed and held back; at the overlay they are
  // either replaced by the kept pixels or drawn after all.
  struct Backdrop {
    std::vector<uint32_t> pixels;  // the target just after the overlay
    uint64_t hash = 0;             // of the commands up to and including it
    bool valid = false;
    uint64_t lastHash = 0;  // the last frame's: a backdrop is kept when it repeats
    uint64_t usedFrame = 0;
  };
  Backdrop backdrop_;
  uint64_t prefixHash_ = 0;
  bool prefixOpen_ = false;     // commands are hashed until the overlay
  bool prefixCleared_ = false;  // the commands cleared the whole target (the backdrop stands alone)
  bool deferring_ = false;
  std::vector<DrawCommand> deferred_;  // kept across frames (reused in place)
  size_t deferredCount_ = 0;
  DrawCommand scratch_;
  void BeginBackdrop();
  void EndBackdrop();
  // Hashes a command while the prefix is open (`fill` sets its fields) and
  // holds it back while deferring; true when the caller must not draw it.
  template <typename Fill>
  bool Deferred(DrawCommand::Kind kind, Fill&& fill) {
    if (!prefixOpen_) return false;
    DrawCommand& c = deferring_ ? NextDeferred() : scratch_;
    c.kind = kind;
    fill(c);
    return Hashed(c);
  }
  DrawCommand& NextDeferred();
  bool Hashed(const DrawCommand& command);
  bool IsOverlay(const DrawCommand& command) const;
  void ReplayDeferred();
  void Snapshot(SDL_Surface* target);
  void CopyBackdrop(SDL_Surface* target);
  void DrawCanvas(Canvas& canvas);
  void Sweep();
  SDL_Surface* ReadSurface();

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* ownSurface_ = nullptr;  // headless target
  bool ownsRenderer_ = false;
  std::unique_ptr<FontCache> fonts_;
  std::unordered_map<uint64_t, Uploaded> uploads_;       // by texture id
  std::unordered_map<uint64_t, Uploaded> grayUploads_;
  std::unordered_map<uint64_t, Uploaded> solids_;  // by size and colour
  size_t solidPixels_ = 0;
  // Stretched or mirrored upright quads on the software renderer: the
  // texture's part resampled into an image of the quad's size, kept by
  // texture and part and redrawn in its own room when the size changes (a
  // zoom), then copied; SDL makes new surfaces for every smooth stretch and
  // every mirrored copy.
  struct KeptKey {
    uint64_t texture = 0, version = 0;
    bool gray = false;
    float uv[4] = {};  // as asked: a mirrored part has a negative size
    bool operator==(const KeptKey&) const = default;
  };
  struct KeptKeyHash {
    size_t operator()(const KeptKey& k) const;
  };
  struct Kept {
    Ref<Texture> texture;
    KeptImage image;
    uint64_t usedFrame = 0;
    int asked[2] = {-1, -1};  // the size last asked for
  };
  std::unordered_map<KeptKey, Kept, KeptKeyHash> kept_;
  size_t keptPixels_ = 0;
  void DropKept(bool all);
  // Premultiplied texels of textures the rasteriser draws, by texture id.
  struct PremultipliedEntry {
    Ref<Texture> texture;
    uint64_t version = 0;
    PremultipliedTexels texels;
    uint64_t usedFrame = 0;
  };
  std::unordered_map<uint64_t, PremultipliedEntry> premultiplied_, grayPremultiplied_;
  // The batch.
  SDL_Texture* batchTexture_ = nullptr;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  int outputWidth_ = 0, outputHeight_ = 0;
  // The clip set on the renderer (x, y down, w, h), for direct blits.
  bool clipped_ = false;
  int clip_[4] = {};
  bool software_ = false;
  // Drawing on demand (own target): whether every pass draws, whether this
  // frame's pass is asked to, and whether the target holds the current
  // frame (false from a pass that did not draw until a read draws it).
  bool window_ = false;
  bool everyFrame_ = false;
  bool requested_ = false;
  bool drewPass_ = false;
  bool current_ = false;
  std::vector<ScreenVertex> vertexScratch_;
  std::vector<glm::vec2> pointScratch_;
  std::vector<GlyphQuad> glyphScratch_;
  std::vector<DrawCommand>* record_ = nullptr;
  std::vector<SdlCall>* sdlRecord_ = nullptr;
  // The SDL drawing calls that are not copies, each recorded when asked.
  void SdlClip(const SDL_Rect* rect);
  void SdlClear(uint8_t r, uint8_t g, uint8_t b);
  void SdlFill(const SDL_FRect& dst, uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool replace);
  uint64_t frame_ = 0;       // render passes so far
  uint64_t drawnFrame_ = 0;  // the pass whose frame the target holds
  int drawCalls_ = 0, drawCallsLast_ = 0;
};

// What a UI graphic draws with.
struct UiDrawContext {
  RenderModule& render;
  Canvas& canvas;  // the root canvas
  float alpha = 1.0f;
};

// Whether `layer` is in a culling mask.
inline bool LayerInMask(int layer, uint32_t mask) { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }

}  // namespace engine
