// The common overlay: its screens with their fixed texts, the blind and
// preload objects, the back button, and the position conversions.
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/screen.h"
#include "standard/managers/common_ui.h"
#include "standard/managers/publish_manager.h"
#include "tests/standard/common_ui_scene.h"
#include "tests/standard/standard_fixture.h"

using standard::CommonUI;

namespace {

// Gives each test a freshly woken common UI without a GameManager above it, on a 720 x 1440
// screen. No frame has run yet when a test body starts.
class CommonUiTest : public standard_test::StandardFixture {
 protected:
  CommonUiTest() {
    // The size goes in before the tree is built, because the canvas is laid out from it. One
    // canvas unit then equals one pixel, which the conversion numbers below rely on.
    engine::Screen::State().width = 720;
    engine::Screen::State().height = 1440;
    s_ = standard_test::BuildShell(false);
    // Gives the canvas its size now instead of waiting for the first Step.
    s_.ui->canvas->UpdateLayout();
  }
  standard_test::ShellScene s_;
};

// The checks before Step see the state straight after waking. BuildShell left the logo off, the
// blind on and the preload object off, so each of the three has been flipped.
TEST_F(CommonUiTest, WakeShowsTheLogoAndPreloadsUntilTheFirstFrame) {
  EXPECT_EQ(CommonUI::Instance(), s_.ui);
  EXPECT_TRUE(s_.logo->gameObject()->ActiveSelf());
  EXPECT_FALSE(s_.blind->ActiveSelf());
  EXPECT_TRUE(s_.preload->ActiveSelf());
  Step();
  EXPECT_FALSE(s_.preload->ActiveSelf());
  CommonUI::ShowBlind();
  EXPECT_TRUE(s_.blind->ActiveSelf());
  CommonUI::HideBlind();
  EXPECT_FALSE(s_.blind->ActiveSelf());
  EXPECT_FLOAT_EQ(CommonUI::CanvasHeight(), 720.0f * 1440 / 720);
  EXPECT_EQ(CommonUI::CanvasScaler(), s_.ui->canvasScaler.get());
}

TEST_F(CommonUiTest, NoticesCarryTheirFixedTexts) {
  CommonUI::ShowInternetCautionScreen();
  EXPECT_TRUE(s_.internet->gameObject()->ActiveSelf());
  EXPECT_FALSE(s_.internet->head->gameObject()->ActiveSelf());
  EXPECT_FALSE(s_.internet->body->gameObject()->ActiveSelf());
  // With No, the head and the body hidden, this notice is left with its OK button.
  EXPECT_FALSE(s_.internet->noButton->gameObject()->ActiveSelf());

  CommonUI::ShowAdCautionScreen();
  EXPECT_EQ(s_.caution->head->text, CommonUI::adCautionHead);
  EXPECT_EQ(s_.caution->body->text, CommonUI::adCautionBody);
  // Closed by hand, so that the offline call below can be seen to open nothing.
  s_.caution->gameObject()->SetActive(false);
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  CommonUI::ShowAdCautionScreen();  // offline: nothing
  EXPECT_FALSE(s_.caution->gameObject()->ActiveSelf());

  // Still offline here: the plain notice does not depend on the connection as the ad notice does.
  // Its texts replace the ad texts in the same box.
  CommonUI::ShowCautionScreen("Hello", "World");
  EXPECT_EQ(s_.caution->head->text, "Hello");
  EXPECT_FALSE(s_.caution->noButton->gameObject()->ActiveSelf());
}

TEST_F(CommonUiTest, ForceUpdateCannotBeDismissed) {
  engine::GameObject* go = engine::GameObject::Create("Publish");
  go->SetActive(false);
  // The product page is set while the object is off, so it is there when the manager wakes.
  go->AddComponent<standard::PublishManager>()->androidProductPage = "https://store.example/app";
  go->SetActive(true);
  CommonUI::ShowForceUpdateScreen();
  EXPECT_EQ(s_.caution->head->text, CommonUI::forceUpdateHead);
  // OK opens the product page but leaves the notice up, unlike an ordinary notice.
  standard_test::Click(s_.caution->okButton.get());
  EXPECT_TRUE(s_.caution->gameObject()->ActiveSelf());
  EXPECT_TRUE(s_.ui->OnClickBackButton());  // the back key presses OK
  EXPECT_TRUE(s_.caution->gameObject()->ActiveSelf());
  EXPECT_EQ(s_.caution->body->text, CommonUI::forceUpdateBody);
  // One entry from the click and one from the back key, so the back key really ran the OK action.
  EXPECT_EQ(opened_, (std::vector<std::string>(2, "https://store.example/app")));
}

TEST_F(CommonUiTest, ExitScreenQuitsOnOkAndIsNotTakenByTheBackKey) {
  // Must come before the screen is shown, because the head text is put together from the name.
  engine::Application::SetProductName("Tapsmith");
  CommonUI::ShowExitScreen();
  EXPECT_EQ(s_.exit->head->text, "Quit Tapsmith?");
  EXPECT_EQ(s_.exit->body->text, CommonUI::exitBody);
  EXPECT_TRUE(s_.exit->noButton->gameObject()->ActiveSelf());
  // False tells the caller that the common UI did not use the key, even though the exit screen is
  // showing.
  EXPECT_FALSE(s_.ui->OnClickBackButton());
  standard_test::Click(s_.exit->noButton.get());
  EXPECT_FALSE(s_.exit->gameObject()->ActiveSelf());
  EXPECT_FALSE(engine_.QuitRequested());
  // Opened again because No has just closed it.
  CommonUI::ShowExitScreen();
  standard_test::Click(s_.exit->okButton.get());
  EXPECT_TRUE(engine_.QuitRequested());
}

// Each press closes one screen and returns true; with nothing open it returns false. The internet
// notice is both opened later and created later than the caution box, so this test does not show
// which of the two puts it on top.
TEST_F(CommonUiTest, BackKeyClosesTheTopmostCommonScreen) {
  EXPECT_FALSE(s_.ui->OnClickBackButton());
  CommonUI::ShowCautionScreen("a", "b");
  CommonUI::ShowInternetCautionScreen();
  EXPECT_TRUE(s_.ui->OnClickBackButton());
  EXPECT_FALSE(s_.internet->gameObject()->ActiveSelf());
  EXPECT_TRUE(s_.caution->gameObject()->ActiveSelf());
  EXPECT_TRUE(s_.ui->OnClickBackButton());
  EXPECT_FALSE(s_.caution->gameObject()->ActiveSelf());
  int notNow = 0;
  CommonUI::ShowRateAppScreen([&] { ++notNow; });
  EXPECT_TRUE(s_.ui->OnClickBackButton());
  EXPECT_FALSE(s_.rate.screen->gameObject()->ActiveSelf());
  // Leaving with the back key closes the rate screen without running the callback passed to it.
  EXPECT_EQ(notNow, 0);
}

// The screen centre is (360, 720), so canvas and screen positions differ by just that offset:
// (460, 820) is (100, 100), and canvas x -60 is screen x 300.
TEST_F(CommonUiTest, ConversionsAreInTheProbesAnchoredFrame) {
  // Probe anchored at the canvas centre: the canvas centre is (0, 0).
  s_.probe->anchorMin = s_.probe->anchorMax = {0.5f, 0.5f};
  EXPECT_EQ(CommonUI::GetCanvasPosByScreenPos({360, 720, 0}), glm::vec2(0, 0));
  EXPECT_EQ(CommonUI::GetCanvasPosByScreenPos({460, 820, 0}), glm::vec2(100, 100));
  EXPECT_EQ(CommonUI::CanvasToWorldPos({100, 100}), glm::vec3(460, 820, 0));
  EXPECT_EQ(CommonUI::GetScreenPosByCanvasPos({-60, 0}), glm::vec3(300, 720, 0));

  // No camera: (0, 0).
  EXPECT_EQ(CommonUI::WorldToCanvasPos({1, 2, 3}), glm::vec2(0, 0));
  engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
  // The conversion takes no camera argument; it finds this one by its tag. The check without a
  // camera therefore has to come first.
  camGo->tag = "MainCamera";
  auto* camera = camGo->AddComponent<engine::Camera>();
  camGo->transform()->SetPosition({0, 0, -10});
  glm::vec3 screen = camera->WorldToScreenPoint({1, 2, 0});
  // Takes off half the screen, since the probe measures from the centre and one unit is one pixel.
  glm::vec2 expected = glm::vec2(screen) - glm::vec2(360, 720);
  glm::vec2 got = CommonUI::WorldToCanvasPos({1, 2, 0});
  EXPECT_NEAR(got.x, expected.x, 1e-3f);
  EXPECT_NEAR(got.y, expected.y, 1e-3f);

  // An element of another canvas, measured in the probe's frame; the probe
  // goes home afterwards.
  engine::GameObject* other = engine::GameObject::Create("Other canvas", true);
  // Laid out by hand so that this canvas has its size before the element is measured.
  other->AddComponent<engine::Canvas>()->UpdateLayout();
  engine::RectTransform* element = engine::GameObject::Create("Element", other->transform(), true)->rectTransform();
  element->anchoredPosition = {50, -20};
  glm::vec2 standardPos = CommonUI::GetStandardCanvasPos(element);
  EXPECT_NEAR(standardPos.x, 50, 1e-3f);
  EXPECT_NEAR(standardPos.y, -20, 1e-3f);
  // The other conversions measure through the same probe, so leaving it under the other canvas
  // would shift their results.
  EXPECT_EQ(s_.probe->Parent(), s_.ui->rectTrans.get());
}

}  // namespace
