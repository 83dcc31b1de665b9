/*
 * Covers a view's life from waking to release, and the static calls that create and find views.
 * The Create overloads pass a path down until a parent transform is known, and give none for an
 * empty path or a missing canvas. The yes-or-no queries share FindOpenView, which tests the views
 * directly under the UI canvas.
 */
#include "framework/interface_behaviour.h"

#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "framework/canvas_behaviour.h"
#include "framework/play_behaviour.h"
#include "framework/scroll_view_behaviour.h"
#include "framework/util.h"

namespace tapsmith {

void InterfaceBehaviour::Awake() {
  // Once the view is woken, a repeated call leaves its open times as they were.
  if (IsWoken()) return;
  AwakeFramework();
  rectTransform = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
  fOpenUnscaledTime = static_cast<float>(engine::Time::UnscaledNow());
  fOpenTime = static_cast<float>(engine::Time::Now());
}

ScrollViewBehaviour* InterfaceBehaviour::ScrollView() {
  if (!*scrollView) scrollView = engine::Ref<ScrollViewBehaviour>(GetComponentInChildren<ScrollViewBehaviour>());
  return scrollView->get();
}

void InterfaceBehaviour::Fore() { Transform()->SetAsLastSibling(); }

float InterfaceBehaviour::Since(bool unscaled) const {
  return unscaled ? static_cast<float>(engine::Time::UnscaledNow()) - fOpenUnscaledTime
                  : static_cast<float>(engine::Time::Now()) - fOpenTime;
}

bool InterfaceBehaviour::Release() {
  engine::Destroy(gameObject());
  return true;
}

CanvasBehaviour* CInterface::GetCanvas() {
  // The canvas is read from the play each time, so Create gives none until the loader has stored
  // it there.
  PlayBehaviour* play = PlayBehaviourBase::This.get();
  return play ? play->uiCanvas.get() : nullptr;
}

engine::Transform* CInterface::Create(std::string_view path) {
  if (path.empty()) return nullptr;
  return Create(path, GetCanvas());
}

engine::Transform* CInterface::Create(std::string_view path, CanvasBehaviour* canvas) {
  if (path.empty()) return nullptr;
  if (!canvas) canvas = GetCanvas();
  if (!canvas) return nullptr;
  return Create(path, static_cast<engine::Transform*>(canvas->Transform()));
}

engine::Transform* CInterface::Create(std::string_view path, engine::Transform* parent) {
  if (path.empty() || !parent) return nullptr;
  return CUtil::Create(parent, path);
}

bool CInterface::IsPlayHeld() {
  return FindOpenView([](const InterfaceBehaviour& v) { return v.HoldsPlay(); });
}

bool CInterface::IsViewOpen() {
  return FindOpenView([](const InterfaceBehaviour&) { return true; });
}

bool CInterface::IsPlayOver() {
  return FindOpenView([](const InterfaceBehaviour& v) { return v.EndsPlay(); });
}

// The test is a plain function pointer, so a lambda passed here cannot capture anything. Children
// are tried in sibling order, so a view just moved by Fore is tested last.
InterfaceBehaviour* CInterface::FindOpenView(bool (*match)(const InterfaceBehaviour&)) {
  // Views open as children of the UI canvas.
  CanvasBehaviour* canvas = GetCanvas();
  const engine::Transform* root = canvas ? canvas->Transform() : nullptr;
  // Without a canvas the count is 0, so the queries answer false.
  for (int i = 0, n = root ? root->ChildCount() : 0; i < n; ++i) {
    engine::GameObject* go = root->GetChild(i)->gameObject();
    // A released view stays a child until the end of the frame, so it has to be skipped
    // explicitly.
    if (!go->ActiveInHierarchy() || go->IsPendingDestroy()) continue;
    // Only the child's own object is looked at; a view nested deeper is not found.
    auto* view = go->GetComponent<InterfaceBehaviour>();
    if (view && match(*view)) return view;
  }
  return nullptr;
}

engine::RectTransform* CInterface::CreateAt(float x, float y, float z, std::string_view path) {
  if (path.empty()) return nullptr;
  engine::Transform* t = Create(path);
  if (!t) return nullptr;
  auto* rect = t->gameObject()->rectTransform();
  // A root with a plain transform cannot be placed on the canvas: the caller
  // gets none and the instance stays where its template put it.
  if (!rect) return nullptr;
  rect->SetPosition({x, y, z});
  return rect;
}

}  // namespace tapsmith
