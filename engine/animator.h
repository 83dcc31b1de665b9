#pragma once
// Keyframe animation: clips of curves on the transforms and colours of an
// object tree, a controller of named states, and the animator component
// that plays them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/object.h"

namespace engine {

class Transform;

// What a curve drives on its target object. Colour goes to the object's
// ColorTarget component (see color_target.h).
enum class AnimatedProperty {
  LocalPositionX, LocalPositionY, LocalPositionZ,
  LocalEulerZ,  // degrees
  LocalScaleX, LocalScaleY, LocalScaleZ,
  ColorR, ColorG, ColorB, ColorA,
};

class AnimationClip : public Object {
 public:
  struct Binding {
    std::string path;  // below the animator's object, "a/b"; empty = the object itself
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    AnimationCurve curve;
  };
  float length = 0;  // seconds
  bool loop = false;
  std::vector<Binding> bindings;

  // Adds a curve; the clip's length grows to the curve's last key.
  void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
  // Writes every curve's value at `time` (seconds) to the tree under `root`.
  // Targets that are missing are skipped.
  void Sample(Transform* root, float time) const;
};

class AnimatorController : public Object {
 public:
  struct State {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1.0f;
    std::string next;  // entered when the clip has played once; empty = stay
  };
  std::string defaultState;  // empty: the first state added

  void AddState(std::string name, AnimationClip* clip, float speed = 1.0f, std::string next = {});
  const State* FindState(std::string_view name) const;
  const std::string& DefaultState() const;
  const std::vector<State>& States() const { return states_; }

 private:
  std::vector<State> states_;
};

// Plays the controller's states on its object's tree. It enters the default
// state when enabled with none yet, and applies the current clip every
// Update with scaled time (unscaled with updateUnscaled).
class Animator : public Behaviour {
  ENGINE_COMPONENT(Animator)
 public:
  Ref<AnimatorController> controller;
  float speed = 1.0f;
  bool updateUnscaled = false;

  // Enters a state at a normalized time (0 = its start) and applies it at
  // once; the clock moves on from the next Update after this one. An unknown
  // state logs a warning and changes nothing.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  void CrossFade(std::string_view stateName, float /*duration*/) { Play(stateName); }
  bool HasState(std::string_view stateName) const;
  bool IsInState(std::string_view stateName) const;
  const std::string& CurrentStateName() const { return *state_; }
  // Seconds in the state over the clip's length. It keeps growing: the
  // whole part is the number of times the clip has run through.
  float GetCurrentNormalizedTime() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  const AnimatorController::State* Current() const;
  void Apply() const;

  Transient<std::string> state_;
  Transient<double> time_;          // seconds in the current state
  Transient<uint64_t> enteredFrame_;  // frame of the last Play
};

}  // namespace engine
