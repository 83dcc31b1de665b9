/*
 * Builds the scene and drives it with one endless coroutine. BuildMotionDemo registers the burst
 * template, creates the camera rig, markers and coin, and hands rig and coin to a
 * MotionDemoDirector. Its Run starts the motions, waits, sets off the shake and burst, waits again
 * and flips direction. The motions themselves belong to the components on the rig and coin; Run
 * only starts them and keeps time by its waits.
 */
#include "runner/demo_motion.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "framework/camera_behaviour.h"
#include "framework/camera_size_behaviour.h"
#include "framework/destroy_behaviour.h"
#include "framework/scale_behaviour.h"
#include "framework/spawn.h"
#include "framework/translate_behaviour.h"
#include "framework/vibrate_behaviour.h"

namespace runner {
namespace {

constexpr const char* kBurstPath = "Effects/DemoBurst";

// One cycle every four seconds: the coin pops and slides, the camera glides
// after it and zooms in, then shakes as a burst goes off, and everything
// returns.
class MotionDemoDirector : public engine::Behaviour {
  ENGINE_COMPONENT(MotionDemoDirector)
 public:
  engine::Ref<tapsmith::CameraBehaviour> rig;
  engine::Ref<engine::GameObject> coin;

 protected:
  void Start() override { StartCoroutine(Run()); }

 private:
  engine::Routine Run() {
    bool out = true;
    for (;;) {
      // The objects can go away while the coroutine is suspended, so both references are tested
      // after each wait; losing either ends the loop for good.
      if (!rig || !coin) co_return;
      const glm::vec3 target = out ? glm::vec3(2.0f, 2.5f, 0.0f) : glm::vec3(-2.0f, -2.5f, 0.0f);
      coin->GetComponent<tapsmith::ScaleBehaviour>()->ON(glm::vec3(out ? 2.0f : 1.0f), 0.6f, -1, -1,
                                                          tapsmith::eMotionEnd::NOTHING);
      coin->GetComponent<tapsmith::TranslateBehaviour>()->ON(target, 1.0f, -1);
      // Half the coin's target keeps the rig between the coin and the origin: (2, 2.5) sends the
      // rig to (1, 1.25).
      rig->Translate()->ON(glm::vec3(target.x * 0.5f, target.y * 0.5f, 0.0f), 1.5f, -1);
      rig->Size()->ON(out ? 3.5f : 6.4f, 1.5f, -1, -1, tapsmith::eMotionEnd::NOTHING);
      // Slightly longer than the 1.5 given to the glide and zoom, so the shake follows them. With
      // the 2.4 below, a pass takes about 4 seconds; out and back are two passes, each with its
      // own burst.
      co_await engine::WaitForSeconds{1.6f};
      if (!rig || !coin) co_return;
      rig->Vibrate()->ON(0.25f);
      tapsmith::CSpawn::CreateAt(target.x, target.y, -0.5f, kBurstPath);
      co_await engine::WaitForSeconds{2.4f};
      out = !out;
    }
  }
};

engine::GameObject* BuildBurst() {
  engine::GameObject* go = engine::GameObject::Create("DemoBurst");
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->duration = 0.9f;
  ps->bursts = {{0.0f, 40}};
  // No particle outlives the 0.9 duration, so destroying the object then cuts none short.
  ps->startLifetime = {0.4f, 0.8f};
  ps->startSpeed = {2.0f, 5.0f};
  ps->startSize = {0.1f, 0.25f};
  ps->startColor = engine::Color::RGB(0xFFD24A);
  ps->startColorAlt = engine::Color::RGB(0xFF7A2E);
  ps->gravity = 6.0f;
  go->AddComponent<tapsmith::DestroyBehaviour>();  // lives for the burst's duration
  return go;
}

}  // namespace

void BuildMotionDemo() {
  // Lets the scene be built again without registering the path twice.
  if (!engine::Resources::Exists(kBurstPath)) engine::Resources::RegisterTemplate(kBurstPath, BuildBurst);

  engine::GameObject* rigObject = engine::GameObject::Create("CameraRig");
  engine::GameObject* camObject = engine::GameObject::Create("Main Camera", rigObject->transform());
  camObject->tag = "MainCamera";
  // The offset is local to the rig, so moving the rig at z 0 keeps the camera 10 units back.
  camObject->transform()->SetLocalPosition(glm::vec3(0, 0, -10));
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->orthographicSize = 6.4f;
  cam->backgroundColor = engine::Color::RGB(0x1E2A3A);
  auto* rig = rigObject->AddComponent<tapsmith::CameraBehaviour>();

  // A grid of markers so that the glide and the zoom read on screen.
  for (int x = -3; x <= 3; ++x) {
    for (int y = -6; y <= 6; y += 2) {
      engine::GameObject* dot = engine::GameObject::Create("Marker");
      dot->transform()->SetPosition(glm::vec3(x * 1.2f, y * 1.0f, 1.0f));
      auto* sr = dot->AddComponent<engine::SpriteRenderer>();
      sr->size = glm::vec2(0.12f, 0.12f);
      sr->color = engine::Color::RGB(0x4A6A8A);
    }
  }

  engine::GameObject* coin = engine::GameObject::Create("Coin");
  coin->transform()->SetPosition(glm::vec3(-2.0f, -2.5f, 0.0f));
  auto* sr = coin->AddComponent<engine::SpriteRenderer>();
  sr->size = glm::vec2(0.8f, 0.8f);
  sr->color = engine::Color::RGB(0xF2C230);
  sr->sortingOrder = 1;
  // Run calls both components without a null check, so the coin must carry them.
  coin->AddComponent<tapsmith::ScaleBehaviour>();
  coin->AddComponent<tapsmith::TranslateBehaviour>();

  auto* director = engine::GameObject::Create("MotionDemo")->AddComponent<MotionDemoDirector>();
  director->rig = engine::Ref<tapsmith::CameraBehaviour>(rig);
  director->coin = engine::Ref<engine::GameObject>(coin);
}

}  // namespace runner
