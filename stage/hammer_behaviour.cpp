#include "stage/hammer_behaviour.h"

#include "engine/game_object.h"
#include "framework/message_queue.h"
#include "framework/spawn.h"
#include "framework/util.h"
#include "stage/note_behaviour.h"

namespace tapsmith {

engine::Ref<HammerBehaviour> HammerBehaviour::This;

void HammerBehaviour::Awake() {
  if (!This) This = engine::Ref<HammerBehaviour>(this);
  TransformBehaviour::Awake();
  m_animator = engine::Ref<AnimatorBehaviour>(GetComponentInChildren<AnimatorBehaviour>());
}

void HammerBehaviour::OnDestroy() {
  if (This.get() == this) This = nullptr;
}

glm::vec3 HammerBehaviour::HitPoint() const {
  const engine::Transform* t = m_hitpoint ? m_hitpoint.get() : transform();
  return t->Position();
}

void HammerBehaviour::Enable(bool on) {
  if (Enabled() != on) SetEnabled(on);
}

void HammerBehaviour::Beat(bool force) {
  if (!force && !Enabled()) return;
  CUtil::Activate(gameObject());
  if (AnimatorBehaviour* animator = m_animator->get()) {
    animator->Play("Hammer_Idle", 1.0f);
    animator->Play("Hammer_Action", 1.0f);
  }
  NoteBehaviour* note = NoteBehaviour::Get();
  if (!note) return;
  engine::Callback judge = engine::Callback::Of(note, &NoteBehaviour::funcHammer);
  // Only the last swing within any 0.1 s is judged, 0.1 s after it. A
  // judgement whose 0.1 s has run out is the last swing's of its 0.1 s,
  // even when the queue's pass of this frame has not come yet (at 30 Hz a
  // frame is nearly half of it): it is judged now, before this swing
  // replaces the rest.
  CSchedule::RunDue(judge, nullptr, nullptr);
  CSchedule::Cancel(judge, nullptr, nullptr);
  CSchedule::Post(judge, nullptr, nullptr, NoteBehaviour::kJudgeDelay, 0);
}

void HammerBehaviour::Failed() {
  glm::vec3 hit = HitPoint();
  const NoteBehaviour* note = NoteBehaviour::Get();
  float y = (note ? note->transform()->Position().y : hit.y) + 0.5f;
  CSpawn::CreateAt(hit.x, y, hit.z, "Effects/MissEffect");
}

}  // namespace tapsmith
