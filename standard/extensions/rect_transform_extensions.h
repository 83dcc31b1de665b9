#pragma once
// Shortcuts on a UI element's rectangle layout: insets from the parent's
// edges (positive on all four sides, chainable), one component of the
// anchored position, local z or size, a full-screen stretch and anchor
// presets.
#include "engine/transform.h"

namespace standard {

enum class HorizontalAnchor { Left = 0, Middle = 1, Right = 2, Stretch = 3 };
enum class VerticalAnchor { Bottom = 0, Middle = 1, Top = 2, Stretch = 3 };

class RectTransformExtensions {
 public:
  static engine::RectTransform* Left(engine::RectTransform* rt, float x);
  static engine::RectTransform* Right(engine::RectTransform* rt, float x);
  static engine::RectTransform* Top(engine::RectTransform* rt, float y);
  static engine::RectTransform* Bottom(engine::RectTransform* rt, float y);
  static void SetAnchoredPositionX(engine::RectTransform* rt, float x);
  static void SetAnchoredPositionY(engine::RectTransform* rt, float y);
  static void SetPosZ(engine::RectTransform* rt, float z);
  static void SetWidth(engine::RectTransform* rt, float width);
  static void SetHeight(engine::RectTransform* rt, float height);
  // Anchors (0,0)-(1,1), no insets, anchored position (0,0), local z 0,
  // scale 1, no rotation; the pivot stays.
  static void SetFullScreen(engine::RectTransform* rt);
  // Anchor presets; a stretched axis loses its insets, the other keeps its
  // offsets. `withPivot` centres the pivot between the new anchors.
  static void SetAnchor(engine::RectTransform* rt, HorizontalAnchor horizontalAnchor, VerticalAnchor verticalAnchor,
                        bool withPivot = false);

 private:
  static float GetAnchorX(HorizontalAnchor anchor, bool isMin);
  static float GetAnchorY(VerticalAnchor anchor, bool isMin);
};

}  // namespace standard
