// Animator states, normalized time and curves applied to a tree.
#include "engine/animator.h"

#include <gtest/gtest.h>

#include "engine/color_target.h"
#include "engine/engine.h"
#include "engine/log.h"

using namespace engine;

namespace {

class Tint : public Behaviour, public ColorTarget {
  ENGINE_COMPONENT(Tint)
 public:
  Color color = Color::White();
  Color GetColor() override { return color; }
  void SetColor(Color c) override { color = c; }
};

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineConfig c;
    c.memoryPrefs = true;
    engine_ = std::make_unique<Engine>(c);
    // Idle: a half-second looping spin. Pop: a one-second grow that hands
    // over to Idle. Fade: the child's alpha and height over one second.
    Resources::RegisterAsset("Anim/spin", [] {
      auto clip = std::make_shared<AnimationClip>();
      clip->loop = true;
      clip->SetCurve("", AnimatedProperty::LocalEulerZ, AnimationCurve::Linear(0, 0, 0.5f, 180));
      return clip;
    });
    Resources::RegisterAsset("Anim/grow", [] {
      auto clip = std::make_shared<AnimationClip>();
      clip->SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 1, 1, 2));
      clip->SetCurve("", AnimatedProperty::LocalScaleY, AnimationCurve::Linear(0, 1, 1, 3));
      return clip;
    });
    Resources::RegisterAsset("Anim/fade", [] {
      auto clip = std::make_shared<AnimationClip>();
      clip->SetCurve("Hand", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 1, 1, 0));
      clip->SetCurve("Hand", AnimatedProperty::ColorR, AnimationCurve::Linear(0, 1, 1, 0.5f));
      clip->SetCurve("Hand", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 10));
      clip->SetCurve("Missing/Child", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 1, 1));
      return clip;
    });
    Resources::RegisterAsset("Anim/controller", [] {
      auto c = std::make_shared<AnimatorController>();
      c->AddState("Idle", Resources::Load<AnimationClip>("Anim/spin"));
      c->AddState("Pop", Resources::Load<AnimationClip>("Anim/grow"), 1.0f, "Idle");
      c->AddState("Fade", Resources::Load<AnimationClip>("Anim/fade"), 2.0f);
      return c;
    });
    root_ = GameObject::Create("Nail");
    hand_ = GameObject::Create("Hand", root_->transform());
    hand_->transform()->SetLocalPosition({5, 0, 1});
    tint_ = hand_->AddComponent<Tint>();
    root_->SetActive(false);
    animator_ = root_->AddComponent<Animator>();
    animator_->controller = Resources::Load<AnimatorController>("Anim/controller");
    root_->SetActive(true);
  }
  void Steps(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine_->Step(dt);
  }
  std::unique_ptr<Engine> engine_;
  GameObject* root_ = nullptr;
  GameObject* hand_ = nullptr;
  Tint* tint_ = nullptr;
  Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, StatesAndNormalizedTime) {
  EXPECT_TRUE(animator_->IsInState("Idle"));  // the default: the first state
  EXPECT_TRUE(animator_->HasState("Fade"));
  EXPECT_FALSE(animator_->HasState("Jump"));
  Steps(6);
  // A loop's normalized time keeps growing; the clip itself wraps.
  EXPECT_NEAR(animator_->GetCurrentNormalizedTime(), 1.2f, 1e-4f);
  EXPECT_NEAR(root_->transform()->LocalEulerAngles().z, 36.0f, 1e-2f);

  animator_->Play("Pop");
  EXPECT_TRUE(animator_->IsInState("Pop"));
  EXPECT_EQ(animator_->CurrentStateName(), "Pop");
  EXPECT_NEAR(animator_->GetCurrentNormalizedTime(), 0.0f, 1e-6f);
  Steps(5);
  EXPECT_NEAR(animator_->GetCurrentNormalizedTime(), 0.5f, 1e-4f);
  EXPECT_NEAR(root_->transform()->LocalScale().x, 1.5f, 1e-4f);
  EXPECT_NEAR(root_->transform()->LocalScale().y, 2.0f, 1e-4f);
  // Past its end Pop hands over to Idle, carrying the time left over.
  Steps(7);
  EXPECT_TRUE(animator_->IsInState("Idle"));
  EXPECT_NEAR(animator_->GetCurrentNormalizedTime(), 0.4f, 1e-3f);
  EXPECT_NEAR(root_->transform()->LocalScale().x, 2.0f, 1e-4f);  // Pop's last value stays

  // The animator's speed and the state's speed multiply.
  animator_->speed = 0.5f;
  animator_->Play("Fade", 0.25f);
  EXPECT_NEAR(tint_->color.a, 0.75f, 1e-5f);  // applied at once
  Steps(1);
  EXPECT_NEAR(animator_->GetCurrentNormalizedTime(), 0.35f, 1e-4f);
  // Not looping: normalized time runs on past 1 and the clip holds its end.
  Steps(10);
  EXPECT_TRUE(animator_->IsInState("Fade"));
  EXPECT_NEAR(animator_->GetCurrentNormalizedTime(), 1.35f, 1e-3f);
  EXPECT_NEAR(tint_->color.a, 0.0f, 1e-5f);

  // An unknown state changes nothing.
  Log::SetThreshold(LogLevel::Off);
  animator_->Play("Jump");
  Log::SetThreshold(LogLevel::Info);
  EXPECT_TRUE(animator_->IsInState("Fade"));
}

TEST_F(AnimatorTest, CurvesDrivePositionScaleAndColour) {
  animator_->Play("Fade");
  Steps(2);  // state speed 2: 0.4 s into the clip
  const glm::vec3 p = hand_->transform()->LocalPosition();
  EXPECT_NEAR(p.y, 4.0f, 1e-4f);
  EXPECT_EQ(p.x, 5.0f);  // channels without a curve keep their values
  EXPECT_EQ(p.z, 1.0f);
  EXPECT_NEAR(tint_->color.a, 0.6f, 1e-5f);
  EXPECT_NEAR(tint_->color.r, 0.8f, 1e-5f);
  EXPECT_EQ(tint_->color.g, 1.0f);
  EXPECT_EQ(root_->transform()->LocalScale(), glm::vec3(1.0f));
}

TEST_F(AnimatorTest, ScaledOrUnscaledTime) {
  animator_->Play("Pop");
  Time::SetTimeScale(0.0f);
  Steps(3);
  EXPECT_EQ(animator_->GetCurrentNormalizedTime(), 0.0f);
  animator_->updateUnscaled = true;
  Steps(3);
  EXPECT_NEAR(animator_->GetCurrentNormalizedTime(), 0.3f, 1e-4f);
  EXPECT_NEAR(root_->transform()->LocalScale().x, 1.3f, 1e-4f);
}

TEST_F(AnimatorTest, ClonesStartFromTheDefaultState) {
  animator_->Play("Fade");
  GameObject* copy = Instantiate(root_);
  auto* a = copy->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_TRUE(animator_->IsInState("Fade"));
}

}  // namespace
