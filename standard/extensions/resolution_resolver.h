#pragma once
// Per-device layout: one override record per screen class (standard,
// galaxy, galaxy tab, ipad), the record of the device's class applied once
// when the component wakes. A 0 in a record keeps that part of the layout.
#include <optional>

#include <glm/vec2.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace standard {

struct ResolutionInfo {
  glm::vec2 Pos{0.0f};               // anchored (or local x, y) position; 0 keeps a component
  float Scale = 0;                   // uniform local scale
  glm::vec2 Size{0.0f};              // size delta; 0 keeps a component
  glm::vec2 OffsetHorizontal{0.0f};  // insets from the parent's left and right edges
  glm::vec2 OffsetVertical{0.0f};    // insets from the parent's top and bottom edges
};

// The record of the first screen class DeviceManager reports, in the order
// standard, galaxy, galaxy tab, ipad; none before the screen is measured.
const ResolutionInfo* PickResolutionInfo(const ResolutionInfo& standard, const ResolutionInfo& galaxy,
                                         const ResolutionInfo& galaxyTab, const ResolutionInfo& ipad);

// Applies a record: position, scale, then (with a UI rectangle) size and
// insets. Without a rectangle the position is the local (x, y, 0).
void ApplyResolutionInfo(engine::Transform& trans, engine::RectTransform* rectTrans, const ResolutionInfo& info);

class ResolutionResolver : public engine::Behaviour {
  ENGINE_COMPONENT(ResolutionResolver)
 public:
  // ---- authored ----
  ResolutionInfo standard;
  ResolutionInfo galaxy;
  ResolutionInfo galaxyTab;
  ResolutionInfo ipad;

  // Applies the device's record; runs once.
  void Init();
  void ChangePositionAndScale(const ResolutionInfo& info);
  // The anchored position, or the local position (x, y, 0) without a
  // rectangle.
  void Pos(glm::vec2 pos);
  // The record applied, if any.
  const std::optional<ResolutionInfo>& CurResolutionInfo() const { return *curResolutionInfo; }

 protected:
  void Awake() override;

 private:
  void TakeLayout();

  engine::Transient<engine::Ref<engine::Transform>> trans;
  engine::Transient<engine::Ref<engine::RectTransform>> rectTrans;
  engine::Transient<bool> initialized;
  engine::Transient<std::optional<ResolutionInfo>> curResolutionInfo;
};

}  // namespace standard
