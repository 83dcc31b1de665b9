// The camera rig: registration, component accessors, change detection and
// the camera value changes (size, field of view, zoom).
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/time.h"
#include "framework/camera_behaviour.h"
#include "framework/camera_size_behaviour.h"
#include "framework/field_of_view_behaviour.h"
#include "framework/play_behaviour.h"
#include "framework/tracking_behaviour.h"
#include "framework/translate_behaviour.h"
#include "framework/vibrate_behaviour.h"
#include "motion_fixture.h"

using namespace tapsmith;
using motion_test::EngineTest;

namespace {

// Builds rigs with the camera on a child object, so that movement of the rig and movement of the
// camera can be checked separately. camera_ refers to the camera of the latest rig.
class CameraRigTest : public EngineTest {
 protected:
  // A rig object with its camera on a child at `offset`.
  CameraBehaviour* MakeRig(const std::string& tag = "MainCamera", glm::vec3 offset = glm::vec3(0.0f)) {
    auto* rig = engine::GameObject::Create("rig");
    auto* camObject = engine::GameObject::Create("camera", rig->transform());
    camObject->tag = tag;
    camObject->transform()->SetLocalPosition(offset);
    camera_ = camObject->AddComponent<engine::Camera>();
    // The rig component comes last: it registers as soon as it is added, so the child, its tag,
    // its offset and its camera must be in place by then.
    return rig->AddComponent<CameraBehaviour>();
  }
  engine::Camera* camera_ = nullptr;
};

TEST_F(CameraRigTest, RegistersAsMainCameraOnlyWhenTagged) {
  engine::GameObject::Create("play")->AddComponent<PlayBehaviour>();
  CameraBehaviour* untagged = MakeRig("Untagged");
  EXPECT_EQ(CMainCamera::GetCamera(), nullptr);
  CameraBehaviour* main = MakeRig("MainCamera");
  EXPECT_EQ(CMainCamera::GetCamera(), main);
  // Checked before the next rig is made, since MakeRig overwrites camera_.
  EXPECT_EQ(main->Get(), camera_);
  EXPECT_EQ(main->GetRawCameraObject(), camera_->gameObject());
  EXPECT_NE(untagged, main);
  // A later rig with a main camera replaces the first.
  CameraBehaviour* later = MakeRig("MainCamera");
  EXPECT_EQ(CMainCamera::GetCamera(), later);
}

// Checks on which object each accessor leaves its component, and that asking again returns the
// same one instead of adding another.
TEST_F(CameraRigTest, AccessorsFindOrAddOnTheRightObject) {
  CameraBehaviour* rig = MakeRig();
  engine::GameObject* rigObject = rig->gameObject();
  engine::GameObject* camObject = camera_->gameObject();

  EXPECT_FALSE(rig->IsAction());  // leaves a new, idle mover on the rig
  TranslateBehaviour* translate = rigObject->GetComponent<TranslateBehaviour>();
  ASSERT_NE(translate, nullptr);
  EXPECT_FALSE(translate->Enabled());
  EXPECT_EQ(rig->Translate(), translate);

  struct Case {
    const char* name;
    engine::Component* got;
    engine::GameObject* expectedHost;
  } cases[] = {
      {"tracking", rig->Tracking(), rigObject},
      {"size", rig->Size(), camObject},
      {"vibrate", rig->Vibrate(), camObject},
      {"fieldOfView", rig->FieldOfView(), rigObject},
      {"zoom", rig->Zoom(), rigObject},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.got, nullptr) << c.name;
    EXPECT_EQ(c.got->gameObject(), c.expectedHost) << c.name;
  }
  // The table holds what the first calls returned, so these lines compare a second call with the
  // first.
  EXPECT_EQ(rig->Size(), cases[1].got);
  EXPECT_EQ(rig->Size()->camera->get(), camera_);
  EXPECT_EQ(rig->Vibrate(), cases[2].got);
}

