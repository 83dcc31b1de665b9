// The chase-camera rig: presets, blends, follow and shake on a fixed clock.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/curve.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "standard/extensions/chasing_camera_unit.h"
#include "tests/standard/standard_fixture.h"

using standard::ChaseAxis;
using standard::ChasingCameraUnit;
using standard::ChasingCameraUnitValueInfo;

namespace {

class ChasingCameraUnitTest : public standard_test::StandardFixture {
 protected:
  ChasingCameraUnitTest() {
    engine::GameObject* root = engine::GameObject::Create("Rig");
    // Inactive while it is put together, so that the unit starts up with pivot, camera, curve and
    // presets already in place.
    root->SetActive(false);
    unit_ = root->AddComponent<ChasingCameraUnit>();
    // The camera hangs below the pivot and the pivot below the root: the root follows the target,
    // the pivot carries height and angles, and the camera carries distance, offset and shake.
    pivot_ = engine::GameObject::Create("Pivot", root->transform())->transform();
    cam_ = engine::GameObject::Create("Camera", pivot_)->transform();
    unit_->animCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // This becomes preset 1; the list already holds preset 0 with height 2 and length 10. "Far"
    // has height 6, length 20, a pitch of 30 degrees and a camera offset of 1 along x.
    unit_->valueInfos.push_back(ChasingCameraUnitValueInfo{"Far", 6, 20, {30, 0, 0}, {1, 0, 0}});
    target_ = engine::GameObject::Create("Target")->transform();
    root->SetActive(true);
  }
  ChasingCameraUnit* unit_ = nullptr;
  engine::Transform *pivot_ = nullptr, *cam_ = nullptr, *target_ = nullptr;
};

TEST_F(ChasingCameraUnitTest, PlacesPivotAndCameraFromThePresetEveryFrame) {
  Step();
  EXPECT_EQ(pivot_->LocalPosition(), glm::vec3(0, 2, 0));
  // Length is applied backwards along z, so 10 puts the camera at -10. With "Far" the offset is
  // added to that: (1, 0, 0) and -20 give (1, 0, -20).
  EXPECT_EQ(cam_->LocalPosition(), glm::vec3(0, 0, -10));
  unit_->ChangeValue(std::string("Far"));
  Step();
  EXPECT_EQ(pivot_->LocalPosition(), glm::vec3(0, 6, 0));
  EXPECT_EQ(cam_->LocalPosition(), glm::vec3(1, 0, -20));
  EXPECT_NEAR(pivot_->LocalEulerAngles().x, 30, 1e-3);
}

TEST_F(ChasingCameraUnitTest, BadIndexOrNameChangesNothingAndIsLogged) {
  testing::internal::CaptureStderr();
  // The list has two presets, so 5 and 9 are both past its end.
  unit_->ChangeValue(uint16_t{5});
  unit_->ChangeValue(std::string("Nope"));
  unit_->ChangeValueWithAnim(uint16_t{9});
  EXPECT_EQ(unit_->GetValueInfo("Nope"), nullptr);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("ChasingCameraUnit: index was out of range. (5)"), std::string::npos);
  EXPECT_NE(err.find("ChasingCameraUnit: key was not found. (Nope)"), std::string::npos);
  EXPECT_NE(err.find("ChasingCameraUnit: index was out of range. (9)"), std::string::npos);
  EXPECT_NE(err.find("GetValueInfo: key was not found. (Nope)"), std::string::npos);
  EXPECT_EQ(unit_->height, 2);
  ASSERT_NE(unit_->GetValueInfo("Far"), nullptr);
  EXPECT_EQ(unit_->GetValueInfo("Far")->Length, 20);
}

