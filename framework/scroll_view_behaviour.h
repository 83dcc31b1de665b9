#pragma once
// A scroll list: rows are made from a row template under the scroll rect's
// content. Without a template of its own the first row found under the
// content at wake serves as the sample and stays hidden.
#include <string_view>

#include "engine/game_object.h"
#include "engine/ui.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

// Base of a scroll-list row.
class ScrollViewItem : public RectTransformBehaviour {
  ENGINE_COMPONENT(ScrollViewItem)
};

class ScrollViewBehaviour : public RectTransformBehaviour {
  ENGINE_COMPONENT(ScrollViewBehaviour)
 public:
  engine::Transient<engine::Ref<engine::ScrollRect>> scrollRect;
  engine::Transient<engine::Ref<engine::RectTransform>> content;
  engine::Ref<engine::GameObject> m_sample;  // the row template

  void Awake() override;

  // A new active row under the content; none without a template, and a
  // row without a ScrollViewItem comes back as none (it stays).
  ScrollViewItem* Create(const engine::GameObject* sample);
  // From the template at `path`; an empty path uses the sample row.
  ScrollViewItem* Create(std::string_view path);

  engine::ScrollRect* GetScrollRect() const { return scrollRect->get(); }
  engine::RectTransform* Content() const { return content->get(); }
  float Height();
};

}  // namespace tapsmith
