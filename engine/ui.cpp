// Canvases, layout for the screen, the canvas walk, picking, pointer events
// and the widgets.
#include "engine/ui.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera.h"
#include "engine/input.h"

namespace engine {

// ---------------------------------------------------------------- canvas

float CanvasScaler::FactorFor(glm::vec2 screen) const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  // Keeps zero and negative sizes away from the divisions and logarithms below.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending the logarithms makes doubling and halving cancel out. With reference 800x600 and
  // screen 1600x600 the logs are 1 and 0, so a match of 0.5 gives 2^0.5, about 1.41; match 0
  // follows the width alone, 1 the height.
  return std::exp2(logW + (logH - logW) * m);
}

// Null means the canvas works straight in screen pixels. That also happens in camera mode when the
// camera is gone or inactive, so layout, picking and sorting all switch over together.
Camera* Canvas::DrawingCamera() const {
  if (renderMode != RenderMode::Camera) return nullptr;
  Camera* c = worldCamera.get();
  return c && c->IsActiveAndEnabled() ? c : nullptr;
}

Rect Canvas::PixelRect() const {
  if (Camera* c = DrawingCamera()) return c->PixelRect();
  return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float Canvas::ScaleFactor() const {
  float f = scaleFactor;
  // An enabled scaler replaces the canvas's own factor. Whatever comes out, the result is made
  // positive, because UpdateLayout divides by it.
  if (auto* s = GetComponent<CanvasScaler>(); s && s->Enabled()) f = s->FactorFor(PixelRect().Size());
  return f > 0 ? f : 1.0f;
}

Canvas* Canvas::Of(const GameObject* go) { return go ? go->GetComponentInParent<Canvas>(true) : nullptr; }

namespace {
// 0 without an engine: nothing is kept then.
uint64_t HierarchyVersionNow() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->HierarchyVersion() : 0;
}
}  // namespace

// Climbs to the top and keeps the last canvas met, so nested canvases all get the outermost one.
// The answer holds until the hierarchy version changes; version 0 is never taken as a match.
Canvas* Canvas::RootCanvas() {
  RootCache& cache = *root_;
  const uint64_t version = HierarchyVersionNow();
  if (version != 0 && cache.version == version) return cache.root;
  Canvas* root = this;
  for (Transform* t = transform()->Parent(); t; t = t->Parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  cache = {version, root};
  return root;
}

void Canvas::UpdateLayout() {
  RectTransform* rt = gameObject()->rectTransform();
  // Nested canvases are left alone: only the root is fitted to the screen.
  if (!rt || RootCanvas() != this) return;
  float s = ScaleFactor();
  Rect px = PixelRect();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
  // Size in canvas units: 1600 pixels at factor 2 make 800 units, and the local scale set below
  // brings them back to 1600 pixels.
  rt->sizeDelta = px.Size() / s;
  if (Camera* cam = DrawingCamera()) {
    Transform* ct = cam->transform();
    float d = planeDistance;
    // Half the height the camera sees at the canvas plane. An orthographic view has the same
    // height at any distance; a 60 degree field of view at distance 10 gives 10 * tan(30), about
    // 5.77.
    float halfH = cam->orthographic ? cam->orthographicSize : d * std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    float worldPerPixel = px.height > 0 ? 2.0f * halfH / px.height : 1.0f;
    // Taken before the canvas moves, for the restore further down.
    const glm::vec3 camPosition = ct->Position();
    const glm::quat camRotation = ct->Rotation();
    rt->SetPosition(camPosition + ct->Forward() * d);
    rt->SetRotation(camRotation);
    rt->SetLocalScale(glm::vec3(worldPerPixel * s));
    // A camera below its own canvas would be carried along (and the canvas
    // pushed further away every frame): it keeps its world placement.
    if (ct->IsChildOf(rt)) {
      ct->SetPosition(camPosition);
      ct->SetRotation(camRotation);
    }
  } else {
    glm::vec2 c = px.Center();
    // Without a camera one world unit is one pixel, so WorldToScreen only has to drop z.
    rt->SetPosition({c.x, c.y, 0.0f});
    rt->SetRotation(glm::quat(1, 0, 0, 0));
    rt->SetLocalScale(glm::vec3(s));
  }
}

glm::vec2 Canvas::WorldToScreen(glm::vec3 world) const {
  if (Camera* cam = DrawingCamera()) return glm::vec2(cam->WorldToScreenPoint(world));
  return {world.x, world.y};
}

glm::vec3 Canvas::ScreenToWorld(glm::vec2 screen) const {
  Camera* cam = DrawingCamera();
  if (!cam) return {screen.x, screen.y, transform()->Position().z};
  Ray ray = cam->ScreenPointToRay(screen);
  glm::vec3 normal = transform()->Forward();
  float denom = glm::dot(normal, ray.direction);
  // The ray runs along the canvas plane and has no single crossing point; dividing by denom would
  // blow up.
  if (std::abs(denom) < 1e-6f) return ray.origin;
  float t = glm::dot(transform()->Position() - ray.origin, normal) / denom;
  return ray.GetPoint(t);
}

namespace {
template <class Fn>
void ForEachCanvasGroupUp(const GameObject* go, Fn&& fn) {
  // Starts at the object itself and reports the nearest groups first.
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->Parent())
    for (const auto& c : t->gameObject()->Components())
      if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && !c->IsPendingDestroy()) fn(*g);
}
}  // namespace

