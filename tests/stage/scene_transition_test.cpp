// The scene transition overlay: one switch at a time, the captured picture
// held while the scenes change, then faded out and removed.
#include <cmath>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "flow_fixture.h"

namespace flowtest {
namespace {

constexpr float kPi = 3.14159265358979f;

// The image showing the captured picture.
engine::Image* Picture(tapsmith::CaptureSceneChanger* overlay) { return overlay->m_rawImage.get(); }

// Steps until the switch has ended (the overlay starts fading).
bool RunToEnd(runner::GameRunner& runner, int maxFrames = 30) {
  for (int i = 0; i < maxFrames && CSceneChanger::IsRunning(); ++i) runner.Step();
  return !CSceneChanger::IsRunning();
}

TEST_F(FlowTest, ASecondRequestIsDroppedWhileCapturedAndAcceptedWhileFading) {
  runner->Step(5);
  Game().StageLoad();
  Game().StageLoad();  // same frame
  ASSERT_EQ(Overlays().size(), 1u);
  runner->Step();
  ASSERT_TRUE(Overlays()[0]->IsCaptured());
  Game().StageLoad();  // while frozen on the picture
  runner->Step();
  EXPECT_EQ(Overlays().size(), 1u) << "dropped without a call back";

  ASSERT_TRUE(RunToEnd(*runner));
  engine::Scene first = GameBehaviour::currentScene;
  tapsmith::CaptureSceneChanger* fading = Overlays()[0];
  runner->Step(2);
  ASSERT_GT(fading->fLerp, 0.0f);
  Game().StageLoad();  // during the fade: a second overlay at once
  ASSERT_EQ(Overlays().size(), 2u);
  EXPECT_FALSE(CSceneChanger::Current.get() == fading);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(GameBehaviour::currentScene == first) << "the accepted request switched again";
}

TEST_F(FlowTest, PictureFadesWithTheEaseAndTheOverlayGoesAtTheEnd) {
  for (float to : {0.0f, 0.5f}) {
    SCOPED_TRACE(to);
    Restart(false);
    runner->Step(5);
    Game().StageLoad();
    tapsmith::CaptureSceneChanger* overlay = Overlays()[0];
    overlay->fTo = to;
    ASSERT_TRUE(RunToEnd(*runner));
    ASSERT_NE(Picture(overlay), nullptr);
    EXPECT_FLOAT_EQ(Picture(overlay)->color.a, 1.0f) << "opaque until the fade";
    // Ten frames of 1/60 s at speed 3: half way.
    runner->Step(10);
    EXPECT_NEAR(overlay->fLerp, 0.5f, 1e-4f);
    float ease = std::sin(0.25f * kPi / 2);
    EXPECT_NEAR(Picture(overlay)->color.a, 1.0f + (to - 1.0f) * ease, 1e-4f);
    EXPECT_EQ(Picture(overlay)->color.r, 1.0f) << "colour channels unchanged";
    // 1/3 s in all.
    runner->Step(9);
    ASSERT_EQ(Overlays().size(), 1u);
    runner->Step();
    EXPECT_TRUE(Overlays().empty());
  }
}

TEST_F(FlowTest, TemplateWithoutItsRawImageStillSwitchesAndEnds) {
  engine::Resources::RegisterTemplate("CaptureSceneChanger", [] {
    engine::GameObject* root = engine::GameObject::CreateUI("CaptureSceneChanger");
    root->AddComponent<tapsmith::CaptureSceneChanger>();
    return root;
  });
  runner->Step(5);
  engine::LogLevel level = engine::Log::Threshold();
  engine::Log::SetThreshold(engine::LogLevel::Off);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    engine::Scene before = GameBehaviour::currentScene;
    Game().StageLoad();
    ASSERT_EQ(Overlays().size(), 1u);
    EXPECT_TRUE(Settle()) << "the callback ran and the overlay ended";
    EXPECT_FALSE(GameBehaviour::currentScene == before);
    EXPECT_EQ(runner->ActiveSceneName(), "Stage");
  }
  engine::Log::SetThreshold(level);
}

TEST_F(FlowTest, AFrameRenderedMidSwitchShowsTheCapturedPicture) {
  engine::RenderModule* render = &runner->Render();
  runner->Step(5);
  ASSERT_EQ(runner->ActiveSceneName(), "Tutorial");
  // A camera of the tutorial scene, drawn after the scene's own, makes it
  // a red screen; the stage scene's background is dark.
  engine::GameObject* cam = engine::GameObject::Create("TutorialCamera");
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->clearFlags = engine::Camera::ClearFlags::SolidColor;
  camera->backgroundColor = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
  camera->depth = 10;
  runner->Step();
  const int x = engine::Screen::Width() / 2, y = engine::Screen::Height() / 2;
  ASSERT_GT(render->ReadPixel(x, y).r, 0.9f);

  Game().StageLoad();
  ASSERT_TRUE(RunToEnd(*runner));
  tapsmith::CaptureSceneChanger* overlay = Overlays()[0];
  ASSERT_TRUE(overlay->Picture());
  EXPECT_FALSE(Loaded("Tutorial"));
  EXPECT_EQ(engine::Engine::Current().Find("TutorialCamera"), nullptr);
  // The new scene is in place under the picture, which is still opaque.
  runner->Step();
  engine::Color shown = render->ReadPixel(x, y);
  EXPECT_GT(shown.r, 0.8f) << "the captured tutorial frame";
  EXPECT_LT(shown.g, 0.1f);
  ASSERT_TRUE(Settle());
  runner->Step();
  engine::Color after = render->ReadPixel(x, y);
  EXPECT_LT(after.r, 0.5f) << "faded out onto the stage scene: " << after.r << " " << after.g << " " << after.b;
}

}  // namespace
}  // namespace flowtest
