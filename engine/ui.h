#pragma once
// The UI: canvases of rect transforms drawn over the world (overlay) or by a
// camera, graphics (images, texts), canvas groups, masks, an ordered pick at
// a screen point, pointer events and a scroll view.
//
// Units: a canvas lays its children out in canvas units; the scaler maps them
// to screen pixels (origin lower-left). An overlay canvas's world space is
// the screen's pixel space; a camera canvas sits planeDistance in front of
// its camera, filling its view.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/color.h"
#include "engine/color_target.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/sprite.h"
#include "engine/var.h"

namespace engine {

class Camera;
class RenderModule;

// ---------------------------------------------------------------- canvas

class Canvas : public Behaviour {
  ENGINE_COMPONENT(Canvas)
 public:
  enum class RenderMode { Overlay, Camera };
  RenderMode renderMode = RenderMode::Overlay;
  Ref<engine::Camera> worldCamera;  // camera mode; without one it draws as an overlay
  float planeDistance = 100.0f;
  int sortingOrder = 0;
  float scaleFactor = 1.0f;  // used without a CanvasScaler

  // Canvas units to screen pixels.
  float ScaleFactor() const;
  // Whether it draws through a camera (camera mode with a live camera).
  engine::Camera* DrawingCamera() const;
  // The screen pixels it covers.
  Rect PixelRect() const;
  // Sizes and places the canvas's own rect transform for the screen (done by
  // the render module and the event system each frame; call after changing
  // the screen or the camera by hand).
  void UpdateLayout();
  // A world point of this canvas to screen pixels, and a screen point to the
  // canvas's plane in world space.
  glm::vec2 WorldToScreen(glm::vec3 world) const;
  glm::vec3 ScreenToWorld(glm::vec2 screen) const;
  // The canvas a UI object belongs to: the nearest one above it (itself
  // included), or none.
  static Canvas* Of(const GameObject* go);
  // The outermost canvas above an object: the one that draws it (kept until
  // the hierarchy changes).
  Canvas* RootCanvas();

 private:
  struct RootCache {
    uint64_t version = 0;  // the engine's hierarchy version it was found in
    Canvas* root = nullptr;
  };
  Transient<RootCache> root_;
};

// Scales a canvas with the screen: factor = 2^lerp(log2(w/refW), log2(h/refH), match).
class CanvasScaler : public Behaviour {
  ENGINE_COMPONENT(CanvasScaler)
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{720.0f, 1280.0f};
  float matchWidthOrHeight = 0.0f;  // 0 width, 1 height
  float scaleFactor = 1.0f;         // constant pixel size

  float FactorFor(glm::vec2 screenSize) const;
};

// Fades, and gates picking and interaction for, an object and its children.
class CanvasGroup : public Component {
  ENGINE_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Whether every canvas group above (and on) the object is interactable.
bool IsInteractable(const GameObject* go);

// Clips the object's children to its rectangle (axis-aligned on screen).
class RectMask2D : public Behaviour {
  ENGINE_COMPONENT(RectMask2D)
};
// Clips children to the rectangle of this object's graphic; the graphic
// itself shows only with showMaskGraphic.
class Mask : public Behaviour {
  ENGINE_COMPONENT(Mask)
 public:
  bool showMaskGraphic = true;
};

// ---------------------------------------------------------------- graphics

struct UiDrawContext;

class Graphic : public Behaviour, public ColorTarget {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  Color GetColor() override { return color; }
  void SetColor(Color c) override { color = c; }
  // A multiplier widgets set (a button's pressed tint); colour stays as set.
  void SetTint(Color c) { tint_ = c; }
  Color DrawColor(float alpha) const;  // colour x tint, alpha x `alpha`
  RectTransform* rectTransform() const { return gameObject()->rectTransform(); }
  // Four corners on the screen (lower left, upper left, upper right, lower right).
  void ScreenCorners(glm::vec2 out[4]) const;
  // The root canvas that draws it (the outermost above its own canvas), or
  // none; kept until the hierarchy changes.
  Canvas* DrawingCanvas() const;
  virtual void DrawUi(UiDrawContext& ctx) = 0;

