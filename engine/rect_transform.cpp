// RectTransform: a rectangle placed by anchors and pivot in its parent's.
#include "engine/engine.h"

namespace engine {

// A missing or non-rect parent reads as an empty rectangle, so the anchors add nothing and
// sizeDelta alone gives the size.
Rect RectTransform::ParentRect() const {
  const Transform* p = Parent();
  if (!p || !p->IsRect()) return {};
  return static_cast<const RectTransform*>(p)->GetRect();
}

// The origin is the pivot: in a parent 200 wide, anchors 0 to 1 with sizeDelta -20 give a width of
// 180, and pivot 0.5 puts x at -90.
Rect RectTransform::GetRect() const {
  Rect parent = ParentRect();
  glm::vec2 size = (anchorMax - anchorMin) * parent.Size() + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec3 RectTransform::LocalPosition() const {
  Rect parent = ParentRect();
  glm::vec2 aMin = parent.Min() + anchorMin * parent.Size();
  glm::vec2 aMax = parent.Min() + anchorMax * parent.Size();
  glm::vec2 reference = aMin + (aMax - aMin) * pivot;
  glm::vec2 p = reference + anchoredPosition;
  return {p.x, p.y, localZ};
}

// Only the difference goes into anchoredPosition, so anchors, pivot and size stay as they are.
void RectTransform::SetLocalPosition(glm::vec3 p) {
  glm::vec3 current = LocalPosition();
  anchoredPosition += glm::vec2(p.x - current.x, p.y - current.y);
  localZ = p.z;
}

glm::vec2 RectTransform::OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
glm::vec2 RectTransform::OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
// Keeps OffsetMax in place: size 100 at position 0 with pivot 0.5 spans -50 to 50; a new minimum
// of -30 gives size 80 at position 10, still ending at 50.
void RectTransform::SetOffsetMin(glm::vec2 v) {
  glm::vec2 offset = v - OffsetMin();
  sizeDelta -= offset;
  anchoredPosition += offset * (glm::vec2(1.0f) - pivot);
}
void RectTransform::SetOffsetMax(glm::vec2 v) {
  glm::vec2 offset = v - OffsetMax();
  sizeDelta += offset;
  anchoredPosition += offset * pivot;
}
// Solves GetRect's size formula for sizeDelta; an axis other than 0 counts as vertical.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect parent = ParentRect();
  int a = axis == 0 ? 0 : 1;
  sizeDelta[a] = size - parent.Size()[a] * (anchorMax[a] - anchorMin[a]);
}
void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
  Rect r = GetRect();
  glm::mat4 m = LocalToWorldMatrix();
  glm::vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(corners[i], 0.0f, 1.0f));
}

}  // namespace engine
