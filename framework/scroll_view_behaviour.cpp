/*
 * Finds the scroll rect and its content at wake, hides the row template, and makes rows under the
 * content on request. Both Create overloads end in the one taking an object, where a null template
 * gives no row.
 */
#include "framework/scroll_view_behaviour.h"

#include "engine/resources.h"
#include "framework/util.h"

namespace tapsmith {

void ScrollViewBehaviour::Awake() {
  AwakeRectTransform();
  scrollRect = engine::Ref<engine::ScrollRect>(GetComponentInChildren<engine::ScrollRect>());
  if (engine::ScrollRect* rect = scrollRect->get()) content = rect->content;
  engine::RectTransform* c = content->get();
  // An assigned template wins; the first child is only the fallback.
  if (!m_sample && c && c->ChildCount() > 0) m_sample = engine::Ref<engine::GameObject>(c->GetChild(0)->gameObject());
  CUtil::Deactivate(m_sample.get());
}

ScrollViewItem* ScrollViewBehaviour::Create(const engine::GameObject* sample) {
  if (!sample) return nullptr;
  engine::Transform* row = CUtil::Create(content->get(), sample);
  if (!row) return nullptr;
  // Awake deactivated the sample, so a row made from it is switched on here.
  CUtil::Activate(row->gameObject());
  return row->gameObject()->GetComponent<ScrollViewItem>();
}

ScrollViewItem* ScrollViewBehaviour::Create(std::string_view path) {
  if (path.empty()) return Create(m_sample.get());
  return Create(engine::Resources::Load<engine::GameObject>(path));
}

float ScrollViewBehaviour::Height() {
  engine::RectTransform* t = Transform();
  return t ? t->sizeDelta.y : 0.0f;
}

}  // namespace tapsmith
