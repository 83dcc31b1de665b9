/*
 * Plays keyframed states on a transform tree by writing curve values straight into transforms and
 * colours. A controller holds the states in a list, while the animator remembers only the name of
 * its current one and looks it up again when needed. Entering a state sets the clock and writes
 * the pose at once; later updates advance the clock, may hop along the chain of next states, and
 * write the pose for the new time. The clock is stored unwrapped, so looping and clamping happen
 * only when a pose is written.
 */
#include "engine/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/color_target.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/transform.h"

namespace engine {

// ---------------------------------------------------------------- AnimationClip

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
  // The end time must be read here, before the next line moves the curve away.
  length = std::max(length, curve.EndTime());
  bindings.push_back({std::move(path), property, std::move(curve)});
}

namespace {

ColorTarget* FindColorTarget(const GameObject* go) {
  for (const auto& c : go->Components())
    if (auto* t = dynamic_cast<ColorTarget*>(c.get())) return t;
  return nullptr;
}

glm::vec3 WithChannel(glm::vec3 value, int channel, float v) {
  value[channel] = v;
  return value;
}

// A channel index is the distance from its group's first enumerator (LocalScaleZ - LocalScaleX =
// 2), so each group in AnimatedProperty must stay adjacent and in order. The other channels are
// read back and written unchanged.
void Write(Transform* t, AnimatedProperty p, float v) {
  using P = AnimatedProperty;
  const auto channel = [p](P first) { return static_cast<int>(p) - static_cast<int>(first); };
  switch (p) {
    case P::LocalPositionX:
    case P::LocalPositionY:
    case P::LocalPositionZ:
      t->SetLocalPosition(WithChannel(t->LocalPosition(), channel(P::LocalPositionX), v));
      return;
    case P::LocalEulerZ:
      t->SetLocalEulerAngles(WithChannel(t->LocalEulerAngles(), 2, v));
      return;
    case P::LocalScaleX:
    case P::LocalScaleY:
    case P::LocalScaleZ:
      t->SetLocalScale(WithChannel(t->LocalScale(), channel(P::LocalScaleX), v));
      return;
    case P::ColorR:
    case P::ColorG:
    case P::ColorB:
    case P::ColorA: {
      ColorTarget* target = FindColorTarget(t->gameObject());
      if (!target) return;
      Color c = target->GetColor();
      float* channels[] = {&c.r, &c.g, &c.b, &c.a};
      *channels[channel(P::ColorR)] = v;
      target->SetColor(c);
      return;
    }
  }
}

}  // namespace

void AnimationClip::Sample(Transform* root, float time) const {
  if (!root) return;
  for (const Binding& b : bindings) {
    Transform* t = b.path.empty() ? root : root->Find(b.path);
    if (t) Write(t, b.property, b.curve.Evaluate(time));
  }
}

// ---------------------------------------------------------------- AnimatorController

void AnimatorController::AddState(std::string name, AnimationClip* clip, float speed, std::string next) {
  states_.push_back({std::move(name), Ref<AnimationClip>(clip), speed, std::move(next)});
}

// The first of several states with the same name wins. The pointer leads into states_, so it must
// not be kept across an AddState, which may reallocate the list.
const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
  for (const State& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

const std::string& AnimatorController::DefaultState() const {
  static const std::string kNone;
  if (!defaultState.empty()) return defaultState;
  return states_.empty() ? kNone : states_.front().name;
}

// ---------------------------------------------------------------- Animator

const AnimatorController::State* Animator::Current() const {
  return controller && !state_->empty() ? controller->FindState(*state_) : nullptr;
}

bool Animator::HasState(std::string_view stateName) const {
  return controller && controller->FindState(stateName) != nullptr;
}

bool Animator::IsInState(std::string_view stateName) const { return !state_->empty() && *state_ == stateName; }

void Animator::Play(std::string_view stateName, float normalizedTime) {
  const AnimatorController::State* s = controller ? controller->FindState(stateName) : nullptr;
  if (!s) {
    Log::Warning("Animator on " + (gameObject() ? gameObject()->Name() : std::string("?")) +
                 ": no state named " + std::string(stateName));
    return;
  }
  state_ = s->name;
  const float length = s->clip ? s->clip->length : 0.0f;
  time_ = static_cast<double>(normalizedTime) * length;
  Engine* e = Engine::CurrentOrNull();
  // Update leaves the clock alone while the frame count still equals this, so a state entered
  // earlier in the frame is not advanced past its starting time.
  enteredFrame_ = e ? e->time().frameCount : 0;
  Apply();
}

float Animator::GetCurrentNormalizedTime() const {
  const AnimatorController::State* s = Current();
  if (!s) return 0.0f;
  const float length = s->clip ? s->clip->length : 0.0f;
  // With no length to divide by, the state counts as finished as soon as its clock has passed
  // zero.
  if (length <= 0.0f) return *time_ > 0.0 ? 1.0f : 0.0f;
  return static_cast<float>(*time_ / length);
}

void Animator::Apply() const {
  const AnimatorController::State* s = Current();
  const AnimationClip* clip = s ? s->clip.get() : nullptr;
  if (!clip) return;
  double t = *time_;
  // A looping 2 s clip at 5 s samples 1 s. fmod keeps the sign, so -0.5 s first gives -0.5 and is
  // then lifted to 1.5.
  if (clip->loop && clip->length > 0.0f) {
    t = std::fmod(t, static_cast<double>(clip->length));
    if (t < 0) t += clip->length;
  } else {
    t = std::clamp(t, 0.0, static_cast<double>(clip->length));
  }
  clip->Sample(transform(), static_cast<float>(t));
}

void Animator::OnEnable() {
  if (state_->empty() && controller && !controller->DefaultState().empty()) Play(controller->DefaultState());
}

void Animator::Update() {
  const AnimatorController::State* s = Current();
  if (!s) return;
  if (Time::FrameCount() != *enteredFrame_) {
    const float dt = updateUnscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    time_ = *time_ + static_cast<double>(dt) * speed * s->speed;
    // A state with a next state hands over once its clip has run through,
    // carrying the time left over. Bounded, for chains of empty clips.
    for (int hops = 0; hops < 8 && s && !s->next.empty(); ++hops) {
      const double length = s->clip ? s->clip->length : 0.0;
      if (*time_ < length) break;
      const AnimatorController::State* next = controller->FindState(s->next);
      if (!next) break;
      // At 0.6 s in a 0.5 s clip, the next state starts at 0.1 s. The end pose is sampled directly
      // because Apply would wrap a looping clip at its full length back to its start.
      const double over = *time_ - length;
      // The outgoing clip ends on its last values, not the last frame's.
      if (s->clip) s->clip->Sample(transform(), static_cast<float>(length));
      state_ = next->name;
      time_ = over;
      s = next;
    }
  }
  Apply();
}

}  // namespace engine
