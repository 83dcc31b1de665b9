#pragma once
// The start-up logo overlay: stays `showTime` seconds of real time, then
// switches its object off and calls the DeactivateAction subscribers once.
// A second logo screen switches its own object off.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"

namespace standard {

class LogoScreen : public engine::Behaviour {
  ENGINE_COMPONENT(LogoScreen)
 public:
  float showTime = 2.0f;  // read when the countdown begins (before the first frame)

  static LogoScreen* Instance() { return instance_.get(); }
  // Whether the live logo's object is active in the hierarchy; false when
  // there is no live logo.
  static bool Active();
  // Subscribers called, in order, when the logo removes itself.
  std::vector<std::function<void()>> DeactivateAction;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine ShowRoutine();
  static inline engine::Ref<LogoScreen> instance_;
};

}  // namespace standard