bool IsInteractable(const GameObject* go) {
  bool interactable = true;
  // One group that is not interactable, at any level, is enough to turn the answer false; a nearer
  // group can't switch it back on.
  ForEachCanvasGroupUp(go, [&interactable](CanvasGroup& g) { interactable = interactable && g.interactable; });
  return interactable;
}

// ---------------------------------------------------------------- graphics

Color Graphic::DrawColor(float alpha) const {
  // The tint multiplies the graphic's own colour, so a button can change its look without
  // overwriting color. The alpha passed in affects opacity only.
  const Color& t = *tint_;
  return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a * alpha};
}

void Graphic::ScreenCorners(glm::vec2 out[4]) const {
  glm::vec3 w[4];
  RectTransform* rt = rectTransform();
  if (!rt) {
    // Four equal corners make a quad with no area, which InQuad rejects, so a graphic without a
    // rect is never picked.
    for (int i = 0; i < 4; ++i) out[i] = glm::vec2(0.0f);
    return;
  }
  rt->GetWorldCorners(w);
  Canvas* c = DrawingCanvas();
  for (int i = 0; i < 4; ++i) out[i] = c ? c->WorldToScreen(w[i]) : glm::vec2(w[i]);
}

Canvas* Graphic::DrawingCanvas() const {
  CanvasCache& cache = *canvas_;
  const uint64_t version = HierarchyVersionNow();
  // A null root is kept as well, so a graphic outside any canvas doesn't search again until the
  // hierarchy changes.
  if (version != 0 && cache.version == version) return cache.root;
  Canvas* c = Canvas::Of(gameObject());
  if (c) c = c->RootCanvas();
  cache = {version, c};
  return c;
}