 private:
  Transient<Color> tint_{Color::White()};
  struct CanvasCache {
    uint64_t version = 0;  // the engine's hierarchy version it was found in
    Canvas* root = nullptr;
  };
  mutable Transient<CanvasCache> canvas_;
};

class Image : public Graphic {
  ENGINE_COMPONENT(Image)
 public:
  Ref<Sprite> sprite;
  Ref<engine::Texture> texture;   // raw texture, used without a sprite
  Rect uvRect{0, 0, 1, 1};        // part of the raw texture (y from the top)
  bool gray = false;              // draws through the grayscale material
  void DrawUi(UiDrawContext& ctx) override;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// One drawn glyph: corners in the text's local space (lower left, upper left,
// upper right, lower right), its colour, and where it sits in the atlas.
struct GlyphQuad {
  uint32_t codepoint = 0;
  int charIndex = 0;  // index of the code point within the text
  int line = 0;
  glm::vec2 corners[4];
  Color color = Color::White();
  Rect uv;            // normalised, y from the top
  std::shared_ptr<engine::Texture> atlas;
};

// Components next to a Text that change its glyphs as they are drawn.
// One laid-out line of a text: a range of its code points and its width.
struct TextLine {
  size_t begin = 0, end = 0;
  float width = 0;
};

class GlyphModifier {
 public:
  virtual ~GlyphModifier() = default;
  virtual void ModifyGlyphs(std::vector<GlyphQuad>& glyphs) = 0;
};

class Text : public Graphic {
  ENGINE_COMPONENT(Text)
 public:
  std::string text;
  int fontSize = 32;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  bool wrap = true;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;

  // The laid-out glyphs (without modifiers), recomputed when the text, size,
  // rectangle or scale changed. Empty without a render module.
  const std::vector<GlyphQuad>& Glyphs();
  // The size used (the best fit when on).
  int ResolvedFontSize();
  // Width and height the laid-out lines take, in canvas units.
  glm::vec2 PreferredSize();
  void DrawUi(UiDrawContext& ctx) override;

 private:
  void Layout();
  struct Cache {
    std::string text;
    int fontSize = -1, minSize = 0, maxSize = 0, pixelSize = 0;
    TextAnchor alignment{};
    bool bestFit = false, wrap = true;
    float lineSpacing = 0;
    glm::vec2 size{0.0f};
    std::vector<GlyphQuad> glyphs;
    int resolved = 0;
    glm::vec2 extent{0.0f};
    // Work lists kept for the next layout: the decoded text, its lines, and
    // a best-fit trial's glyphs.
    std::vector<uint32_t> codepoints;
    std::vector<TextLine> lines;
    std::vector<GlyphQuad> spare;
    // Back to a fresh cache (a pooled text reused), lists keeping storage.
    void ClearKeepingStorage() {
      text.clear();
      fontSize = -1, minSize = 0, maxSize = 0, pixelSize = 0;
      alignment = {};
      bestFit = false, wrap = true;
      lineSpacing = 0;
      size = glm::vec2(0.0f);
      glyphs.clear();
      resolved = 0;
      extent = glm::vec2(0.0f);
      codepoints.clear();
      lines.clear();
      spare.clear();
    }
  };
  Transient<Cache> cache_;
};

// ---------------------------------------------------------------- fonts

// DejaVu Sans, or the file named by TAPSMITH_FONT.
std::string DefaultFontPath();

// TrueType fonts by pixel size and their glyph atlases (as textures the
// render module uploads). Owned by the render module.
class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  struct Glyph {
    bool valid = false;
    float advance = 0;
    glm::vec2 offset{0.0f};  // of the bitmap's lower-left corner from the pen on the baseline
    glm::vec2 size{0.0f};    // bitmap pixels
    Rect uv;
    std::shared_ptr<engine::Texture> atlas;
  };
  struct Metrics {
    float ascent = 0, descent = 0, lineSkip = 0;
  };
  bool Ok() const { return ok_; }
  const Glyph& GetGlyph(int pixelSize, uint32_t codepoint);
  float Kerning(int pixelSize, uint32_t a, uint32_t b);
  Metrics GetMetrics(int pixelSize);
  // Renders a line of text into a new texture (white where not tinted).
  std::shared_ptr<engine::Texture> RenderLine(std::string_view text, int pixelSize, Color color);
  static FontCache* Current();  // the current engine's render module's

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool ok_ = false;
};

// ---------------------------------------------------------------- walking

// One graphic met while walking a canvas in drawing order.
struct UiVisit {
  Graphic* graphic = nullptr;
  float alpha = 1.0f;           // canvas groups' product
  bool blocksRaycasts = true;   // no group above blocks them off
  bool draw = true;             // false for a hidden mask graphic
  bool clipped = false;         // inside a mask (or a camera's viewport)
  Rect clip;                    // screen rectangle when clipped
  const Transform* rows = nullptr;  // the content of the scroll list it lies in: its children are rows
};
// Visits every enabled graphic under a root canvas, parents before children.
void WalkCanvasImpl(Canvas& canvas, void* ctx, void (*fn)(void*, const UiVisit&));
template <class Fn>
void WalkCanvas(Canvas& canvas, Fn&& fn) {
  WalkCanvasImpl(canvas, &fn, [](void* c, const UiVisit& v) { (*static_cast<std::remove_reference_t<Fn>*>(c))(v); });
}
// The enabled root canvases of the current engine, in drawing order
// (camera canvases by camera depth and sorting order, then overlays), into
// `out`, which is reused: no allocation once it has grown.
void RootCanvasesInDrawOrder(std::vector<Canvas*>& out);
// Lays every root canvas out for the screen; `scratch` holds the list.
void UpdateCanvasLayouts(std::vector<Canvas*>& scratch);

// ---------------------------------------------------------------- picking

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Ref<engine::Canvas> canvas;
  int depth = 0;  // draw position within its canvas
};
// Every raycast-target graphic under a screen point, top-most first, across
// canvases in drawing order (overlay canvases above camera canvases; then
// camera depth, then sorting order).
std::vector<RaycastResult> UiRaycastAll(glm::vec2 screenPoint);
// The same into `out`, with `canvases` for the canvas list: both are reused,
// so a raycast allocates nothing once they have grown.
void UiRaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& out, std::vector<Canvas*>& canvases);

