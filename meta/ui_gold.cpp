/*
 * Keeps a text label in step with the stored gold: the balance is read at start and again on each
 * Refresh, which reaches only the counter held in This.
 */
#include "meta/ui_gold.h"

#include "framework/util.h"
#include "meta/gold.h"

namespace tapsmith {

engine::Ref<uiGold> uiGold::This;

void uiGold::Awake() {
  This = engine::Ref<uiGold>(this);
  AwakeRectTransform();
  engine::Text* text = GetComponentInChildren<engine::Text>(true);
  m_text = engine::Ref<engine::Text>(text);
  m_textTransform = engine::Ref<engine::RectTransform>(text ? text->gameObject()->rectTransform() : nullptr);
}

void uiGold::Start() { Set(CCoin::GetGold()); }

void uiGold::OnDestroy() {
  // An older counter that goes away must not clear the reference to a newer one.
  if (This.get() == this) This = nullptr;
}

void uiGold::Refresh() {
  if (uiGold* counter = This.get()) counter->Set(CCoin::GetGold());
}

void uiGold::Set(int n) {
  if (engine::Text* text = m_text.get()) text->text = CUtil::InsertComma(n);
}

}  // namespace tapsmith