// ---------------------------------------------------------------- walking

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that don't overlap give a size of 0, not a negative one: spans 0 to 10 and 20 to 30
  // would otherwise give -10.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect ScreenBounds(const RectTransform* rt, const Canvas& root) {
  glm::vec3 w[4];
  rt->GetWorldCorners(w);
  // Starting from inverted extremes lets the first corner set both bounds. A rotated element gets
  // the upright box around it.
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (auto& p : w) {
    glm::vec2 s = root.WorldToScreen(p);
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Carries the visitor through the recursion as a plain function pointer and its context.
struct WalkState {
  Canvas* root;
  void* ctx;
  void (*fn)(void*, const UiVisit&);
};

// The state is passed by value, so alpha, clip and blocking changed here reach this object's
// graphics and its descendants but not its siblings. Parents are visited before children and
// siblings in order, which is also the order of drawing.
void Visit(WalkState& ws, GameObject* go, UiVisit state) {
  if (!go->ActiveSelf()) return;
  // A scroll list's row wholly outside the list's clip is skipped with all
  // it holds, before any of its corners is worked out: the list lays its
  // rows out, and a row's graphics lie within its rect.
  if (state.rows && state.clipped && go->transform()->Parent() == state.rows && go->rectTransform()) {
    const Rect r = ScreenBounds(go->rectTransform(), *ws.root);
    const Rect& c = state.clip;
    // A row that merely touches the clip's edge counts as outside.
    if (r.x >= c.x + c.width || r.x + r.width <= c.x || r.y >= c.y + c.height || r.y + r.height <= c.y) return;
  }
  // The component lists are read in place: a walk runs every frame and must
  // not allocate.
  for (const auto& c : go->Components()) {
    if (c->IsPendingDestroy()) continue;
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
      // Alphas multiply on the way down: a group of 0.5 inside another of 0.5 leaves 0.25.
      state.alpha *= g->alpha;
      // Only ever turned off, so a group deeper down can't make its graphics block again.
      if (!g->blocksRaycasts) state.blocksRaycasts = false;
    } else if (auto* scroll = dynamic_cast<ScrollRect*>(c.get()); scroll && scroll->Enabled() && scroll->content) {
      state.rows = scroll->content.get();
    }
  }
  bool hideGraphic = false;
  bool masks = false;
  if (auto* m = go->GetComponent<Mask>(); m && m->Enabled()) {
    masks = true;
    // A hidden mask graphic is still visited, with draw false, so it can still be hit by the
    // pointer.
    hideGraphic = !m->showMaskGraphic;
  }
  if (auto* m = go->GetComponent<RectMask2D>(); m && m->Enabled()) masks = true;
  for (const auto& c : go->Components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || c->IsPendingDestroy() || !g->Enabled()) continue;
    UiVisit v = state;
    v.graphic = g;
    v.draw = !hideGraphic;
    ws.fn(ws.ctx, v);
  }
  // Done after this object's own graphics were reported, so a mask clips its children and not
  // itself. Nested masks narrow the clip to their overlap.
  if (masks && go->rectTransform()) {
    Rect r = ScreenBounds(go->rectTransform(), *ws.root);
    state.clip = state.clipped ? Intersect(state.clip, r) : r;
    state.clipped = true;
  }
  // Visitors read the hierarchy and never change it, so the children are
  // walked in place (by index, re-reading the list at each step).
  const std::vector<Transform*>& children = go->transform()->Children();
  for (size_t i = 0; i < children.size(); ++i) Visit(ws, children[i]->gameObject(), state);
}

}  // namespace

void WalkCanvasImpl(Canvas& canvas, void* ctx, void (*fn)(void*, const UiVisit&)) {
  WalkState ws{&canvas, ctx, fn};
  UiVisit start;
  if (Camera* cam = canvas.DrawingCamera()) {
    // A camera's canvas starts out clipped to the camera's part of the screen; one without a
    // camera starts unclipped.
    start.clipped = true;
    start.clip = cam->PixelRect();
  }
  if (!canvas.gameObject()->ActiveInHierarchy()) return;
  // Groups above the canvas count too.
  for (Transform* t = canvas.transform()->Parent(); t; t = t->Parent())
    for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      start.alpha *= g->alpha;
      if (!g->blocksRaycasts) start.blocksRaycasts = false;
    }
  Visit(ws, canvas.gameObject(), start);
}

void RootCanvasesInDrawOrder(std::vector<Canvas*>& out) {
  out.clear();
  Engine* e = Engine::CurrentOrNull();
  if (!e) return;
  e->ForEachRunning<Canvas>([&out](Canvas& c) {
    // Nested canvases are skipped, as the walk from their root reaches them.
    if (c.RootCanvas() == &c) out.push_back(&c);
  });
  auto key = [](const Canvas* c) {
    Camera* cam = c->DrawingCamera();
    // Compared from left to right: camera canvases before those without, then camera depth, then
    // sortingOrder. The distance is negated so that the farther plane draws first: 10 and 5 become
    // -10 and -5.
    return std::make_tuple(cam ? 0 : 1, cam ? cam->depth : 0.0f, c->sortingOrder, cam ? -c->planeDistance : 0.0f);
  };
  // Insertion sort: stable, in place, and the list is short.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && key(out[j]) < key(out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

void UpdateCanvasLayouts(std::vector<Canvas*>& scratch) {
  RootCanvasesInDrawOrder(scratch);
  for (Canvas* c : scratch) c->UpdateLayout();
}

// ---------------------------------------------------------------- picking

namespace {
// The point is inside a convex quad if it lies on the same side of all four edges. Either winding
// works, so mirrored elements can be hit too. Edges that pass through the point are skipped, which
// counts the border as inside, and a quad with no area fails.
bool InQuad(const glm::vec2 q[4], glm::vec2 p) {
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    glm::vec2 a = q[i], b = q[(i + 1) % 4];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    if (s == 0) continue;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return sign != 0;
}
}  // namespace

void UiRaycastAll(glm::vec2 point, std::vector<RaycastResult>& out, std::vector<Canvas*>& canvases) {
  out.clear();
  RootCanvasesInDrawOrder(canvases);
  // Canvases are taken from last drawn to first, so the whole list ends up with the top-most hit
  // in front.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    const size_t first = out.size();
    int depth = 0;
    WalkCanvas(*canvas, [&](const UiVisit& v) {
      // Counted before any test, so it's the graphic's place among all those visited in the
      // canvas, not among the hits.
      int d = depth++;
      if (!v.graphic->raycastTarget || !v.blocksRaycasts) return;
      if (v.clipped && !v.clip.Contains(point)) return;
      glm::vec2 q[4];
      v.graphic->ScreenCorners(q);
      if (!InQuad(q, point)) return;
      out.push_back({Ref<GameObject>(v.graphic->gameObject()), Ref<Graphic>(v.graphic), Ref<Canvas>(canvas), d});
    });
    // Within a canvas the graphic drawn last is the top-most.
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
  }
}

