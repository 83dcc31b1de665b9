#pragma once
// Prepares a UI canvas: finds or makes the camera that draws it, puts the
// canvas in camera mode on the "UI" layer, and fits its "SafeArea" child to
// the screen's safe area. Every woken canvas is listed for the UI pick.
#include <array>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

class CameraBehaviour;
class SafeAreaBehaviour;

enum class eCanvasDepth { NOTHING = 0, BACKGROUND = 1, CONTENT_UI = 2, UI = 3, END = 4 };

class CanvasBehaviour : public RectTransformBehaviour {
  ENGINE_COMPONENT(CanvasBehaviour)
 public:
  engine::Transient<engine::Ref<engine::Canvas>> canvas;
  engine::Transient<engine::Ref<CameraBehaviour>> camera;
  // The engine picks UI graphics per root canvas: the raycaster of a canvas
  // is the root canvas that draws it (none without a canvas).
  engine::Transient<engine::Ref<engine::Canvas>> raycaster;
  engine::Transient<engine::Ref<SafeAreaBehaviour>> safeArea;
  eCanvasDepth nDepth = eCanvasDepth::NOTHING;  // camera depth step
  int nDepthOffset = 0;                         // added to nDepth

  void Awake() override;

  // Every woken canvas that still exists, in order of waking.
  static const std::vector<engine::Ref<CanvasBehaviour>>& GetList();
  // The first UI object under the screen point, asking the listed canvases
  // in order; none when no canvas has a graphic there.
  static engine::GameObject* Pick(float x, float y);

  // The size of the canvas rect, in canvas units.
  float Width();
  float Height();
  engine::Canvas* Canvas() const;
  CameraBehaviour* Camera() const;
  engine::Canvas* GraphicRaycaster() const;

 protected:
  // Refits the safe area when the screen's size, safe area or the canvas
  // scale changed (a window being resized, a phone turning).
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void FindOrMakeCamera();
  void FitSafeArea();
  // Screen size, safe area and canvas scale the safe area was fitted for.
  engine::Transient<std::array<float, 7>> fitted_;
};

}  // namespace tapsmith
