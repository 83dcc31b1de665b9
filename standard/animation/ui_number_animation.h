#pragma once
// Shows an integer in the text label on its object, with an optional prefix
// and postfix, and counts it to a new value over `animTime`. The label is
// only rewritten while the object is active in the hierarchy.
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui.h"

namespace standard {

class UINumberAnimation : public engine::Behaviour {
  ENGINE_COMPONENT(UINumberAnimation)
 public:
  // ---- authored ----
  bool useRealTime = true;  // count steps in real time (the delay is always game time)
  float animTime = 0.2f;    // seconds of a count
  float delayTime = 0;      // seconds before counting; 0: none

  // Stops any count, stores the value and its affixes and shows them.
  void Init(int number, std::string prefix = {}, std::string postfix = {});
  // Counts from the value shown to `toNumber`, replacing a running count.
  void StartAnimation(int toNumber);
  void SetBestFit(bool value);
  // The value last shown (or set).
  int Number() const { return number; }

 protected:
  void Awake() override;

 private:
  engine::Routine CountRoutine(int toNumber);
  void UpdateText();

  engine::Transient<engine::Ref<engine::Text>> text;
  engine::Transient<std::string> stringBuilder;
  std::string prefix;
  std::string postfix;
  int number = 0;
  engine::Transient<engine::Coroutine> animateRoutine;
};

}  // namespace standard
