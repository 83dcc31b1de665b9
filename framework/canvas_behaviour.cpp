/*
 * Sets up a UI canvas on waking and keeps its safe area fitted afterwards. Awake collects the
 * canvas and its camera rig, making a camera if there is none, then configures the camera, finds
 * or creates the safe area child, fits it and adds the canvas to a shared list. LateUpdate
 * compares the screen values with those of the last fit and refits on a difference. Pick walks the
 * shared list to find the object under a point, and OnDestroy takes the canvas off it.
 */
#include "framework/canvas_behaviour.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/screen.h"
#include "framework/camera_behaviour.h"
#include "framework/layer.h"
#include "framework/safe_area_behaviour.h"

namespace tapsmith {

namespace {
std::vector<engine::Ref<CanvasBehaviour>>& List() {
  // Built on first use, so the list exists whenever the first canvas asks for it.
  static std::vector<engine::Ref<CanvasBehaviour>> list;
  return list;
}
}  // namespace

const std::vector<engine::Ref<CanvasBehaviour>>& CanvasBehaviour::GetList() {
  // Canvases of an engine that has gone away read as none: drop them.
  std::erase_if(List(), [](const engine::Ref<CanvasBehaviour>& c) { return !c; });
  return List();
}

void CanvasBehaviour::Awake() {
  AwakeRectTransform();
  canvas = engine::Ref<engine::Canvas>(GetComponentInChildren<engine::Canvas>());
  camera = engine::Ref<CameraBehaviour>(GetComponentInChildren<CameraBehaviour>());
  raycaster = engine::Ref<engine::Canvas>(canvas->get() ? canvas->get()->RootCanvas() : nullptr);
  FindOrMakeCamera();
  // A rig found below may not have woken yet (the engine wakes parents
  // first): its accessor wakes it, so that its camera is known.
  if (CameraBehaviour* found = camera->get()) found->Transform();

  engine::Canvas* c = canvas->get();
  CameraBehaviour* rig = camera->get();
  // A canvas that is already in camera mode with a camera of its own keeps both. The settings
  // below still go to the rig's camera in that case.
  if (c && rig && (!c->worldCamera || c->renderMode != engine::Canvas::RenderMode::Camera)) {
    c->worldCamera = engine::Ref<engine::Camera>(rig->Get());
    c->renderMode = engine::Canvas::RenderMode::Camera;
  }
  if (engine::Camera* cam = rig ? rig->Get() : nullptr) {
    // A mask with the UI layer's bit alone, so this camera draws nothing from other layers.
    cam->cullingMask = 1u << CLayer::nUI;
    // The offset shifts whole groups of canvases while nDepth orders them within a group: an
    // offset of 10 with depth UI (3) gives 13.
    cam->depth = static_cast<float>(nDepthOffset + static_cast<int>(nDepth));
    cam->orthographic = true;
    // An orthographic camera may have a near plane behind itself; with these planes, elements up
    // to 10 units in front of or behind the camera are drawn.
    cam->nearClipPlane = -10.0f;
    cam->farClipPlane = 10.0f;
  }

  safeArea = engine::Ref<SafeAreaBehaviour>(GetComponentInChildren<SafeAreaBehaviour>());
  if (!*safeArea) {
    engine::GameObject* go = engine::GameObject::Create("SafeArea", transform(), true);
    safeArea = engine::Ref<SafeAreaBehaviour>(go->AddComponent<SafeAreaBehaviour>());
  }
  // Has to follow the lookup above, since the fit returns at once without a safe area.
  FitSafeArea();

  auto& list = List();
  // A repeated wake must not list the canvas twice or change its place, because Pick depends on
  // the order of the list.
  if (std::find(list.begin(), list.end(), engine::Ref<CanvasBehaviour>(this)) == list.end())
    list.emplace_back(this);
}

void CanvasBehaviour::FindOrMakeCamera() {
  if (*camera) return;
  // A camera without a rig is reused by adding the rig to its object; a new camera object is made
  // only when there is no camera at all.
  if (auto* plain = GetComponentInChildren<engine::Camera>()) {
    camera = engine::Ref<CameraBehaviour>(plain->gameObject()->AddComponent<CameraBehaviour>());
    return;
  }
  engine::GameObject* go = engine::GameObject::Create("Camera", transform(), false);
  engine::Transform* t = go->transform();
  t->SetLocalPosition(glm::vec3(0.0f));
  t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  t->SetLocalScale(glm::vec3(1.0f));
  // Clearing depth alone keeps the picture that earlier cameras drew visible behind the UI.
  go->AddComponent<engine::Camera>()->clearFlags = engine::Camera::ClearFlags::Depth;
  camera = engine::Ref<CameraBehaviour>(go->AddComponent<CameraBehaviour>());
}

void CanvasBehaviour::FitSafeArea() {
  SafeAreaBehaviour* area = safeArea->get();
  engine::RectTransform* rect = area ? area->Transform() : nullptr;
  // Leaves the recorded values untouched, so LateUpdate keeps trying while they differ from the
  // current ones.
  if (!rect) return;
  engine::Canvas* c = canvas->get();
  if (c) c->UpdateLayout();
  const float W = static_cast<float>(engine::Screen::Width());
  const float H = static_cast<float>(engine::Screen::Height());
  const engine::Rect safe = engine::Screen::SafeArea();
  const float scale = c ? c->ScaleFactor() : 1.0f;
  *fitted_ = {W, H, safe.x, safe.y, safe.width, safe.height, scale};

  rect->SetLocalPosition(glm::vec3(0.0f));
  rect->SetLocalScale(glm::vec3(1.0f));
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  // Insets in screen pixels, then in canvas units.
  float left = safe.x, bottom = safe.y;
  // For a screen 2000 high with a safe area at y 40 and 1860 high, the bottom inset is 40 and the
  // top one 2000 - 1860 - 40 = 100.
  float right = W - safe.width - safe.x, top = H - safe.height - safe.y;
  if (W > H) {
    // Landscape: a phone may turn either way, so both sides keep clear of
    // the larger cut-out.
    left = right = std::max(left, right);
    // Insets of 20 below and 0 above both become 20, which keeps the content centred.
    bottom = top = std::max(bottom, top);
  }
  // The anchors span the whole parent, so the offsets are the insets themselves, with the upper
  // right pair negative to point inwards. At scale 2, insets of 40 below and 100 above give
  // offsets of 20 and -50.
  rect->SetOffsetMin(glm::vec2(left, bottom) / scale);
  rect->SetOffsetMax(glm::vec2(-right, -top) / scale);
}

void CanvasBehaviour::LateUpdate() {
  const engine::Rect safe = engine::Screen::SafeArea();
  engine::Canvas* c = canvas->get();
  const std::array<float, 7> now{static_cast<float>(engine::Screen::Width()),
                                 static_cast<float>(engine::Screen::Height()),
                                 safe.x,
                                 safe.y,
                                 safe.width,
                                 safe.height,
                                 c ? c->ScaleFactor() : 1.0f};
  // The values must stand in the same order as those FitSafeArea records, or every frame would
  // refit. Exact comparison works because both sides come from the same queries.
  if (now != *fitted_) FitSafeArea();
}

void CanvasBehaviour::OnDestroy() {
  std::erase(List(), engine::Ref<CanvasBehaviour>(this));
}

engine::GameObject* CanvasBehaviour::Pick(float x, float y) {
  const auto hits = engine::UiRaycastAll({x, y});
  // The order of the list decides between canvases and the order of the hits only within one: a
  // hit on the first listed canvas wins even if another canvas's hit comes earlier in the results.
  for (const auto& c : GetList()) {
    engine::Canvas* root = c->GraphicRaycaster();
    if (!root) continue;
    for (const auto& hit : hits)
      if (hit.canvas.get() == root) return hit.gameObject.get();
  }
  return nullptr;
}

engine::Canvas* CanvasBehaviour::Canvas() const { return canvas->get(); }
CameraBehaviour* CanvasBehaviour::Camera() const { return camera->get(); }
engine::Canvas* CanvasBehaviour::GraphicRaycaster() const { return raycaster->get(); }

float CanvasBehaviour::Width() {
  engine::RectTransform* t = Transform();
  return t ? t->sizeDelta.x : 0.0f;
}

float CanvasBehaviour::Height() {
  engine::RectTransform* t = Transform();
  return t ? t->sizeDelta.y : 0.0f;
}

}  // namespace tapsmith
