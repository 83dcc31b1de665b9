// A view's full-screen shade over a scene: once the scene and the shade
// repeat, the frame is composed from the kept backdrop, with the same pixels
// as drawing it all; a change under the shade shows at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "engine/sprite.h"
#include "engine/ui.h"

using namespace engine;

namespace {

class BackdropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineConfig config;
    config.memoryPrefs = true;
    engine_ = std::make_unique<Engine>(config);
    render_ = engine_->AddModule(std::make_unique<RenderModule>());
    render_->SetDrawEveryFrame(true);
    GameObject* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 6.4f;
    cam->backgroundColor = Color{0, 0, 1, 1};
    auto tex = std::make_shared<Texture>(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) tex->SetPixel(x, y, Color{1, x / 15.0f, y / 15.0f, 1});
    sprite_ = Sprite::Create(tex, 16);
    square_ = GameObject::Create("Square");
    square_->transform()->SetEulerAngles({0, 0, 20});  // turned: drawn by the module itself
    square_->AddComponent<SpriteRenderer>()->sprite = sprite_.get();
    GameObject* canvasGo = GameObject::CreateUI("Canvas");
    canvasGo->AddComponent<Canvas>();
    GameObject* shade = GameObject::Create("Shade", canvasGo->transform(), true);
    shade->rectTransform()->anchorMin = {0, 0};
    shade->rectTransform()->anchorMax = {1, 1};
    shade->rectTransform()->sizeDelta = {0, 0};
    shade->AddComponent<Image>()->color = Color{0, 0, 0, 0.5f};
    GameObject* label = GameObject::Create("Label", canvasGo->transform(), true);
    label->rectTransform()->sizeDelta = {400, 60};
    label->rectTransform()->anchoredPosition = {0, 400};
    label->AddComponent<Text>()->text = "Over the shade";
  }
  std::vector<uint8_t> Frame() {
    engine_->Step(1.0f / 60);
    auto shot = render_->CaptureFrame();
    return shot ? shot->Pixels() : std::vector<uint8_t>{};
  }
  std::unique_ptr<Engine> engine_;
  RenderModule* render_ = nullptr;
  std::shared_ptr<Sprite> sprite_;
  GameObject* square_ = nullptr;
};

TEST_F(BackdropTest, KeptBackdropGivesTheFrameDrawnInFullAndFollowsAChangeBelow) {
  const std::vector<uint8_t> first = Frame();  // drawn in full
  Frame();                                     // repeats: kept
  std::vector<RenderModule::SdlCall> calls;
  render_->RecordSdlCalls(&calls);
  const std::vector<uint8_t> composed = Frame();
  render_->RecordSdlCalls(nullptr);
  EXPECT_EQ(composed, first);
  // The scene under the shade was not drawn: the kept pixels came in one
  // full-screen copy, and only what lies above the shade followed.
  auto fullScreen = [](const RenderModule::SdlCall& c) {
    return c.kind == RenderModule::SdlCall::Kind::Span && c.rect[0] == 0 && c.rect[1] == 0 && c.rect[2] == 720 && c.rect[3] == 1280;
  };
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), fullScreen), 1);
  for (const auto& c : calls) EXPECT_NE(c.kind, RenderModule::SdlCall::Kind::Clear) << "the camera's clear is in the backdrop";

  // The square moves away under the shade: the next frame shows it gone,
  // and coming back, as drawing in full does.
  const Color shadedSquare = render_->ReadPixel(360, 640);
  square_->transform()->SetPosition({3, 0, 0});
  Frame();
  const Color shadedClear = render_->ReadPixel(360, 640);
  EXPECT_NEAR(shadedClear.r, 0.0f, 0.02f);
  EXPECT_NEAR(shadedClear.b, 0.5f, 0.02f);
  EXPECT_GT(shadedSquare.r, 0.45f);
  square_->transform()->SetPosition({0, 0, 0});
  Frame();
  EXPECT_EQ(Frame(), first);
}

}  // namespace
