/*
 * Drives a camera rig of three nested transforms: this object follows the target, its first child
 * is the pivot that holds height and angles, and the pivot's first child is the camera, set back
 * by length. The coroutines for value changes, chasing and shaking write only fields, and
 * LateUpdate turns those fields into transforms once a frame. Each of the three has its own slot,
 * so they can overlap, while a new start replaces a routine of the same kind.
 */
#include "standard/extensions/chasing_camera_unit.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "standard/extensions/behaviour_extensions.h"

namespace standard {

namespace {

void LogIndex(uint16_t index) {
  engine::Log::Info("ChasingCameraUnit: index was out of range. (" + std::to_string(index) + ")");
}

// Draws points in the cube around the sphere until one falls inside, which spreads them evenly
// through the volume. About 52 % of draws are accepted, so two are usually enough.
glm::vec3 RandomInsideUnitSphere() {
  for (;;) {
    glm::vec3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                engine::Random::Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace

void ChasingCameraUnit::Awake() {
  trans = engine::Ref<engine::Transform>(transform());
  pivot = engine::Ref<engine::Transform>(transform()->GetChild(0));
  camTrans = engine::Ref<engine::Transform>(pivot ? pivot->GetChild(0) : nullptr);
  // The names are indexed once, here, so entries added or moved later are not found under their
  // names. If a name occurs twice, the later entry wins.
  valueInfoDictionary.clear();
  for (size_t i = 0; i < valueInfos.size(); ++i)
    valueInfoDictionary[valueInfos[i].Name] = static_cast<uint16_t>(i);
  Init(transform()->Position());
}

void ChasingCameraUnit::Init(glm::vec3 pos) {
  transform()->SetPosition(pos);
  offsetFromTarget = glm::vec3(0.0f);
  ChangeValue(uint16_t{0});
}

// Axes outside chaseAxis keep their present value: chasing X and Z from (1, 5, 2) to (4, 9, 8)
// gives (4, 5, 8).
void ChasingCameraUnit::ChangePosition(glm::vec3 position) {
  newPos = transform()->Position();
  if (HasAxis(chaseAxis, ChaseAxis::X)) newPos.x = position.x;
  if (HasAxis(chaseAxis, ChaseAxis::Y)) newPos.y = position.y;
  if (HasAxis(chaseAxis, ChaseAxis::Z)) newPos.z = position.z;
  transform()->SetPosition(newPos);
}

void ChasingCameraUnit::ChangeValue(uint16_t index) {
  if (index < valueInfos.size())
    ChangeValue(valueInfos[index]);
  else
    LogIndex(index);
}

void ChasingCameraUnit::ChangeValue(const ChasingCameraUnitValueInfo& valueInfo) {
  ChasingCameraUnitValueInfo v = valueInfo;  // the argument may live in valueInfos
  // A value animation still running would overwrite these fields on its next frame.
  BehaviourExtensions::SafeStopCoroutine(this, *changeValueRoutine_);
  height = v.Height;
  length = v.Length;
  angles = v.Angles;
  offset = v.Offset;
}

void ChasingCameraUnit::ChangeValue(const std::string& name) {
  auto it = valueInfoDictionary.find(name);
  if (it == valueInfoDictionary.end()) {
    engine::Log::Info("ChasingCameraUnit: key was not found. (" + name + ")");
    return;
  }
  ChangeValue(it->second);
}

const ChasingCameraUnitValueInfo* ChasingCameraUnit::GetValueInfo(const std::string& name) const {
  auto it = valueInfoDictionary.find(name);
  // The index is checked again because valueInfos may have become shorter since the names were
  // indexed. The result points at the entry itself, not at a copy.
  if (it == valueInfoDictionary.end() || it->second >= valueInfos.size()) {
    engine::Log::Info("GetValueInfo: key was not found. (" + name + ")");
    return nullptr;
  }
  return &valueInfos[it->second];
}

void ChasingCameraUnit::ChangeValueWithAnim(uint16_t index, float time, Curve curve) {
  if (index >= valueInfos.size()) {
    LogIndex(index);
    return;
  }
  ChangeValueWithAnim(valueInfos[index], time, std::move(curve));
}

void ChasingCameraUnit::ChangeValueWithAnim(const ChasingCameraUnitValueInfo& valueInfo, float time, Curve curve) {
  BehaviourExtensions::SafeStartCoroutine(this, *changeValueRoutine_,
                                          ChangeValueRoutine(valueInfo, time, PickCurve(std::move(curve))));
}

void ChasingCameraUnit::ChangeValueWithAnim(const std::string& name, float time, Curve curve) {
  auto it = valueInfoDictionary.find(name);
  if (it == valueInfoDictionary.end()) {
    engine::Log::Info("ChasingCameraUnit: key was not found. (" + name + ")");
    return;
  }
  ChangeValueWithAnim(it->second, time, std::move(curve));
}

void ChasingCameraUnit::ChaseTargetWithAnim(engine::Transform* newTarget, float time, Curve curve) {
  BehaviourExtensions::SafeStartCoroutine(
      this, *chaseTargetRoutine_,
      ChaseTargetRoutine(engine::Ref<engine::Transform>(newTarget), time, PickCurve(std::move(curve))));
}

void ChasingCameraUnit::StartShake(float maxTime, float radius, bool useRealtime) {
  BehaviourExtensions::SafeStartCoroutine(this, *shakeRoutine_, ShakeRoutine(maxTime, radius, useRealtime));
}

engine::AnimationCurve ChasingCameraUnit::PickCurve(Curve curve) const {
  if (curve && !curve->Empty()) return *curve;
  return animCurve;  // may be empty: linear
}

// The clamp cuts off a curve that overshoots. Callers pass t from 0 up to but below total, so
// total is above 0 here.
float ChasingCameraUnit::Weight(const engine::AnimationCurve& curve, float t, float total) const {
  float x = t / total;
  return std::clamp(curve.Empty() ? x : curve.Evaluate(x), 0.0f, 1.0f);
}

// The settings and the curve are taken by value because the routine outlives the call that starts
// it. It blends from the values current at its first step, so replacing a half-finished change
// causes no jump. A time of 0 means animTime.
engine::Routine ChasingCameraUnit::ChangeValueRoutine(ChasingCameraUnitValueInfo v, float time,
                                                      engine::AnimationCurve curve) {
  const float startHeight = height, startLength = length;
  const glm::vec3 startOffset = offset, startAngles = angles;
  const float total = time != 0 ? time : animTime;
  float t = 0;
  while (t < total) {
    float w = Weight(curve, t, total);
    height = startHeight + (v.Height - startHeight) * w;
    length = startLength + (v.Length - startLength) * w;
    // Angles blend as plain numbers, not along the shortest turn: halfway from 350 to 10 is 180.
    angles = startAngles + (v.Angles - startAngles) * w;
    offset = startOffset + (v.Offset - startOffset) * w;
    co_await engine::WaitForNextFrame{};
    t += engine::Time::DeltaTime();
  }
  height = v.Height;
  length = v.Length;
  angles = v.Angles;
  offset = v.Offset;
}

engine::Routine ChasingCameraUnit::ChaseTargetRoutine(engine::Ref<engine::Transform> g, float time,
                                                      engine::AnimationCurve curve) {
  // The target is set before the blend, so LateUpdate follows it from the start and the offset
  // alone holds the rig back.
  target = g;
  const glm::vec3 start = transform()->Position();
  const float total = time != 0 ? time : animTime;
  float t = 0;
  while (t < total && g) {
    float w = Weight(curve, t, total);
    glm::vec3 goal = g->Position();
    // LateUpdate adds the target's position again, which cancels goal. With start 0, goal 10 and w
    // 0.25 the offset is 2.5 - 10 = -7.5, and the rig stands at 2.5. Any move the target makes
    // later in the frame is still followed.
    offsetFromTarget = (start + (goal - start) * w) - goal;
    co_await engine::WaitForNextFrame{};
    t += engine::Time::DeltaTime();
  }
  offsetFromTarget = glm::vec3(0.0f);
}

engine::Routine ChasingCameraUnit::ShakeRoutine(float maxTime, float radius, bool useRealtime) {
  float t = 0;
  while (t < maxTime) {
    // The radius shrinks linearly to nothing: radius 0.4 and maxTime 2 give 0.3 at t = 0.5.
    float r = radius * (1.0f - std::clamp(t / maxTime, 0.0f, 1.0f));
    shakeValue = RandomInsideUnitSphere() * r;
    co_await engine::WaitForNextFrame{};
    t += useRealtime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
  }
  // Without this the last random offset would stay on the camera.
  shakeValue = glm::vec3(0.0f);
}

void ChasingCameraUnit::LateUpdate() {
  if (pivot) {
    pivot->SetLocalPosition({0, height, 0});
    pivot->SetLocalEulerAngles(angles);
  }
  // The position is local to the pivot, so the camera orbits with the pivot's angles, and offset
  // and shake turn with it.
  if (camTrans) camTrans->SetLocalPosition(shakeValue + offset + glm::vec3(0, 0, -length));
  if (target) ChangePosition(target->Position() + offsetFromTarget);
}

}  // namespace standard
