// Views and the UI root: the canvas set-up and its safe area, opening and
// releasing views by path, and the UI pick over the listed canvases.
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "framework/camera_behaviour.h"
#include "framework/interface_behaviour.h"
#include "framework/layer.h"
#include "framework/safe_area_behaviour.h"
#include "ui_fixture.h"

using namespace tapsmith;
using ui_test::UiTest;

namespace {

class ViewsTest : public UiTest {};

engine::RectTransform* SafeRect(CanvasBehaviour* canvas) {
  return canvas->safeArea->get()->Transform();
}

// Screens are 2x the 720 x 1280 layout (landscape too: the scaler matches
// width and height half each), so 2 pixels make 1 canvas unit.
TEST_F(ViewsTest, SafeAreaInsetsEachSideInCanvasUnits) {
  struct Case {
    const char* name;
    int width, height;
    engine::Rect safe;
    glm::vec2 offsetMin, offsetMax;
  } cases[] = {
      {"no inset", 1440, 2560, {0, 0, 1440, 2560}, {0, 0}, {0, 0}},
      {"notch on top, bar below", 1440, 2560, {0, 40, 1440, 2420}, {0, 20}, {0, -50}},
      {"portrait sides apart", 1440, 2560, {60, 0, 1360, 2560}, {30, 0}, {-10, 0}},
      {"landscape, left cut-out", 2560, 1440, {80, 0, 2480, 1440}, {40, 0}, {-40, 0}},
      {"landscape, right cut-out and bar", 2560, 1440, {0, 30, 2480, 1410}, {40, 15}, {-40, -15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();  // a fresh engine per case
    SetUp();
    engine::ScreenState& screen = engine_->screen();
    screen.width = c.width;
    screen.height = c.height;
    screen.safeArea = c.safe;
    CanvasBehaviour* canvas = MainCanvas();
    engine::RectTransform* safe = SafeRect(canvas);
    EXPECT_EQ(safe->OffsetMin(), c.offsetMin);
    EXPECT_EQ(safe->OffsetMax(), c.offsetMax);
    // The canvas itself keeps the whole screen.
    EXPECT_EQ(glm::vec2(canvas->Width(), canvas->Height()), glm::vec2(c.width, c.height) / 2.0f);
  }
}

TEST_F(ViewsTest, SafeAreaFollowsTheScreenWhenItTurns) {
  CanvasBehaviour* canvas = MainCanvas();  // 720 x 1280, no inset
  Frames(1);
  engine::ScreenState& screen = engine_->screen();
  screen.width = 2560;
  screen.height = 1440;
  screen.safeArea = {80, 0, 2480, 1440};
  Frames(1);
  EXPECT_EQ(SafeRect(canvas)->OffsetMin(), glm::vec2(40, 0));
  EXPECT_EQ(SafeRect(canvas)->OffsetMax(), glm::vec2(-40, 0));
}

TEST_F(ViewsTest, BareCanvasGainsItsCameraAndSafeArea) {
  engine::GameObject* go = engine::GameObject::CreateUI("Bare");
  go->SetActive(false);
  engine::Canvas* raw = go->AddComponent<engine::Canvas>();
  auto* canvas = go->AddComponent<CanvasBehaviour>();
  canvas->nDepth = eCanvasDepth::CONTENT_UI;
  canvas->nDepthOffset = 5;
  go->SetActive(true);

  engine::Transform* child = go->transform()->Find("Camera");
  ASSERT_NE(child, nullptr);
  engine::Camera* cam = child->gameObject()->GetComponent<engine::Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(canvas->Camera(), child->gameObject()->GetComponent<CameraBehaviour>());
  EXPECT_EQ(cam->depth, 7.0f);
  EXPECT_TRUE(cam->orthographic);
  EXPECT_EQ(cam->nearClipPlane, -10.0f);
  EXPECT_EQ(cam->farClipPlane, 10.0f);
  EXPECT_EQ(cam->cullingMask, 1u << CLayer::nUI);
  EXPECT_EQ(cam->clearFlags, engine::Camera::ClearFlags::Depth);
  EXPECT_EQ(raw->renderMode, engine::Canvas::RenderMode::Camera);
  EXPECT_EQ(raw->worldCamera.get(), cam);
  ASSERT_NE(go->transform()->Find("SafeArea"), nullptr);
  EXPECT_NE(go->transform()->Find("SafeArea")->gameObject()->GetComponent<SafeAreaBehaviour>(), nullptr);

  // The camera sits below the canvas it draws; laying the canvas out every
  // frame must not carry the camera (and the canvas) away.
  Frames(3);
  const glm::vec3 camera = cam->transform()->Position();
  Frames(3);
  EXPECT_EQ(cam->transform()->Position(), camera);
  EXPECT_EQ(canvas->Transform()->Position(), camera + glm::vec3(0, 0, raw->planeDistance));
}

TEST_F(ViewsTest, EveryCreateMakesAViewAndReleaseDestroysIt) {
  engine::Resources::RegisterTemplate("Tests/View", [] {
    auto* root = engine::GameObject::CreateUI("View");
    root->AddComponent<ViewBehaviour>();
    return root;
  });
  engine::Resources::RegisterTemplate("Tests/Plain", [] {
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    plain->transform()->SetLocalPosition({5, 6, 7});
    return plain;
  });
  EXPECT_EQ(CInterface::Create("Tests/View"), nullptr);  // no canvas yet
  CanvasBehaviour* canvas = MainCanvas();

  engine::Transform* a = CInterface::Create("Tests/View");
  engine::Transform* b = CInterface::Create("Tests/View");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Parent(), canvas->Transform());
  EXPECT_EQ(CInterface::Create(""), nullptr);
  EXPECT_EQ(CInterface::Create("Tests/Missing"), nullptr);

  engine::Ref<engine::Transform> first(a), second(b);
  EXPECT_TRUE(a->gameObject()->GetComponent<ViewBehaviour>()->Release());
  Frames(1);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);

  // A plain-transform root cannot be placed: none, and the instance stays
  // under the canvas at its template's own position.
  EXPECT_EQ(CInterface::CreateAt(1, 2, 3, "Tests/Plain"), nullptr);
  Frames(1);
  engine::GameObject* plain = engine_->Find("Plain(Clone)");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->transform()->Parent(), canvas->Transform());
  EXPECT_EQ(plain->transform()->LocalPosition(), glm::vec3(5, 6, 7));
  engine::RectTransform* placed = CInterface::CreateAt(1, 2, 3, "Tests/View");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->Position(), glm::vec3(1, 2, 3));
}

