/*
 * Small setters for a UI element's insets, position, size and anchors, on which the two larger
 * operations, full screen and anchor presets, are built. The inset setters return the element they
 * were given so that calls can be nested. The element is dereferenced unchecked throughout, so it
 * must not be null.
 */
#include "standard/extensions/rect_transform_extensions.h"

namespace standard {

engine::RectTransform* RectTransformExtensions::Left(engine::RectTransform* rt, float x) {
  rt->SetOffsetMin({x, rt->OffsetMin().y});
  return rt;
}
engine::RectTransform* RectTransformExtensions::Right(engine::RectTransform* rt, float x) {
  // Insets count inwards while the max offset counts towards the right, hence the sign: an inset
  // of 20 is stored as -20. Top does the same for y.
  rt->SetOffsetMax({-x, rt->OffsetMax().y});
  return rt;
}
engine::RectTransform* RectTransformExtensions::Top(engine::RectTransform* rt, float y) {
  rt->SetOffsetMax({rt->OffsetMax().x, -y});
  return rt;
}
engine::RectTransform* RectTransformExtensions::Bottom(engine::RectTransform* rt, float y) {
  rt->SetOffsetMin({rt->OffsetMin().x, y});
  return rt;
}

void RectTransformExtensions::SetAnchoredPositionX(engine::RectTransform* rt, float x) { rt->anchoredPosition.x = x; }
void RectTransformExtensions::SetAnchoredPositionY(engine::RectTransform* rt, float y) { rt->anchoredPosition.y = y; }

void RectTransformExtensions::SetPosZ(engine::RectTransform* rt, float z) {
  glm::vec3 p = rt->LocalPosition();
  rt->SetLocalPosition({p.x, p.y, z});
}

void RectTransformExtensions::SetWidth(engine::RectTransform* rt, float width) { rt->sizeDelta.x = width; }
void RectTransformExtensions::SetHeight(engine::RectTransform* rt, float height) { rt->sizeDelta.y = height; }

void RectTransformExtensions::SetFullScreen(engine::RectTransform* rt) {
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  // Nested calls run from the inside out: left, bottom, right, top. Zero insets with the anchors
  // at opposite corners make the element cover its parent.
  Top(Right(Bottom(Left(rt, 0), 0), 0), 0);
  rt->anchoredPosition = {0, 0};
  SetPosZ(rt, 0);
  rt->SetLocalScale({1, 1, 1});
  rt->SetLocalRotation(glm::quat(1, 0, 0, 0));
}

// isMin matters only for Stretch, where the two anchors differ; the other cases give both the same
// value.
float RectTransformExtensions::GetAnchorX(HorizontalAnchor anchor, bool isMin) {
  switch (anchor) {
    case HorizontalAnchor::Left: return 0;
    case HorizontalAnchor::Middle: return 0.5f;
    case HorizontalAnchor::Right: return 1;
    case HorizontalAnchor::Stretch: return isMin ? 0.0f : 1.0f;
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return 0;
}

float RectTransformExtensions::GetAnchorY(VerticalAnchor anchor, bool isMin) {
  switch (anchor) {
    case VerticalAnchor::Bottom: return 0;
    case VerticalAnchor::Middle: return 0.5f;
    case VerticalAnchor::Top: return 1;
    case VerticalAnchor::Stretch: return isMin ? 0.0f : 1.0f;
  }
  return 0;
}

void RectTransformExtensions::SetAnchor(engine::RectTransform* rt, HorizontalAnchor horizontalAnchor,
                                        VerticalAnchor verticalAnchor, bool withPivot) {
  rt->anchorMin = {GetAnchorX(horizontalAnchor, true), GetAnchorY(verticalAnchor, true)};
  rt->anchorMax = {GetAnchorX(horizontalAnchor, false), GetAnchorY(verticalAnchor, false)};
  // The pivot is the midpoint of the anchors: Left with Top gives (0, 1), and a stretched axis
  // gives (0 + 1) / 2 = 0.5.
  if (withPivot) rt->pivot = (rt->anchorMin + rt->anchorMax) * 0.5f;
  // Insets are zeroed only on a stretched axis; on a fixed axis the offsets are not written here.
  if (horizontalAnchor == HorizontalAnchor::Stretch) Right(Left(rt, 0), 0);
  if (verticalAnchor == VerticalAnchor::Stretch) Bottom(Top(rt, 0), 0);
}

}  // namespace standard
