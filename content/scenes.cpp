#include "content/scenes.h"

#include "content/meta_rewards.h"
#include "content/meta_screens.h"
#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "framework/application_behaviour.h"
#include "stage/game.h"
#include "framework/message_queue.h"
#include "framework/phase.h"
#include "framework/play_behaviour.h"
#include "framework/play_hold_behaviour.h"
#include "framework/proc_behaviour.h"
#include "content/rival_setup.h"
#include "standard/managers/device_manager.h"
#include "standard/managers/io_game_manager.h"
#include "framework/sound.h"
#include "framework/time_service.h"
#include "meta/play_screens.h"

namespace content {

using engine::GameObject;

void RegisterScenes() {
  engine::SceneManager::SetBuildList({
      {"Startup", BuildStartupScene},
      {"MainUI", BuildMainUIScene},
      {"Main", BuildMainScene},
      {"Tutorial", BuildTutorialScene},
      {"Stage", BuildStageScene},
  });
}

namespace {

// A child of `parent` carrying one component.
template <class T>
T* Child(GameObject* parent, const char* name) {
  return GameObject::Create(name, parent->transform())->AddComponent<T>();
}

GameObject* BuildApplication() {
  // The root component comes first so that the services it binds see it
  // when they wake after it.
  GameObject* root = GameObject::Create("Application");
  root->AddComponent<tapsmith::ApplicationBehaviour>();
  Child<tapsmith::CGame>(root, "Game");
  Child<tapsmith::CMessageQueue>(root, "MessageQueue");
  GameObject* sound = GameObject::Create("Sound", root->transform());
  sound->AddComponent<engine::AudioSource>();
  sound->AddComponent<tapsmith::CSound>();
  Child<tapsmith::CPhase>(root, "Phase");
  Child<tapsmith::CTime>(root, "Time");
  Child<tapsmith::CEffect>(root, "Effect");
  Child<tapsmith::PlayBehaviour>(root, "Play");
  // The one hold of the play under a screen.
  Child<tapsmith::PlayHoldBehaviour>(root, "PlayHold");
  // The screens around the play, told what the play reports.
  Child<tapsmith::PlayScreens>(root, "PlayScreens");
  // The pointer pool: polls taps and drags for the touch receivers.
  Child<tapsmith::ProcBehaviour>(root, "Input");
  // The library's device facts and rival identities, authored with their lists.
  content::ConfigureDeviceManager(*Child<standard::DeviceManager>(root, "DeviceManager"));
  content::ConfigureIoGameManager(*Child<standard::IoGameManager>(root, "IoGameManager"));
  return root;
}

}  // namespace

void RegisterTemplates() {
  engine::Resources::RegisterTemplate("Application", BuildApplication);
  engine::Resources::RegisterTemplate("Scene", [] { return GameObject::Create("Scene"); });
  RegisterSceneChangerTemplate();
  RegisterMetaScreenTemplates();
  RegisterMetaRewardTemplates();
  RegisterTutorialViewTemplates();
}

}  // namespace content