// With the mover and the shaker already on the child, the accessors must find them there. A second
// mover on the rig would leave two components competing for the movement.
TEST_F(CameraRigTest, ComponentsBelowTheRigAreFoundNotAdded) {
  auto* rig = engine::GameObject::Create("rig");
  auto* child = engine::GameObject::Create("camera", rig->transform());
  child->AddComponent<engine::Camera>();
  auto* mover = child->AddComponent<TranslateBehaviour>();
  auto* shaker = child->AddComponent<VibrateBehaviour>();
  auto* camRig = rig->AddComponent<CameraBehaviour>();
  EXPECT_EQ(camRig->Translate(), mover);
  EXPECT_EQ(camRig->Vibrate(), shaker);
  EXPECT_EQ(rig->GetComponent<TranslateBehaviour>(), nullptr);
}

TEST_F(CameraRigTest, OnChangeAfterFramesInWhichTheRigMovedTurnedOrZoomed) {
  CameraBehaviour* rig = MakeRig("MainCamera", glm::vec3(0, 0, -10));
  int changes = 0;
  // Counts the notifications; the count is reset before each case below.
  rig->onChange = [&changes](CameraBehaviour*) { ++changes; };
  Frames(1);
  EXPECT_EQ(changes, 1);  // the first snapshot held the camera's own pose
  Frames(3);
  EXPECT_EQ(changes, 1);

  // The rows run in order on one rig, each compared with the state the previous one left. The rig
  // starts at the origin, so a step of 1e-6 is not lost to rounding: it is really there but below
  // the tolerance, while 1e-4 is above it. The last row shows that the changes before it do not
  // keep raising the event.
  struct Case {
    const char* name;
    std::function<void()> act;
    bool raised;
  } cases[] = {
      {"tiny move", [&] { rig->transform()->SetPosition(rig->transform()->Position() + glm::vec3(1e-6f, 0, 0)); }, false},
      {"move", [&] { rig->transform()->SetPosition(rig->transform()->Position() + glm::vec3(1e-4f, 0, 0)); }, true},
      {"turn", [&] { rig->transform()->SetLocalEulerAngles(glm::vec3(0, 0, 5)); }, true},
      {"field of view", [&] { camera_->fieldOfView += 0.01f; }, true},
      {"nothing", [] {}, false},
  };
  for (const Case& c : cases) {
    changes = 0;
    c.act();
    Frames(1);
    EXPECT_EQ(changes, c.raised ? 1 : 0) << c.name;
  }
}

TEST_F(CameraRigTest, GlideTrackAndSizeThroughTheRig) {
  CameraBehaviour* rig = MakeRig();
  auto* note = engine::GameObject::Create("note");
  note->transform()->SetPosition(glm::vec3(4, 0, 0));
  rig->Tracking()->ON(note->transform());
  rig->Size()->ON(2.0f, 0.5f, -1, -1, eMotionEnd::NOTHING);
  // Half a second is 30 frames at 60 a second; one more lets the last step land, so the end values
  // can be compared exactly.
  Frames(31);
  EXPECT_EQ(rig->GetPosition(), glm::vec3(4, 0, 0));
  EXPECT_EQ(camera_->orthographicSize, 2.0f);

  // Tracking has to stop first, or it would go on steering the rig to the note while the glide
  // moves it.
  rig->Tracking()->ON(nullptr);
  rig->Translate()->ON(glm::vec3(0, 8, 0), 0.5f, -1);
  EXPECT_TRUE(rig->IsAction());
  Frames(31);
  EXPECT_EQ(rig->GetPosition(), glm::vec3(0, 8, 0));
  EXPECT_FALSE(rig->IsAction());
}

// The shake offsets the camera's local position and leaves the rig where it is, so code that reads
// the rig's position does not see it. At the end the camera is back at its starting offset, with
// no drift left over.
TEST_F(CameraRigTest, ShakeMovesTheCameraObjectAndComesToRest) {
  CameraBehaviour* rig = MakeRig("MainCamera", glm::vec3(0, 0, -10));
  rig->Vibrate()->ON(0.3f);
  Frames(1);
  EXPECT_NE(camera_->transform()->LocalPosition(), glm::vec3(0, 0, -10));
  EXPECT_EQ(rig->GetPosition(), glm::vec3(0.0f));
  Frames(60);
  EXPECT_EQ(camera_->transform()->LocalPosition(), glm::vec3(0, 0, -10));
}

