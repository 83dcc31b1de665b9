/*
 * Writes the non-zero parts of one layout record onto an object's transform and, if it has one,
 * its UI rectangle. Waking takes both references, then Init lets DeviceManager's screen tests pick
 * a record and passes it on to be remembered and applied. That automatic step happens once, while
 * ChangePositionAndScale and Pos may be called repeatedly and move nothing until a transform has
 * been taken.
 */
#include "standard/extensions/resolution_resolver.h"

#include "engine/game_object.h"
#include "standard/extensions/rect_transform_extensions.h"
#include "standard/managers/device_manager.h"

namespace standard {

namespace {

// Each component of `wanted`, or of `current` where `wanted` has 0.
glm::vec2 KeepZeros(glm::vec2 wanted, glm::vec2 current) {
  // Wanted (0, 50) over current (120, 30) gives (120, 50), so a record cannot ask for a component
  // of exactly 0.
  return {wanted.x != 0 ? wanted.x : current.x, wanted.y != 0 ? wanted.y : current.y};
}

void SetPlanarPosition(engine::Transform& trans, engine::RectTransform* rectTrans, glm::vec2 pos) {
  if (rectTrans) {
    rectTrans->anchoredPosition = pos;
    return;
  }
  // The position is planar: an object without a rectangle goes to z 0.
  trans.SetLocalPosition({pos.x, pos.y, 0.0f});
}

}  // namespace

// The result points at one of the four arguments, so it is valid only as long as that record
// lives.
const ResolutionInfo* PickResolutionInfo(const ResolutionInfo& standard, const ResolutionInfo& galaxy,
                                         const ResolutionInfo& galaxyTab, const ResolutionInfo& ipad) {
  if (DeviceManager::StandardScreen()) return &standard;
  if (DeviceManager::GalaxyScreen()) return &galaxy;
  if (DeviceManager::GalaxyTabScreen()) return &galaxyTab;
  if (DeviceManager::IpadScreen()) return &ipad;
  return nullptr;
}

void ApplyResolutionInfo(engine::Transform& trans, engine::RectTransform* rectTrans, const ResolutionInfo& info) {
  // An all-zero position skips the whole step. Going through SetPlanarPosition would still flatten
  // an object without a rectangle to z 0.
  if (info.Pos != glm::vec2(0.0f)) {
    const glm::vec2 current = rectTrans ? rectTrans->anchoredPosition : glm::vec2(trans.LocalPosition());
    SetPlanarPosition(trans, rectTrans, KeepZeros(info.Pos, current));
  }
  if (info.Scale != 0) trans.SetLocalScale(glm::vec3(info.Scale));
  // Size and insets belong to a UI rectangle.
  if (!rectTrans) return;
  if (info.Size != glm::vec2(0.0f)) rectTrans->sizeDelta = KeepZeros(info.Size, rectTrans->sizeDelta);
  if (info.OffsetHorizontal.x != 0) RectTransformExtensions::Left(rectTrans, info.OffsetHorizontal.x);
  if (info.OffsetHorizontal.y != 0) RectTransformExtensions::Right(rectTrans, info.OffsetHorizontal.y);
  if (info.OffsetVertical.x != 0) RectTransformExtensions::Top(rectTrans, info.OffsetVertical.x);
  if (info.OffsetVertical.y != 0) RectTransformExtensions::Bottom(rectTrans, info.OffsetVertical.y);
}

void ResolutionResolver::Awake() {
  TakeLayout();
  Init();
}

void ResolutionResolver::TakeLayout() {
  trans = engine::Ref<engine::Transform>(transform());
  rectTrans = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
}

void ResolutionResolver::Init() {
  // If Init already ran before waking, the call from Awake ends here, so the record is not laid
  // over positions changed since.
  if (*initialized) return;
  initialized = true;
  // Called before the component woke: the layout is taken here, so that the
  // one application is not lost.
  if (!*trans) TakeLayout();
  if (const ResolutionInfo* info = PickResolutionInfo(standard, galaxy, galaxyTab, ipad))
    ChangePositionAndScale(*info);
}

// Ignores the initialized flag, so any record can be applied at any time. Parts that are 0 keep
// what earlier records set: scale 2 followed by a record with scale 0 stays 2.
void ResolutionResolver::ChangePositionAndScale(const ResolutionInfo& info) {
  curResolutionInfo = info;
  if (engine::Transform* t = trans->get()) ApplyResolutionInfo(*t, rectTrans->get(), info);
}

void ResolutionResolver::Pos(glm::vec2 pos) {
  if (engine::Transform* t = trans->get()) SetPlanarPosition(*t, rectTrans->get(), pos);
}

}  // namespace standard