std::vector<RaycastResult> UiRaycastAll(glm::vec2 point) {
  std::vector<RaycastResult> out;
  std::vector<Canvas*> canvases;
  UiRaycastAll(point, out, canvases);
  return out;
}

// ---------------------------------------------------------------- events

const PointerEventData* EventSystem::Pointer(int id) const {
  for (auto& p : pointers_)
    if (p.pointerId == id) return &p;
  return nullptr;
}

// A negative id asks about the mouse position. Any other id must belong to a current touch, or the
// answer is false.
bool EventSystem::IsPointerOverUi(int pointerId) {
  glm::vec2 pos = Input::MousePosition();
  if (pointerId >= 0) {
    bool found = false;
    for (int i = 0; i < Input::TouchCount(); ++i)
      if (Touch t = Input::GetTouch(i); t.fingerId == pointerId) {
        pos = t.position;
        found = true;
      }
    if (!found) return false;
  }
  if (Engine* e = Engine::CurrentOrNull()) {
    // The module's own buffers are reused here; without a module the raycast allocates its own.
    if (auto* events = e->GetModule<EventSystem>()) return events->TopHit(pos) != nullptr;
  }
  return !UiRaycastAll(pos).empty();
}

bool EventSystem::IsPressOnUi(int pointerId) {
  Engine* engine = Engine::CurrentOrNull();
  EventSystem* events = engine ? engine->GetModule<EventSystem>() : nullptr;
  const PointerEventData* p = events ? events->Pointer(pointerId) : nullptr;
  // Goes by what the press landed on, not by where the pointer is now. It turns false once a drag
  // on another object takes the press over in Move.
  return p && p->rawPointerPress;
}

GameObject* EventSystem::TopHit(glm::vec2 position) {
  UiRaycastAll(position, hits_, raycastCanvases_);
  GameObject* top = hits_.empty() ? nullptr : hits_.front().gameObject.get();
  hits_.clear();  // no handles kept past the raycast
  return top;
}

void EventSystem::Press(PointerEventData& p) {
  GameObject* hit = TopHit(p.position);
  p.pointerCurrentRaycast = hit;
  p.pressPosition = p.position;
  p.delta = {0, 0};
  p.eligibleForClick = true;
  p.pressed = true;
  p.dragging = false;
  GameObject* down = FindEventHandler<IPointerDownHandler>(hit);
  if (down) ExecuteEvent<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
  // If nothing handles the down event, the click handler becomes the pressed object; otherwise an
  // object that only handles clicks could never match in Release.
  p.pointerPress = down ? down : FindEventHandler<IPointerClickHandler>(hit);
  p.rawPointerPress = hit;
  // Looked up apart from the press, so a button inside a scroll list takes the press while the
  // list takes the drag.
  p.pointerDrag = FindEventHandler<IDragHandler>(hit);
  if (GameObject* drag = p.pointerDrag.get())
    ExecuteEvent<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) {
      h.OnInitializePotentialDrag(p);
    });
}