TEST_F(ChasingCameraUnitTest, PresetBlendFollowsTheCurveAndIsReplacedOrStopped) {
  unit_->ChangeValueWithAnim(uint16_t{1});  // animTime 1 s, linear authored curve
  Run(0.5f);
  // Half of the way from 10 to 20. One frame moves the length by about 10 / 60 = 0.17, so the
  // tolerance leaves room for two frames.
  EXPECT_NEAR(unit_->length, 15, 0.4);
  // A second blend starts from the values reached.
  unit_->ChangeValueWithAnim(uint16_t{0}, 0.5f);
  float reached = unit_->length;
  EXPECT_NEAR(reached, 15, 0.4);
  Run(0.25f);
  // Halfway through the 0.5 s blend from about 15 back to 10, so about 12.5. Starting again from
  // the old preset's 20 would give 15 and fail.
  EXPECT_NEAR(unit_->length, reached + (10 - reached) * 0.5f, 0.4);
  // ChangeValue stops the blend and applies at once.
  unit_->ChangeValue(uint16_t{1});
  Run(0.5f);
  // Exact, because a blend still running would have pulled the length towards 10 during this half
  // second.
  EXPECT_EQ(unit_->length, 20);
  EXPECT_EQ(unit_->angles, glm::vec3(30, 0, 0));
}

TEST_F(ChasingCameraUnitTest, BlendWithoutAnyCurveIsLinear) {
  // An empty curve must not leave the blend stuck: height still goes evenly from 2 to 6 and stands
  // near 4 at the half.
  unit_->animCurve = engine::AnimationCurve();
  unit_->ChangeValueWithAnim(std::string("Far"), 1.0f);
  Run(0.5f);
  EXPECT_NEAR(unit_->height, 4, 0.15);
  Run(0.6f);
  EXPECT_EQ(unit_->height, 6);
}

TEST_F(ChasingCameraUnitTest, FollowsOnTheChosenAxesAndGlidesIn) {
  unit_->chaseAxis = ChaseAxis::X | ChaseAxis::Z;
  unit_->SetTarget(target_);
  target_->SetPosition({3, 7, 4});
  Step();
  // Y is not among the chosen axes, so the rig stays at 0 although the target is at 7.
  EXPECT_EQ(unit_->transform()->Position(), glm::vec3(3, 0, 4));  // keeps its height

  unit_->chaseAxis = ChaseAxis::X | ChaseAxis::Y | ChaseAxis::Z;
  unit_->transform()->SetPosition({0, 0, 0});
  target_->SetPosition({10, 0, 0});
  // The gap of 10 closes over 2 s, so the rig is near x = 5 after one second.
  unit_->ChaseTargetWithAnim(target_, 2.0f);
  Run(1.0f);
  EXPECT_NEAR(unit_->transform()->Position().x, 5, 0.2);
  Run(1.1f);
  // The glide ends with exactly no offset left, which is what makes the following rigid.
  EXPECT_EQ(unit_->offsetFromTarget, glm::vec3(0));
  target_->SetPosition({12, 1, 0});
  Step();
  EXPECT_EQ(unit_->transform()->Position(), glm::vec3(12, 1, 0));  // rigid afterwards
}

TEST_F(ChasingCameraUnitTest, ShakeStaysInsideAShrinkingBallThenRests) {
  unit_->StartShake(0.5f, 0.3f);
  float maxLen = 0;
  for (int i = 0; i < 30; ++i) {
    float t = i / 60.0f;
    float len = glm::length(unit_->shakeValue);
    // The limit shrinks evenly to zero: at i = 15, t is 0.25 and the limit 0.3 * (1 - 0.5) = 0.15.
    // It is checked before the step, so i = 0 tests the value StartShake leaves behind.
    EXPECT_LE(len, 0.3f * (1 - t / 0.5f) + 1e-4f) << i;
    maxLen = std::max(maxLen, len);
    Step();
  }
  // Rules out a shake that passes the limit check by never moving.
  EXPECT_GT(maxLen, 0.0f);
  Step(2);
  EXPECT_EQ(unit_->shakeValue, glm::vec3(0));
  EXPECT_EQ(cam_->LocalPosition(), glm::vec3(0, 0, -10));

  engine::Time::SetTimeScale(0);
  unit_->StartShake(0.5f, 0.3f, true);  // real time runs while the game is frozen
  Run(0.6f);
  EXPECT_EQ(unit_->shakeValue, glm::vec3(0));
  // A shake of zero length must leave no offset behind, even before a frame has run.
  unit_->StartShake(0.0f, 0.3f);
  EXPECT_EQ(unit_->shakeValue, glm::vec3(0));
}

}  // namespace