TEST_F(CameraRigTest, FieldOfViewStartsMidCurveAndEndsAfterAQuarterInRealTime) {
  CameraBehaviour* rig = MakeRig();
  FieldOfViewBehaviour* fov = rig->FieldOfView();
  float lastSeen = 0;
  int changes = 0;
  fov->onChange.Subscribe([&](float v) {
    lastSeen = v;
    ++changes;
  });
  // The camera already has this angle, so ON returns false and nothing starts.
  EXPECT_FALSE(fov->ON(60.0f, 1.0f));  // already there
  EXPECT_FALSE(fov->IsAction());

  // A duration of zero sets the value within the call and notifies the subscriber once, with no
  // frame needed.
  EXPECT_TRUE(fov->ON(30.0f, 0.0f));  // at once
  EXPECT_EQ(camera_->fieldOfView, 30.0f);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(lastSeen, 30.0f);

  // With engine time stopped, progress in the frames below can only come from real time.
  engine::Time::SetTimeScale(0.0f);
  int done = 0;
  bool runningInCallback = false;
  // Set after the immediate change, so done counts the end of the timed change alone.
  fov->SetCallback(engine::Callback::Lambda([&](engine::Var, engine::Var) {
                     ++done;
                     runningInCallback = fov->IsAction();  // fires before it switches off
                   }),
                   nullptr, nullptr);
  // Progress starts at 0.5 and gains 2 per second, so it reaches 1 after 0.25 s, which is 15
  // frames. The checks at 14 and 16 frames sit on either side of that point.
  EXPECT_TRUE(fov->ON(70.0f, 1.0f));
  Frames(6);  // progress 0.5 + 6/60 x 2 = 0.7
  EXPECT_TRUE(fov->IsAction());
  // The value runs from 30 to 70, so the eased progress is scaled by 40 and added to 30.
  EXPECT_NEAR(camera_->fieldOfView, 30.0f + 40.0f * Ease(0.7f, 2), 0.2f);
  Frames(8);  // 14 frames: progress 0.97
  EXPECT_TRUE(fov->IsAction());
  Frames(2);  // 16 frames: past a quarter of the second
  EXPECT_FALSE(fov->IsAction());
  EXPECT_EQ(camera_->fieldOfView, 70.0f);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(runningInCallback);
}

TEST_F(CameraRigTest, ZoomEasesTheDistanceAndPowerZeroLandsAtOnce) {
  CameraBehaviour* rig = MakeRig("MainCamera", glm::vec3(0, 0, -10));
  ZoomBehaviour* zoom = rig->Zoom();
  // The distance is positive although the camera sits at z = -10.
  EXPECT_EQ(zoom->Get(), 10.0f);
  EXPECT_FALSE(zoom->ON(10.0f, 1.0f, -1));

  EXPECT_TRUE(zoom->ON(20.0f, 1.0f, -1));
  Frames(30);
  // Thirty frames are half of the one-second duration, so the value is the start, 10, plus the
  // eased half of the 10 still to go.
  EXPECT_NEAR(zoom->Get(), 10.0f + 10.0f * Ease(0.5f, 2), 0.2f);
  Frames(31);
  EXPECT_EQ(camera_->transform()->LocalPosition(), glm::vec3(0, 0, -20));
  EXPECT_FALSE(zoom->IsAction());
  // The default remains the distance the camera began with, even after a zoom has ended elsewhere.
  EXPECT_EQ(zoom->GetDefault(), 10.0f);

  // With a power of 0 the first frame already gives the final distance. Being in place and being
  // finished are therefore separate things, and IsAction reports only the second.
  EXPECT_TRUE(zoom->ON(5.0f, 1.0f, 0.0f));
  Frames(1);
  EXPECT_EQ(zoom->Get(), 5.0f);
  EXPECT_TRUE(zoom->IsAction());  // the clock still runs out its second
}

}  // namespace