void EventSystem::Move(PointerEventData& p, glm::vec2 position) {
  // Has to come before position is overwritten.
  p.delta = position - p.position;
  p.position = position;
  GameObject* drag = p.pointerDrag.get();
  if (!drag) return;
  // Measured from the press point, not from the last frame, so slow movement adds up to a drag as
  // well.
  if (!p.dragging && glm::length(position - p.pressPosition) >= dragThreshold) {
    ExecuteEvent<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
    p.dragging = true;
    // When another object takes the drag, the pressed one gets its up event now and loses the
    // click: dragging a list by one of its buttons doesn't press that button. An object that
    // handles both keeps its press.
    if (p.pointerPress.get() != drag) {
      ExecuteEvent<IPointerUpHandler>(p.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
      p.eligibleForClick = false;
      p.pointerPress = nullptr;
      p.rawPointerPress = nullptr;
    }
  }
  if (p.dragging && (p.delta.x != 0 || p.delta.y != 0)) {
    // Fetched again because the handlers called above may have destroyed the object.
    if ((drag = p.pointerDrag.get()))
      ExecuteEvent<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p); });
  }
}

void EventSystem::Release(PointerEventData& p, bool canceled) {
  GameObject* hit = TopHit(p.position);
  p.pointerCurrentRaycast = hit;
  p.pressed = false;
  GameObject* press = p.pointerPress.get();
  // Sent for a canceled pointer too, so a button still drops its pressed look.
  ExecuteEvent<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
  GameObject* clickTarget = FindEventHandler<IPointerClickHandler>(hit);
  // A click needs the release to land on the object that was pressed. It follows the up event and
  // comes before the end of a drag.
  if (!canceled && press && press == clickTarget && p.eligibleForClick)
    ExecuteEvent<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
  if (p.dragging)
    ExecuteEvent<IEndDragHandler>(p.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
  p.dragging = false;
  p.pointerPress = nullptr;
  p.pointerDrag = nullptr;
}

void EventSystem::BeginFrame() {
  // Canvases are placed first, as the raycasts below depend on their corners.
  UpdateCanvasLayouts(canvases_);
  auto find = [this](int id) -> PointerEventData* {
    for (auto& p : pointers_)
      if (p.pointerId == id) return &p;
    return nullptr;
  };
  auto begin = [this](int id, int button, glm::vec2 pos) {
    // A leftover pointer with this id is dropped without any events, so an id is held at most
    // once.
    std::erase_if(pointers_, [id](const PointerEventData& p) { return p.pointerId == id; });
    PointerEventData p;
    p.pointerId = id;
    p.button = button;
    p.position = pos;
    pointers_.push_back(std::move(p));
    Press(pointers_.back());
  };
  auto end = [this](int id, bool canceled) {
    for (size_t i = 0; i < pointers_.size(); ++i)
      if (pointers_[i].pointerId == id) {
        // Copied and erased before any handler runs, so Pointer(id) no longer finds it during the
        // release events, and changes to the list can't disturb them.
        PointerEventData p = pointers_[i];
        pointers_.erase(pointers_.begin() + static_cast<long>(i));
        Release(p, canceled);
        return;
      }
  };
  glm::vec2 mouse = Input::MousePosition();
  for (int b = 0; b < 3; ++b) {
    // Buttons 0, 1 and 2 become ids -1, -2 and -3, apart from the touch ids, which IsPointerOverUi
    // takes to be 0 or more.
    int id = -1 - b;
    // Down, move, up, in this order: a press and release within one frame still make a full click.
    if (Input::GetMouseButtonDown(b)) begin(id, b, mouse);
    if (PointerEventData* p = find(id)) Move(*p, mouse);
    if (Input::GetMouseButtonUp(b)) end(id, false);
  }
  for (int i = 0; i < Input::TouchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    int id = t.fingerId;
    // Touches report button 0, which is what lets them drag a ScrollRect.
    if (t.phase == TouchPhase::Began) begin(id, 0, t.position);
    if (PointerEventData* p = find(id)) Move(*p, t.position);
    if (t.phase == TouchPhase::Ended) end(id, false);
    if (t.phase == TouchPhase::Canceled) end(id, true);
  }
}

// ---------------------------------------------------------------- button

// The canvas groups above are found again only when the hierarchy changed
// (a button asks every frame).
bool Button::IsInteractable() const {
  if (!interactable) return false;
  Groups& groups = *groups_;
  const uint64_t version = HierarchyVersionNow();
  if (version == 0 || groups.version != version) {
    groups.list.clear();
    ForEachCanvasGroupUp(gameObject(), [&groups](CanvasGroup& g) { groups.list.push_back(&g); });
    groups.version = version;
  }
  // Only the list of groups is cached. Their flags are read on each call, because switching one
  // need not change the hierarchy version.
  for (const CanvasGroup* g : groups.list)
    if (!g->interactable) return false;
  return true;
}

void Button::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) *pressed_ = true;
}
// Cleared whether or not the button is interactable, so one that was disabled while held doesn't
// stay pressed.
void Button::OnPointerUp(PointerEventData&) { *pressed_ = false; }
void Button::OnPointerClick(PointerEventData&) {
  // Asked again here, since the button may have been disabled between press and release.
  if (!IsInteractable()) return;
  auto calls = onClick;  // a handler may change the list
  for (auto& cb : calls)
    if (cb) cb(Var(this), Var());
}
void Button::LateUpdate() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  // Disabled wins over pressed.
  g->SetTint(!IsInteractable() ? disabledColor : *pressed_ ? pressedColor : normalColor);
}

