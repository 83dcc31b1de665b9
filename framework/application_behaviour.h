#pragma once
// The application root: binds the framework services among its children and
// is the framework's single static access point. (Skeleton: the start-up
// logic lives in application_behaviour.cpp.)
#include "engine/var.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

class CGame;
class CMessageQueue;
class CSound;
class CPhase;
class CTime;
class CAssets;
class ApplicationBehaviour;

class ApplicationBehaviourBase : public FrameworkBehaviour {
 public:
  static engine::Ref<ApplicationBehaviour> This;
  static bool IsStartup() { return static_cast<bool>(This); }

  engine::Ref<CGame> Game;
  engine::Ref<CMessageQueue> MessageQueue;
  engine::Ref<CSound> Sound;
  engine::Ref<CPhase> Phase;
  engine::Ref<CTime> Time;
};

class ApplicationBehaviour : public ApplicationBehaviourBase {
  ENGINE_COMPONENT(ApplicationBehaviour)
 public:
  engine::Ref<CAssets> Assets;
};

}  // namespace tapsmith
