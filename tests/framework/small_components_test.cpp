// Small lifecycle and effect components: animation states, timed ends, the
// one-shot activation change, spawning, the gradient and the safe-area
// fillers.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "framework/animator_behaviour.h"
#include "framework/destroy_behaviour.h"
#include "framework/enable_behaviour.h"
#include "framework/gradient_background.h"
#include "framework/outarea_behaviour.h"
#include "framework/spawn.h"
#include "motion_fixture.h"

using namespace tapsmith;
using motion_test::EngineTest;

namespace {

// Exercises small components that act on their own object at a set moment: on waking, on a given
// frame, or when a delay or animation runs out. Most tests build the object inactive, fill in the
// public fields, then activate it, since waking reads those fields and may act on them at once.
// Engine Refs then tell a destroyed object or component from one merely switched off. Frame counts
// are chosen around the 60 Hz clock to pin the frame on which something happens.
class SmallComponentsTest : public EngineTest {};

TEST_F(SmallComponentsTest, AnimatorIgnoresRepeatsAndReportsItsEnd) {
  // The states below receive raw pointers, so these shared pointers must outlive every frame
  // stepped in the test.
  auto idle = std::make_shared<engine::AnimationClip>();
  idle->length = 1.0f;
  idle->loop = true;
  auto action = std::make_shared<engine::AnimationClip>();
  action->length = 0.5f;
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Hammer_Idle", idle.get());
  controller->AddState("Hammer_Action", action.get(), 1.0f, "Hammer_Idle");

  auto* root = engine::GameObject::Create("hammer");
  // The Animator sits on a child while AnimatorBehaviour sits on the root, so the behaviour has to
  // look below its own object to find it.
  auto* model = engine::GameObject::Create("model", root->transform());
  model->AddComponent<engine::Animator>()->controller = engine::Ref<engine::AnimatorController>(controller.get());
  auto* anim = root->AddComponent<AnimatorBehaviour>();
  anim->DefaultAnimationName = "Hammer_Idle";
  Frames(1);
  EXPECT_TRUE(anim->IsName("Hammer_Idle"));  // the default state first
  EXPECT_FALSE(anim->IsName(""));

  anim->Play("Hammer_Action", 1.0f);
  EXPECT_TRUE(anim->IsName("Hammer_Action"));
  EXPECT_FALSE(anim->IsEnd());
  // 12 frames are 0.2 s of a 0.5 s clip, a normalized time of about 0.4.
  Frames(12);
  const float progressed = anim->GetNormalizeTime();
  EXPECT_GT(progressed, 0.3f);
  anim->Play("Hammer_Action", 1.0f);  // a repeat of the current state is ignored
  anim->Play("", 1.0f);               // and so is an empty name
  // Exact equality is the proof that neither call restarted the clip; a restart would put the time
  // back to 0.
  EXPECT_EQ(anim->GetNormalizeTime(), progressed);
  // Brings the total to 32 frames, about 0.53 s, just past the clip's 0.5 s.
  Frames(20);
  EXPECT_TRUE(anim->IsEnd());  // ran through, then the idle state took over
  EXPECT_TRUE(anim->IsName("Hammer_Idle"));
}

// Times sit between two frames to avoid rounding: 0.49 s has not passed after 29 frames (0.483 s)
// but has after 30, and 0.24 s lies between frames 14 and 15. With no delay the particle duration
// decides, and with neither the first frame ends it.
TEST_F(SmallComponentsTest, TimedEndsByDelayOrParticleDuration) {
  struct Case {
    const char* name;
    float delay;
    float particleDuration;  // < 0: no particle system
    bool destroy;            // DestroyBehaviour, else InactiveBehaviour
    int framesAlive;         // frames after which the object still stands
  } cases[] = {
      {"destroy after delay", 0.49f, -1, true, 29},
      {"destroy after particles", 0.0f, 0.24f, true, 14},
      {"destroy at once", 0.0f, -1, true, 0},
      {"deactivate after delay", 0.49f, -1, false, 29},
      {"deactivate after particles", 0.0f, 0.24f, false, 14},
  };
  for (const Case& c : cases) {
    auto* go = engine::GameObject::Create(c.name);
    go->SetActive(false);  // authored values are in place before it wakes
    auto* burst = engine::GameObject::Create("burst", go->transform());
    // The particle system is on a child, so its duration counts only if the component searches the
    // object's children.
    if (c.particleDuration >= 0) burst->AddComponent<engine::ParticleSystem>()->duration = c.particleDuration;
    if (c.destroy)
      go->AddComponent<DestroyBehaviour>()->delay = c.delay;
    else
      go->AddComponent<InactiveBehaviour>()->delay = c.delay;
    engine::Ref<engine::GameObject> ref(go);
    go->SetActive(true);
    Frames(c.framesAlive);
    // The Ref is tested first because a destroyed object can't be asked whether it is active.
    EXPECT_TRUE(ref && ref->ActiveSelf()) << c.name;
    Frames(1);
    EXPECT_EQ(static_cast<bool>(ref), !c.destroy) << c.name;
    if (!ref) continue;
    EXPECT_FALSE(ref->ActiveSelf()) << c.name;
    // Switched on again, it goes off again on the next frame.
    ref->SetActive(true);
    Frames(1);
    EXPECT_FALSE(ref->ActiveSelf()) << c.name;
  }
}

// Counts its own updates. Added ahead of EnableBehaviour, it updates first, so its count tells
// whether the object was switched off before that frame's updates or during them.
class UpdateProbe : public engine::Behaviour {
  ENGINE_COMPONENT(UpdateProbe)
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

// OnStart picks the step of the component's life at which the object gets the state in the Enabled
// field. START acts before the first update, so the probe counts 0; UPDATE acts after the probe
// has run, so it counts 1. Once the state is applied by one of these steps the component removes
// itself.
TEST_F(SmallComponentsTest, EnableBehaviourTimingTable) {
  struct Case {
    eEnableTiming timing;
    bool activeAfterWake;   // right after the object woke
    bool activeAfterFrame;  // after the first frame
    int probeUpdates;       // updates of a component before it in that frame
    bool componentKept;
  } cases[] = {
      {eEnableTiming::NOTHING, false, false, 0, false},  // as AWAKE
      {eEnableTiming::AWAKE, false, false, 0, false},
      {eEnableTiming::ENABLE, true, true, 1, true},      // no step applies it
      {eEnableTiming::START, true, false, 0, false},
      {eEnableTiming::UPDATE, true, false, 1, false},
      {eEnableTiming::END, true, true, 1, true},         // marks it applied
  };
  for (const Case& c : cases) {
    const int id = static_cast<int>(c.timing);
    auto* go = engine::GameObject::Create("target");
    go->SetActive(false);
    auto* probe = go->AddComponent<UpdateProbe>();
    auto* e = go->AddComponent<EnableBehaviour>();
    e->OnStart = c.timing;
    // This is a field of EnableBehaviour, the state to give the object, and not the component's
    // own on/off switch.
    e->Enabled = false;
    engine::Ref<EnableBehaviour> ref(e);
    go->SetActive(true);
    EXPECT_EQ(go->ActiveSelf(), c.activeAfterWake) << id;
    Frames(1);
    EXPECT_EQ(go->ActiveSelf(), c.activeAfterFrame) << id;
    // Read before the second frame, since in the rows that stay active the probe would go on
    // counting.
    EXPECT_EQ(probe->updates, c.probeUpdates) << id;
    Frames(1);
    EXPECT_EQ(static_cast<bool>(ref), c.componentKept) << id;
    // Its per-frame step ran in the first frame only.
    if (ref) {
      // The cast is needed because the field named Enabled hides the base class method of that
      // name.
      EXPECT_FALSE(static_cast<engine::Behaviour*>(ref.get())->Enabled()) << id;
    }
  }
}

TEST_F(SmallComponentsTest, SpawnCreatesEffectsByPathAtWorldPoints) {
  int builds = 0;
  // The builder captures the counter by reference; the count of 0 after the empty path shows that
  // no template was built for it.
  engine::Resources::RegisterTemplate("Effects/HitEffect", [&builds] {
    ++builds;
    return engine::GameObject::Create("HitEffect");
  });
  EXPECT_EQ(CSpawn::CreateAt(1, 2, 3, ""), nullptr);
  EXPECT_EQ(builds, 0);
  EXPECT_EQ(CSpawn::CreateAt(1, 2, 3, "Effects/Missing"), nullptr);
  engine::Transform* hit = CSpawn::CreateAt(1, 2, 3, "Effects/HitEffect");
  // Stops the test on null, as the next lines dereference the result.
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(hit->gameObject()->Name(), "HitEffect(Clone)");
}

// Without a reference camera the component logs and builds nothing; with one it adds its own
// camera and a coloured plane. Both happen while SetActive runs, so the log capture has to begin
// before it.
TEST_F(SmallComponentsTest, GradientBackgroundBuildsBehindItsCamera) {
  const engine::LogLevel before = engine::Log::Threshold();
  // Lets the message through whatever threshold was set; the old one is put back below because the
  // setting is shared.
  engine::Log::SetThreshold(engine::LogLevel::Debug);
  {
    auto* go = engine::GameObject::Create("gradient");
    go->SetActive(false);
    go->AddComponent<GradientBackground>();
    testing::internal::CaptureStderr();
    go->SetActive(true);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Must need reference background camera."), std::string::npos);
    EXPECT_EQ(go->transform()->ChildCount(), 0);
  }
  engine::Log::SetThreshold(before);

  auto* background = engine::GameObject::Create("main")->AddComponent<engine::Camera>();
  background->depth = 0;
  auto* go = engine::GameObject::Create("gradient");
  go->SetActive(false);
  auto* g = go->AddComponent<GradientBackground>();
  g->backgroundCam = engine::Ref<engine::Camera>(background);
  g->gradientLayerMask = (1u << 8) | (1u << 9);
  go->SetActive(true);
  // The reference camera now clears depth only and so keeps the colours already drawn. The
  // gradient camera has depth -1 against 0 and draws first, which leaves its picture behind the
  // scene.
  EXPECT_EQ(background->clearFlags, engine::Camera::ClearFlags::Depth);
  EXPECT_EQ(background->cullingMask & g->gradientLayerMask, 0u);
  ASSERT_TRUE(g->m_gradientCamera && g->m_gradientPlane && g->m_mesh);
  EXPECT_EQ(g->m_gradientCamera->depth, -1.0f);
  EXPECT_EQ(g->m_gradientCamera->cullingMask, g->gradientLayerMask);
  // The mask holds bits 8 and 9, and the plane goes on the higher one.
  EXPECT_EQ(g->m_gradientPlane->layer, 9);
  const engine::Color red{1, 0, 0, 1}, black = engine::Color::Black();
  g->SetColor(red, black);
  // One colour per vertex: the first two take the first argument, the last two the second.
  const std::vector<engine::Color> expected{red, red, black, black};
  EXPECT_EQ(g->m_mesh->mesh.colors, expected);
}

// In portrait each bar gets its own inset: the safe area starts at 60 and ends at 60 + 1180 =
// 1240, leaving 40 of 1280. In landscape both get the larger inset per axis: 80 against 1280 -
// 1180 = 100 gives 100, and 0 against 20 gives 20.
TEST_F(SmallComponentsTest, OutareaSizesTheInsets) {
  struct Case {
    int width, height;
    engine::Rect safe;
    glm::vec2 navigation, status;
  } cases[] = {
      {720, 1280, {0, 60, 720, 1180}, {0, 40}, {0, 60}},      // portrait
      {1280, 720, {80, 0, 1100, 700}, {100, 20}, {100, 20}},  // landscape: the larger insets
  };
  for (const Case& c : cases) {
    // The screen state is shared and read on waking, so it must be set before the object is
    // activated.
    engine::Screen::State().width = c.width;
    engine::Screen::State().height = c.height;
    engine::Screen::State().safeArea = c.safe;
    auto* go = engine::GameObject::CreateUI("outarea");
    go->SetActive(false);
    auto* navigation = engine::GameObject::CreateUI("navigation")->rectTransform();
    auto* status = engine::GameObject::CreateUI("status")->rectTransform();
    auto* o = go->AddComponent<OutareaBehaviour>();
    o->m_navigation = engine::Ref<engine::RectTransform>(navigation);
    o->m_status = engine::Ref<engine::RectTransform>(status);
    go->SetActive(true);
    EXPECT_EQ(navigation->sizeDelta, c.navigation) << c.width;
    EXPECT_EQ(status->sizeDelta, c.status) << c.width;
  }
}

}  // namespace