// ---------------------------------------------------------------- scroll rect

namespace {
// Turns an overshoot into a smaller, signed one that nears viewSize but never reaches it: 100 over
// in a view of 100 gives (1 - 1/1.55) * 100, about 35.5.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}
// A critically damped spring towards target that carries its speed between frames in velocity.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1 for any x from 0 up, so a long frame doesn't
  // make the spring explode.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step has reached or passed the target; it then settles exactly there with no
  // speed left.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}
}  // namespace

RectTransform* ScrollRect::Viewport() const {
  return viewport ? viewport.get() : gameObject()->rectTransform();
}

Rect ScrollRect::ViewBounds() const {
  RectTransform* v = Viewport();
  return v ? v->GetRect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  RectTransform* c = content.get();
  RectTransform* v = Viewport();
  if (!c || !v) return {};
  glm::vec3 w[4];
  c->GetWorldCorners(w);
  const glm::mat4 toView = v->WorldToLocalMatrix();  // one inverse for the four corners
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (auto& p : w) {
    glm::vec2 l(toView * glm::vec4(p, 1.0f));
    lo = glm::min(lo, l);
    hi = glm::max(hi, l);
  }
  // Content smaller than the view behaves as if it filled it, around its pivot.
  Rect view = ViewBounds();
  for (int a = 0; a < 2; ++a) {
    float excess = view.Size()[a] - (hi[a] - lo[a]);
    if (excess > 0) {
      // In a view of 300, content 200 high with pivot y 1 is extended 100 downwards only, so it
      // rests against the top.
      lo[a] -= excess * c->pivot[a];
      hi[a] += excess * (1.0f - c->pivot[a]);
    }
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The shift that brings the content, once moved by delta, back over the view. With a view from 0
// to 100 and content from 10 to 210 it is -10; it is 0 where no gap shows. ContentBounds is never
// smaller than the view, so gaps on both sides don't arise.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset(0.0f);
  if (movementType == MovementType::Unrestricted) return offset;
  Rect view = ViewBounds(), cb = ContentBounds();
  glm::vec2 lo = cb.Min() + delta, hi = cb.Max() + delta;
  if (horizontal) {
    if (lo.x > view.x) offset.x = view.x - lo.x;
    else if (hi.x < view.Max().x) offset.x = view.Max().x - hi.x;
  }
  if (vertical) {
    if (hi.y < view.Max().y) offset.y = view.Max().y - hi.y;
    else if (lo.y > view.y) offset.y = view.y - lo.y;
  }
  return offset;
}

glm::vec2 ScrollRect::LocalPoint(glm::vec2 screen) const {
  RectTransform* v = Viewport();
  Canvas* c = Canvas::Of(gameObject());
  if (!v || !c) return screen;
  // The root canvas does the mapping, because it alone is fitted to the screen or camera.
  return glm::vec2(v->InverseTransformPoint(c->RootCanvas()->ScreenToWorld(screen)));
}

// Dragging, gliding and SetNormalizedPosition all move the content through here, so locked axes
// hold and listeners hear only of real changes.
void ScrollRect::SetContentPosition(glm::vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) p.x = c->anchoredPosition.x;
  if (!vertical) p.y = c->anchoredPosition.y;
  if (p == c->anchoredPosition) return;
  c->anchoredPosition = p;
  auto calls = onValueChanged;
  for (auto& cb : calls)
    if (cb) cb(Var(this), Var());
}