// One of the play's own views (a hint, a count-down): the play runs on.
class OwnView : public ViewBehaviour {
  ENGINE_COMPONENT(OwnView)
 public:
  bool HoldsPlay() const override { return false; }
};

// A view that ends the play, as the failure screen does.
class EndView : public ViewBehaviour {
  ENGINE_COMPONENT(EndView)
 public:
  bool HoldsPlay() const override { return false; }
  bool EndsPlay() const override { return true; }
};

template <class T>
void RegisterView(const char* path) {
  engine::Resources::RegisterTemplate(path, [] {
    auto* root = engine::GameObject::CreateUI("View");
    root->AddComponent<T>();
    return root;
  });
}

// The facade's questions over the views open under the canvas: any view,
// one that holds the play, one that ends it, the first of a type. A
// released view is no longer open, from the moment it is released.
TEST_F(ViewsTest, TheFacadeTellsWhichKindsOfViewAreOpen) {
  RegisterView<ViewBehaviour>("Tests/Holding");
  RegisterView<OwnView>("Tests/Own");
  RegisterView<EndView>("Tests/End");
  MainCanvas();
  struct Case {
    std::vector<const char*> open;
    bool any, held, over;
  };
  const Case cases[] = {
      {{}, false, false, false},
      {{"Tests/Holding"}, true, true, false},
      {{"Tests/Own"}, true, false, false},
      {{"Tests/End"}, true, false, true},
      {{"Tests/Own", "Tests/End", "Tests/Holding"}, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::vector<std::string>(c.open.begin(), c.open.end())));
    std::vector<InterfaceBehaviour*> views;
    for (const char* path : c.open) views.push_back(CInterface::Create(path)->gameObject()->GetComponent<InterfaceBehaviour>());
    EXPECT_EQ(CInterface::IsViewOpen(), c.any);
    EXPECT_EQ(CInterface::IsPlayHeld(), c.held);
    EXPECT_EQ(CInterface::IsPlayOver(), c.over);
    InterfaceBehaviour* end = nullptr;  // the one made from "Tests/End", past any other view
    for (size_t i = 0; i < views.size(); ++i)
      if (std::string_view(c.open[i]) == "Tests/End") end = views[i];
    EXPECT_EQ(CInterface::OpenView<EndView>(), end);
    for (InterfaceBehaviour* view : views) view->Release();
    // Released, still in the tree until the frame ends: no longer open.
    EXPECT_FALSE(CInterface::IsViewOpen());
    EXPECT_FALSE(CInterface::IsPlayHeld());
    EXPECT_FALSE(CInterface::IsPlayOver());
    EXPECT_EQ(CInterface::OpenView<EndView>(), nullptr);
    Frames(1);
  }
}

TEST_F(ViewsTest, PickAsksTheCanvasesInOrderOfWaking) {
  // Two canvases over the whole 720 x 1280 screen: the first has a graphic
  // in the lower-left corner only, the second one everywhere.
  auto makeCanvas = [](const char* name, glm::vec2 imageSize, glm::vec2 anchor) {
    engine::GameObject* go = engine::GameObject::CreateUI(name);
    go->AddComponent<engine::Canvas>();
    go->AddComponent<CanvasBehaviour>();
    engine::GameObject* image = engine::GameObject::Create(std::string(name) + "Image", go->transform(), true);
    image->rectTransform()->anchorMin = image->rectTransform()->anchorMax = anchor;
    image->rectTransform()->pivot = anchor;
    image->rectTransform()->sizeDelta = imageSize;
    image->AddComponent<engine::Image>();
    return image;
  };
  engine::GameObject* corner = makeCanvas("First", {100, 100}, {0, 0});
  engine::GameObject* full = makeCanvas("Second", {720, 1280}, {0.5f, 0.5f});
  Frames(1);
  EXPECT_EQ(CanvasBehaviour::GetList().size(), 2u);
  EXPECT_EQ(CanvasBehaviour::Pick(360, 640), full);  // only the second has one there
  EXPECT_EQ(CanvasBehaviour::Pick(50, 50), corner);  // both do: the first canvas wins
  engine::DestroyImmediate(full->transform()->Parent()->gameObject());
  EXPECT_EQ(CanvasBehaviour::GetList().size(), 1u);
  EXPECT_EQ(CanvasBehaviour::Pick(360, 640), nullptr);
}

}  // namespace
