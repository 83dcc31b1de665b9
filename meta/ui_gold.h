#pragma once
// The gold counter: shows the stored balance with thousands separators. The
// counter that woke last is the one kept up to date.
#include "engine/ui.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

class uiGold : public RectTransformBehaviour {
  ENGINE_COMPONENT(uiGold)
 public:
  static engine::Ref<uiGold> This;

  engine::Ref<engine::Text> m_text;
  engine::Ref<engine::RectTransform> m_textTransform;

  // The live counter shows the stored balance; nothing without one.
  static void Refresh();
  void Set(int n);
  engine::RectTransform* GetTextTransform() { return m_textTransform.get(); }

  void Awake() override;

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace tapsmith