// ---------------------------------------------------------------- pointer events

struct PointerEventData {
  int pointerId = 0;  // mouse buttons -1 (left), -2 (right), -3 (middle); touches their finger id
  int button = 0;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  glm::vec2 pressPosition{0.0f};
  Ref<GameObject> pointerCurrentRaycast;  // top-most hit now
  Ref<GameObject> pointerPress;     // received the down (or handles the click)
  Ref<GameObject> rawPointerPress;  // hit at the down
  Ref<GameObject> pointerDrag;
  bool dragging = false;
  bool eligibleForClick = false;
  bool used = false;
  bool pressed = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

// The nearest object from `go` up whose enabled component implements H.
template <class H>
GameObject* FindEventHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->Parent())
    for (const auto& c : t->gameObject()->Components()) {
      if (!dynamic_cast<H*>(c.get())) continue;
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (!b || b->IsActiveAndEnabled()) return t->gameObject();
    }
  return nullptr;
}
// Calls `fn(handler)` on every enabled component of `go` implementing H.
template <class H, class Fn>
bool ExecuteEvent(GameObject* go, Fn&& fn) {
  return ForEachHandler<H>(go, std::forward<Fn>(fn));
}

// Turns the engine's pointer state (mouse buttons 0-2 and touches) into
// pointer events on the UI, at the start of each frame after input.
class EventSystem : public EngineModule {
 public:
  float dragThreshold = 10.0f;  // screen pixels before a press becomes a drag
  void BeginFrame() override;
  // The pointer's state, or null when it is not down.
  const PointerEventData* Pointer(int pointerId) const;
  // Whether a pointer is over a raycast-target UI graphic.
  static bool IsPointerOverUi(int pointerId = -1);
  // Whether a pointer that is down went down on a raycast-target UI graphic
  // (the press belongs to the UI, whatever it does with it).
  static bool IsPressOnUi(int pointerId = -1);

 private:
  void Press(PointerEventData& p);
  void Move(PointerEventData& p, glm::vec2 position);
  void Release(PointerEventData& p, bool canceled);
  GameObject* TopHit(glm::vec2 position);
  std::vector<PointerEventData> pointers_;
  std::vector<Canvas*> canvases_;  // reused each frame
  std::vector<Canvas*> raycastCanvases_;
  std::vector<RaycastResult> hits_;
};

// ---------------------------------------------------------------- widgets

// A clickable graphic: tints its target graphic and calls onClick.
class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
  ENGINE_COMPONENT(Button)
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::vector<Callback> onClick;  // called with (button, none)

  bool IsInteractable() const;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;

 protected:
  void LateUpdate() override;

 private:
  Transient<bool> pressed_;
  struct Groups {
    uint64_t version = 0;  // the engine's hierarchy version they were found in
    std::vector<CanvasGroup*> list;
    void clear() {
      version = 0;
      list.clear();
    }
  };
  mutable Transient<Groups> groups_;
};

// A scroll view: drags its content inside its viewport, springs back past
// the edges (elastic) or stops at them (clamped), and glides after a fling.
class ScrollRect : public Behaviour, public IInitializePotentialDragHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler {
  ENGINE_COMPONENT(ScrollRect)
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: this object's rect
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;        // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;
  glm::vec2 velocity{0.0f};       // canvas units a second
  std::vector<Callback> onValueChanged;  // called with (scroll rect, none)

  // 0..1 along each axis (0 = bottom/left).
  glm::vec2 NormalizedPosition();
  void SetNormalizedPosition(glm::vec2 p);
  // How far the content lies outside the viewport's bounds (0 inside).
  glm::vec2 Offset();
  void StopMovement() { velocity = {0.0f, 0.0f}; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 protected:
  void LateUpdate() override;

 private:
  RectTransform* Viewport() const;
  // Content and viewport bounds in the viewport's local space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  glm::vec2 LocalPoint(glm::vec2 screen) const;
  void SetContentPosition(glm::vec2 p);

  struct Drag {
    bool dragging = false;
    glm::vec2 pointerStart{0.0f};
    glm::vec2 contentStart{0.0f};
    glm::vec2 prevPosition{0.0f};
    glm::vec2 lastPosition{0.0f};
  };
  Transient<Drag> drag_;
};

}  // namespace engine