glm::vec2 ScrollRect::Offset() { return CalculateOffset({0, 0}); }

glm::vec2 ScrollRect::NormalizedPosition() {
  Rect view = ViewBounds(), cb = ContentBounds();
  glm::vec2 out(0.0f);
  for (int a = 0; a < 2; ++a) {
    float range = cb.Size()[a] - view.Size()[a];
    // 0 when the lower edges meet, 1 when the upper ones do. A view from 0 to 100 over content
    // from -50 to 250 gives 50 / 200 = 0.25. Content that fits has no range and gives 0.
    out[a] = range > 0.0001f ? (view.Min()[a] - cb.Min()[a]) / range : 0.0f;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 n) {
  RectTransform* c = content.get();
  if (!c) return;
  Rect view = ViewBounds(), cb = ContentBounds();
  glm::vec2 p = c->anchoredPosition;
  for (int a = 0; a < 2; ++a) {
    float range = cb.Size()[a] - view.Size()[a];
    // The inverse of NormalizedPosition: 0.25 with a range of 200 wants the content's lower edge
    // 50 below the view's. The anchored position then shifts by the difference.
    float wantMin = view.Min()[a] - n[a] * std::max(0.0f, range);
    p[a] += wantMin - cb.Min()[a];
  }
  SetContentPosition(p);
  // Speed left over from a glide would carry the content away from the position just set.
  StopMovement();
}

// Comes with the press itself, so touching a gliding list stops it even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != 0 || !content) return;
  drag_->dragging = true;
  // Both starting points are kept so that OnDrag can place the content by the total travel,
  // without adding up small errors from frame to frame.
  drag_->pointerStart = LocalPoint(e.position);
  drag_->contentStart = content->anchoredPosition;
  // Makes the first speed sample in LateUpdate cover this drag only.
  drag_->prevPosition = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!drag_->dragging || !content) return;
  glm::vec2 pos = drag_->contentStart + (LocalPoint(e.position) - drag_->pointerStart);
  glm::vec2 offset = CalculateOffset(pos - content->anchoredPosition);
  // Applying the whole offset stops the content at the edge. Elastic movement then gives a damped
  // part back: pulled 100 too far in a view of 100, the content shows about 35.
  pos += offset;
  if (movementType == MovementType::Elastic) {
    Rect view = ViewBounds();
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0) pos[a] -= RubberDelta(offset[a], view.Size()[a]);
  }
  SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != 0) return;
  // The velocity is kept, and LateUpdate glides on with it.
  drag_->dragging = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  // Real time, so lists still move while the time scale is 0.
  float dt = Time::UnscaledDeltaTime();
  glm::vec2 offset = CalculateOffset({0, 0});
  if (!drag_->dragging && (offset != glm::vec2(0.0f) || velocity != glm::vec2(0.0f))) {
    glm::vec2 pos = c->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
      // Outside the bounds the spring takes over from inertia, starting at the current speed so
      // that the motion has no jump.
      if (movementType == MovementType::Elastic && offset[a] != 0) {
        float v = velocity[a];
        pos[a] = SmoothDamp(pos[a], pos[a] + offset[a], v, elasticity, dt);
        if (std::abs(v) < 1) v = 0;
        velocity[a] = v;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of the frame rate: a rate of 0.1
        // leaves 0.1 of the speed after one second, or about 0.32 after half a second.
        velocity[a] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity[a]) < 1) velocity[a] = 0;
        pos[a] += velocity[a] * dt;
      } else {
        velocity[a] = 0;
      }
    }
    // Worked out again for the new position, since this frame's glide may have gone past an edge.
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition);
    SetContentPosition(pos);
  }
  if (drag_->dragging && inertia && dt > 0) {
    glm::vec2 v = (c->anchoredPosition - drag_->prevPosition) / dt;
    // Blends in the newest speed, a fifth of it at a dt of 0.02, so one uneven frame before
    // letting go doesn't decide the glide. The cap at 1 stops long frames from overshooting.
    velocity = velocity + (v - velocity) * std::min(1.0f, dt * 10.0f);
  }
  drag_->prevPosition = c->anchoredPosition;
}

}  // namespace engine
