/*
 * Picks one of four authored layout sets and applies it to the element a single time. Awake and an
 * earlier call to Init share the same guarded path, so whichever comes first does the work; the
 * choosing and the writing are left to the shared resolution helpers.
 */
#include "standard/extensions/rect_transform_by_resolution.h"

#include "engine/game_object.h"
#include "standard/extensions/resolution_resolver.h"

namespace standard {

void RectTransformByResolution::Awake() {
  rectTrans = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
  Init();
}

void RectTransformByResolution::Init() {
  if (*initialized) return;
  // Set before the work, so an attempt that finds no set or no RectTransform still counts as the
  // one run.
  initialized = true;
  // Called before the component woke: the layout is taken here, so that the
  // one application is not lost.
  if (!*rectTrans) rectTrans = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
  const ResolutionInfo sets[] = {
      {posStandard, scaleStandard, sizeStandard, offsetHorizontalStandard, offsetVerticalStandard},
      {posGalaxy, scaleGalaxy, sizeGalaxy, offsetHorizontalGalaxy, offsetVerticalGalaxy},
      {posGalaxyTab, scaleGalaxyTab, sizeGalaxyTab, offsetHorizontalGalaxyTab, offsetVerticalGalaxyTab},
      {posIpad, scaleIpad, sizeIpad, offsetHorizontalIpad, offsetVerticalIpad},
  };
  // The argument order follows the array: standard, Galaxy, Galaxy Tab, iPad. A null pick leaves
  // the layout untouched.
  if (const ResolutionInfo* set = PickResolutionInfo(sets[0], sets[1], sets[2], sets[3]))
    ChangePositionAndScale(set->Pos, set->Scale, set->Size, set->OffsetHorizontal, set->OffsetVertical);
}

void RectTransformByResolution::ChangePositionAndScale(glm::vec2 pos, float scale, glm::vec2 size,
                                                       glm::vec2 offsetHorizontal, glm::vec2 offsetVertical) {
  engine::RectTransform* rt = rectTrans->get();
  if (!rt) return;
  ApplyResolutionInfo(*rt, rt, {pos, scale, size, offsetHorizontal, offsetVertical});
}

}  // namespace standard
