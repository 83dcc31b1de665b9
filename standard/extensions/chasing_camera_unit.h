#pragma once
// A chase-camera rig: the root (this object) follows a target on chosen
// world axes; the pivot (the root's first child) sits `height` above it,
// turned by `angles`; the camera holder (the pivot's first child) sits
// `length` behind the pivot plus `offset`, with a decaying random shake.
// Height, length, angles and offset form named presets, applied at once or
// blended along a curve; the follow itself can glide in from the rig's
// current position. The placement runs after every update of the frame.
//
// A blend called without a curve uses `animCurve`; without an authored one
// either, it blends linearly.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/routine.h"
#include "engine/transform.h"

namespace standard {

enum class ChaseAxis : int { X = 1, Y = 2, Z = 4 };
constexpr ChaseAxis operator|(ChaseAxis a, ChaseAxis b) {
  return static_cast<ChaseAxis>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasAxis(ChaseAxis set, ChaseAxis axis) { return (static_cast<int>(set) & static_cast<int>(axis)) != 0; }

struct ChasingCameraUnitValueInfo {
  std::string Name;
  float Height = 2;
  float Length = 10;
  glm::vec3 Angles{15, -40, 0};
  glm::vec3 Offset{0, 0, 0};
};

class ChasingCameraUnit : public engine::Behaviour {
  ENGINE_COMPONENT(ChasingCameraUnit)
 public:
  using Curve = std::optional<engine::AnimationCurve>;

  // ---- authored (current values) ----
  float height = 2;
  float length = 10;
  glm::vec3 angles{15, -40, 0};
  glm::vec3 offset{0, 0, 0};
  float animTime = 1;
  engine::AnimationCurve animCurve;  // empty: none authored
  engine::Ref<engine::Transform> target;
  ChaseAxis chaseAxis = ChaseAxis::X | ChaseAxis::Y | ChaseAxis::Z;
  std::vector<ChasingCameraUnitValueInfo> valueInfos{ChasingCameraUnitValueInfo{"Start"}};

  // ---- set when it wakes ----
  engine::Ref<engine::Transform> trans, pivot, camTrans;
  std::map<std::string, uint16_t> valueInfoDictionary;

  glm::vec3 newPos{0.0f};
  glm::vec3 offsetFromTarget{0.0f};
  glm::vec3 shakeValue{0.0f};

  float Height() const { return height; }
  void SetHeight(float v) { height = v; }
  float Length() const { return length; }
  void SetLength(float v) { length = v; }
  glm::vec3 Angles() const { return angles; }
  void SetAngles(glm::vec3 v) { angles = v; }
  glm::vec3 Offset() const { return offset; }
  void SetOffset(glm::vec3 v) { offset = v; }
  engine::Transform* Target() const { return target.get(); }
  void SetTarget(engine::Transform* t) { target = engine::Ref<engine::Transform>(t); }
  ChaseAxis GetChaseAxis() const { return chaseAxis; }
  void SetChaseAxis(ChaseAxis a) { chaseAxis = a; }

  // Root at `pos`, no follow offset, preset 0 applied.
  void Init(glm::vec3 pos);
  // Moves the root to `position` on the followed axes only.
  void ChangePosition(glm::vec3 position);
  // Apply a preset at once (stopping a running preset blend). A bad index
  // or name changes nothing and is logged.
  void ChangeValue(uint16_t index);
  void ChangeValue(const ChasingCameraUnitValueInfo& valueInfo);
  void ChangeValue(const std::string& name);
  // The preset of that name; none (logged) when there is none.
  const ChasingCameraUnitValueInfo* GetValueInfo(const std::string& name) const;
  // Blend to a preset over `time` seconds of game time (0: animTime) along
  // `curve` (none: animCurve); a new blend starts from the values reached.
  void ChangeValueWithAnim(uint16_t index, float time = 0, Curve curve = std::nullopt);
  void ChangeValueWithAnim(const ChasingCameraUnitValueInfo& valueInfo, float time = 0, Curve curve = std::nullopt);
  void ChangeValueWithAnim(const std::string& name, float time = 0, Curve curve = std::nullopt);
  // Follow `newTarget`, gliding from the root's current position.
  void ChaseTargetWithAnim(engine::Transform* newTarget, float time = 0, Curve curve = std::nullopt);
  // Random displacement inside a ball whose radius falls from `radius` to 0
  // over `maxTime` seconds (real time when `useRealtime`).
  void StartShake(float maxTime, float radius, bool useRealtime = false);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  float Weight(const engine::AnimationCurve& curve, float t, float total) const;
  engine::AnimationCurve PickCurve(Curve curve) const;
  engine::Routine ChangeValueRoutine(ChasingCameraUnitValueInfo v, float time, engine::AnimationCurve curve);
  engine::Routine ChaseTargetRoutine(engine::Ref<engine::Transform> g, float time, engine::AnimationCurve curve);
  engine::Routine ShakeRoutine(float maxTime, float radius, bool useRealtime);

  engine::Transient<engine::Coroutine> changeValueRoutine_, chaseTargetRoutine_, shakeRoutine_;
};

}  // namespace standard
