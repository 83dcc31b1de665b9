/*
 * Builds a fixed scene in code: sprites, a mesh, particles and a canvas with a clickable button.
 * TestSceneBuildList registers the art and returns BuildTestScene as the sole entry; the art has
 * to be registered before the scene is built, because Art looks sprites up by path during the
 * build. Positions and colours must agree with TestSceneLayout, which gives probes the same places
 * in screen pixels.
 */
#include "runner/test_scene.h"

#include <string>

#include "content/art.h"
#include "engine/camera.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/ui.h"

namespace runner {
namespace {

using engine::Color;

// Turns the button orange and counts clicks in its label.
class TestButton : public engine::Behaviour, public engine::IPointerClickHandler {
  ENGINE_COMPONENT(TestButton)
 public:
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> label;
  int clicks = 0;
  void OnPointerClick(engine::PointerEventData&) override {
    ++clicks;
    if (image) image->color = Color::RGB(TestSceneLayout::kButtonClicked);
    if (label) label->text = "Clicked " + std::to_string(clicks);
  }
};

engine::Sprite* Art(const char* name) { return engine::Resources::Load<engine::Sprite>(name); }

}  // namespace

void BuildTestScene() {
  using namespace engine;
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->SetPosition({0, 0, -10});
  Camera* cam = camGo->AddComponent<Camera>();
  // Half the view height: 12.8 units over 1280 pixels is 100 pixels a unit.
  cam->orthographicSize = 6.4f;
  cam->backgroundColor = Color::RGB(TestSceneLayout::kClearColor);

  // A background gradient, lower half only, so the clear colour shows above.
  GameObject* bg = GameObject::Create("Background");
  auto* mesh = bg->AddComponent<MeshRenderer>();
  mesh->sortingOrder = -10;
  // Corners run bottom left, top left, top right, bottom right, and the two triangles share the
  // diagonal from 0 to 2. Equal colours along each horizontal edge make the blend vertical.
  mesh->mesh.vertices = {{-3.6f, -6.4f, 0}, {-3.6f, -1.0f, 0}, {3.6f, -1.0f, 0}, {3.6f, -6.4f, 0}};
  mesh->mesh.colors = {Color::RGB(0x3B1F4A), Color::RGB(0x24455E), Color::RGB(0x24455E), Color::RGB(0x3B1F4A)};
  mesh->mesh.triangles = {0, 1, 2, 0, 2, 3};

  GameObject* board = GameObject::Create("Board");
  // At 100 pixels a unit, y 1 lies 100 above the middle at 640, which gives kBoardY 740; the two
  // must move together.
  board->transform()->SetPosition({0, 1.0f, 0});
  board->AddComponent<SpriteRenderer>()->sprite = Art("Art/board");

  GameObject* nail = GameObject::Create("Nail");
  nail->transform()->SetPosition({-0.6f, 1.8f, 0});
  auto* nailSr = nail->AddComponent<SpriteRenderer>();
  nailSr->sprite = Art("Art/nail");
  // Orders 1 for the nail, 2 for the hammer and 5 for the sparks fix the stacking where they
  // overlap.
  nailSr->sortingOrder = 1;

  GameObject* hammer = GameObject::Create("Hammer");
  hammer->transform()->SetPosition({1.2f, 2.6f, 0});
  hammer->transform()->SetEulerAngles({0, 0, 30});
  auto* hammerSr = hammer->AddComponent<SpriteRenderer>();
  hammerSr->sprite = Art("Art/hammer");
  hammerSr->sortingOrder = 2;

  GameObject* coin = GameObject::Create("Coin");
  coin->transform()->SetPosition({-2.2f, 4.5f, 0});
  coin->transform()->SetLocalScale({1.5f, 1.5f, 1});
  auto* coinSr = coin->AddComponent<SpriteRenderer>();
  coinSr->sprite = Art("Art/coin");
  coinSr->color = Color{1, 1, 1, 0.8f};

  GameObject* sparks = GameObject::Create("Sparks");
  sparks->transform()->SetPosition({0, 2.5f, 0});
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->loop = true;
  ps->duration = 1.0f;
  // With lives of 0.6 to 1.0 seconds, about 24 to 40 particles are alive once it is running.
  ps->rateOverTime = 40;
  ps->startSpeed = {1.5f, 3.0f};
  ps->startSize = {0.08f, 0.16f};
  ps->startLifetime = {0.6f, 1.0f};
  ps->startColor = Color::RGB(0xFFD24A);
  ps->startColorAlt = Color::RGB(0xFF7A2A);
  ps->gravity = 4.0f;
  ps->spreadAngle = 120;
  ps->sortingOrder = 5;

  GameObject* canvasGo = GameObject::CreateUI("Canvas");
  canvasGo->AddComponent<Canvas>();
  auto* scaler = canvasGo->AddComponent<CanvasScaler>();
  scaler->matchWidthOrHeight = 0.5f;

  GameObject* title = GameObject::Create("Title", canvasGo->transform(), true);
  RectTransform* trt = title->rectTransform();
  trt->anchorMin = {0, 1};
  trt->anchorMax = {1, 1};
  trt->pivot = {0.5f, 1};
  // The anchors span the parent's width, so -40 makes the title 40 narrower than the canvas, 20 on
  // each side.
  trt->sizeDelta = {-40, 120};
  trt->anchoredPosition = {0, -40};
  auto* titleText = title->AddComponent<Text>();
  titleText->text = "tapsmith";
  titleText->fontSize = 72;
  titleText->alignment = TextAnchor::MiddleCenter;
  titleText->raycastTarget = false;

  GameObject* button = GameObject::Create("Button", canvasGo->transform(), true);
  RectTransform* brt = button->rectTransform();
  // On a 720x1280 screen this anchor is (360, 256), the button centre in TestSceneLayout.
  brt->anchorMin = brt->anchorMax = {0.5f, 0.2f};
  brt->sizeDelta = {360, 120};
  auto* image = button->AddComponent<Image>();
  image->color = Color::RGB(TestSceneLayout::kButtonIdle);
  GameObject* label = GameObject::Create("Label", button->transform(), true);
  RectTransform* lrt = label->rectTransform();
  lrt->anchorMin = {0, 0};
  lrt->anchorMax = {1, 1};
  // Stretched anchors with no size difference make the label fill the button exactly.
  lrt->sizeDelta = {0, 0};
  auto* text = label->AddComponent<Text>();
  text->text = "Tap me";
  text->fontSize = 44;
  text->alignment = TextAnchor::MiddleCenter;
  // The label covers the button, so it is left out of raycasts and the Image beneath takes the
  // hit.
  text->raycastTarget = false;
  auto* tb = button->AddComponent<TestButton>();
  tb->image = image;
  tb->label = text;

  GameObject* icon = GameObject::Create("Icon", canvasGo->transform(), true);
  RectTransform* irt = icon->rectTransform();
  irt->anchorMin = irt->anchorMax = {1, 0};
  irt->pivot = {1, 0};
  // The pivot is the icon's own bottom right corner, so this is a margin of 24 from both edges.
  irt->anchoredPosition = {-24, 24};
  irt->sizeDelta = {72, 72};
  auto* iconImage = icon->AddComponent<Image>();
  iconImage->sprite = Art("Art/icon_settings");
  iconImage->color = Color::RGB(0xDDE6F0);
}

std::vector<engine::SceneEntry> TestSceneBuildList() {
  content::RegisterArtAssets();
  return {{"Test", BuildTestScene}};
}

}  // namespace runner
