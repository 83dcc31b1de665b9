// UI: rect-transform layout, the canvas scaler, the ordered pick, pointer
// events (click, drag cancelling a click), the scroll view and text layout.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/ui.h"

using namespace engine;

namespace {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineConfig c;
    c.memoryPrefs = true;
    engine_ = std::make_unique<Engine>(c);
    input_ = engine_->AddModule(std::make_unique<Input>());
    engine_->AddModule(std::make_unique<EventSystem>());
    render_ = engine_->AddModule(std::make_unique<RenderModule>());
  }
  Canvas* MakeCanvas(const char* name, int order) {
    GameObject* go = GameObject::CreateUI(name);
    Canvas* c = go->AddComponent<Canvas>();
    c->sortingOrder = order;
    go->AddComponent<CanvasScaler>();
    return c;
  }
  GameObject* MakeImage(const char* name, Transform* parent, glm::vec2 pos, glm::vec2 size) {
    GameObject* go = GameObject::Create(name, parent, true);
    go->rectTransform()->anchoredPosition = pos;
    go->rectTransform()->sizeDelta = size;
    go->AddComponent<Image>();
    return go;
  }
  // A masked scroll view at the centre, its content `contentHeight` tall
  // and anchored at its top.
  struct ScrollView {
    GameObject* view;
    RectTransform* content;
    ScrollRect* scroll;
  };
  ScrollView MakeScrollView(Canvas* canvas, glm::vec2 size, float contentHeight) {
    GameObject* view = MakeImage("View", canvas->transform(), {0, 0}, size);
    view->AddComponent<RectMask2D>();
    GameObject* content = GameObject::Create("Content", view->transform(), true);
    RectTransform* crt = content->rectTransform();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, contentHeight};
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = crt;
    return {view, crt, scroll};
  }
  void Frame() { engine_->Step(1.0f / 60); }
  void Mouse(InputEvent::Type type, glm::vec2 at) {
    InputEvent ev;
    ev.type = type;
    ev.position = at;
    input_->Push(ev);
    Frame();
  }
  std::vector<std::string> PickNames(glm::vec2 at) {
    std::vector<std::string> out;
    for (auto& r : UiRaycastAll(at)) out.push_back(r.gameObject->Name());
    return out;
  }
  std::unique_ptr<Engine> engine_;
  Input* input_ = nullptr;
  RenderModule* render_ = nullptr;
};

TEST_F(UiTest, RectTransformLayoutTable) {
  GameObject* parent = GameObject::CreateUI("Parent");
  parent->rectTransform()->sizeDelta = {400, 200};  // rect (-200,-100) 400x200
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect rect;
    glm::vec2 local;
    glm::vec2 offsetMin, offsetMax;  // corners from the anchors' corners
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}, {0, 0}, {-50, -25}, {50, 25}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-190, -80, 380, 160}, {0, 0}, {10, 20}, {-10, -20}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {80, 30}, {10, -10}, {0, -30, 80, 30}, {-190, 90}, {10, -40}, {90, -10}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {0, 5}, {-200, 0, 400, 60}, {0, -95}, {0, 5}, {0, 65}},
      {"right half, pivot right", {0.5f, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {-4, 0}, {-200, -100, 200, 200}, {196, 0}, {-4, 0}, {-4, 0}},
  };
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create(c.name, parent->transform(), true);
    RectTransform* rt = go->rectTransform();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->anchoredPosition = c.anchoredPosition;
    EXPECT_EQ(rt->GetRect(), c.rect) << c.name;
    glm::vec3 lp = rt->LocalPosition();
    EXPECT_FLOAT_EQ(lp.x, c.local.x) << c.name;
    EXPECT_FLOAT_EQ(lp.y, c.local.y) << c.name;
    EXPECT_EQ(rt->OffsetMin(), c.offsetMin) << c.name;
    EXPECT_EQ(rt->OffsetMax(), c.offsetMax) << c.name;
    // Setting the offsets back reproduces the same layout.
    glm::vec2 omin = rt->OffsetMin(), omax = rt->OffsetMax();
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
    rt->SetOffsetMin(omin);
    rt->SetOffsetMax(omax);
    EXPECT_EQ(rt->GetRect(), c.rect) << c.name << " after setting offsets";
  }
}

TEST(CanvasScalerTest, FactorForScreenSizes) {
  CanvasScaler s;
  struct Case {
    glm::vec2 screen;
    float match;
    float factor;
  };
  const Case cases[] = {
      {{720, 1280}, 0.0f, 1.0f},  {{1440, 2560}, 0.5f, 2.0f}, {{360, 1280}, 0.0f, 0.5f}, {{360, 1280}, 1.0f, 1.0f},
      {{360, 1280}, 0.5f, 0.70710678f},  // geometric mean of 0.5 and 1
      {{1080, 1920}, 1.0f, 1.5f},
  };
  for (const Case& c : cases) {
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.FactorFor(c.screen), c.factor, 1e-5) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  s.scaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  s.scaleFactor = 3;
  EXPECT_EQ(s.FactorFor({100, 100}), 3);
}

TEST_F(UiTest, CanvasLaysItselfOutForTheScreen) {
  Canvas* c = MakeCanvas("Canvas", 0);
  Screen::State().width = 1440;
  Screen::State().height = 2560;
  c->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
  GameObject* corner = MakeImage("Corner", c->transform(), {0, 0}, {100, 100});
  corner->rectTransform()->anchorMin = corner->rectTransform()->anchorMax = {1, 1};
  corner->rectTransform()->pivot = {1, 1};
  c->UpdateLayout();
  EXPECT_EQ(c->gameObject()->rectTransform()->sizeDelta, glm::vec2(720, 1280));
  glm::vec2 q[4];
  corner->GetComponent<Image>()->ScreenCorners(q);
  EXPECT_NEAR(q[2].x, 1440, 1e-3);  // upper right at the screen's corner
  EXPECT_NEAR(q[2].y, 2560, 1e-3);
  EXPECT_NEAR(q[0].x, 1240, 1e-3);  // 100 units = 200 pixels
}

TEST_F(UiTest, PickIsTopMostFirstAcrossCanvasesAndHonoursTargetsGroupsAndMasks) {
  Canvas* back = MakeCanvas("Back", 0);
  Canvas* front = MakeCanvas("Front", 5);
  MakeImage("BackPanel", back->transform(), {0, 0}, {600, 600});
  GameObject* child = MakeImage("BackChild", GameObject::Create("Group", back->transform(), true)->transform(), {0, 0}, {200, 200});
  MakeImage("FrontBadge", front->transform(), {0, 0}, {100, 100});
  GameObject* label = MakeImage("Label", front->transform(), {0, 0}, {100, 100});
  label->GetComponent<Image>()->raycastTarget = false;
  Frame();
  glm::vec2 centre{360, 640};
  EXPECT_EQ(PickNames(centre), (std::vector<std::string>{"FrontBadge", "BackChild", "BackPanel"}));
  EXPECT_EQ(PickNames({360 + 150, 640}), (std::vector<std::string>{"BackPanel"}));
  EXPECT_TRUE(PickNames({5, 5}).empty());

  // Re-sorting the canvases re-orders the pick.
  front->sortingOrder = -1;
  EXPECT_EQ(PickNames(centre), (std::vector<std::string>{"BackChild", "BackPanel", "FrontBadge"}));
  // A group that does not block raycasts hides its subtree from the pick.
  child->transform()->Parent()->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(PickNames(centre), (std::vector<std::string>{"BackPanel", "FrontBadge"}));
  // A mask clips its children's hits (and they stay hit inside it).
  GameObject* viewport = MakeImage("Viewport", back->transform(), {0, 0}, {100, 100});
  viewport->AddComponent<RectMask2D>();
  viewport->GetComponent<Image>()->raycastTarget = false;
  MakeImage("Clipped", viewport->transform(), {0, 0}, {400, 400});
  EXPECT_EQ(PickNames({360 + 150, 640}), (std::vector<std::string>{"BackPanel"}));
  EXPECT_EQ(PickNames(centre).front(), "Clipped");
  // Inactive objects and disabled graphics are not hit.
  front->gameObject()->SetActive(false);
  back->transform()->Find("BackPanel")->gameObject()->GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(PickNames({360 + 150, 640}), std::vector<std::string>{});
}

// A graphic's canvas is kept between frames, so each way the hierarchy can
// change under it must be seen: re-parenting it or anything above it,
// canvases added, nested, moved out and destroyed. The root canvas list
// (drawing order) follows the same changes.
TEST_F(UiTest, GraphicsFollowTheirCanvasThroughHierarchyChanges) {
  Canvas* a = MakeCanvas("A", 0);
  Canvas* b = MakeCanvas("B", 1);
  GameObject* holder = GameObject::Create("Holder", a->transform(), true);
  Image* image = MakeImage("Image", holder->transform(), {0, 0}, {10, 10})->GetComponent<Image>();
  GameObject* nest = GameObject::Create("Nest", a->transform(), true);
  auto roots = [] {
    std::vector<Canvas*> out;
    RootCanvasesInDrawOrder(out);
    return out;
  };
  EXPECT_EQ(image->DrawingCanvas(), a);
  Canvas* inner = nullptr;
  struct Step {
    const char* what;
    std::function<void()> act;
    std::function<Canvas*()> expected;
  };
  const Step steps[] = {
      {"the graphic re-parented", [&] { image->transform()->SetParent(b->transform()); }, [&] { return b; }},
      {"back under a parent, the parent re-parented",
       [&] { image->transform()->SetParent(holder->transform()), holder->transform()->SetParent(b->transform()); },
       [&] { return b; }},
      {"a canvas above it, nested in B: still drawn by B",
       [&] {
         holder->transform()->SetParent(nest->transform());
         nest->transform()->SetParent(b->transform());
         inner = nest->AddComponent<Canvas>();
       },
       [&] { return b; }},
      {"the nested canvas moved out to the root: drawn by it", [&] { nest->transform()->SetParent(nullptr); },
       [&] { return inner; }},
      {"that canvas destroyed: no canvas above", [&] { Destroy(inner); }, [] { return nullptr; }},
      {"moved under A", [&] { nest->transform()->SetParent(a->transform()); }, [&] { return a; }},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(image->DrawingCanvas(), s.expected()) << s.what;
    Frame();
    EXPECT_EQ(image->DrawingCanvas(), s.expected()) << s.what << " (after the frame)";
    // The canvas found agrees with a fresh search.
    Canvas* own = Canvas::Of(image->gameObject());
    EXPECT_EQ(image->DrawingCanvas(), own ? own->RootCanvas() : nullptr) << s.what;
    if (s.expected() == inner) {
      EXPECT_EQ(roots(), (std::vector<Canvas*>{a, inner, b})) << s.what;
    }
  }
  EXPECT_EQ(roots(), (std::vector<Canvas*>{a, b}));
  // A canvas on an inactive object leaves the list; active again, it is back
  // in its place.
  a->gameObject()->SetActive(false);
  EXPECT_EQ(roots(), (std::vector<Canvas*>{b}));
  a->gameObject()->SetActive(true);
  b->sortingOrder = 0;
  EXPECT_EQ(roots(), (std::vector<Canvas*>{a, b}));
}

// A button reads the canvas groups above it every frame: a group's flag is
// read live, and groups added, removed or left behind by a move are seen.
TEST_F(UiTest, ButtonInteractableFollowsTheGroupsAboveIt) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  GameObject* panel = GameObject::Create("Panel", canvas->transform(), true);
  GameObject* go = MakeImage("Button", panel->transform(), {0, 0}, {100, 100});
  Button* button = go->AddComponent<Button>();
  EXPECT_TRUE(button->IsInteractable());
  CanvasGroup* group = panel->AddComponent<CanvasGroup>();
  EXPECT_TRUE(button->IsInteractable());
  group->interactable = false;
  EXPECT_FALSE(button->IsInteractable());
  go->transform()->SetParent(canvas->transform());
  EXPECT_TRUE(button->IsInteractable()) << "moved out of the group";
  go->transform()->SetParent(panel->transform());
  EXPECT_FALSE(button->IsInteractable());
  Destroy(group);
  EXPECT_TRUE(button->IsInteractable()) << "a group being destroyed no longer counts";
  canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  EXPECT_FALSE(button->IsInteractable()) << "a group added higher up";
  EXPECT_EQ(button->IsInteractable(), IsInteractable(go));
}

// Records the pointer events it receives.
class Recorder : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
  ENGINE_COMPONENT(Recorder)
 public:
  std::vector<std::string> events;
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
};

TEST_F(UiTest, ClickReachesTheNearestHandlerAndADragInAScrollViewCancelsIt) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  // A scroll view: viewport 400x400 at the centre, content 400x1000 anchored
  // at its top, one button inside.
  const ScrollView list = MakeScrollView(canvas, {400, 400}, 1000);
  RectTransform* crt = list.content;
  ScrollRect* scroll = list.scroll;
  GameObject* button = MakeImage("Button", crt, {0, -100}, {200, 100});
  button->rectTransform()->anchorMin = button->rectTransform()->anchorMax = {0.5f, 1};
  GameObject* icon = MakeImage("Icon", button->transform(), {0, 0}, {40, 40});
  auto* rec = button->AddComponent<Recorder>();
  Frame();
  // The button's centre: view top is 640 + 200 = 840; 100 below that.
  glm::vec2 at{360, 740};
  ASSERT_EQ(UiRaycastAll(at).front().gameObject.get(), icon);

  // A press and release on the icon reach the button, the nearest handler up.
  Mouse(InputEvent::Type::MouseDown, at);
  Mouse(InputEvent::Type::MouseUp, at);
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up", "click"}));

  // Releasing elsewhere: up without a click.
  rec->events.clear();
  Mouse(InputEvent::Type::MouseDown, at);
  Mouse(InputEvent::Type::MouseUp, {5, 5});
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up"}));

  // Dragging the content up by 150: the press becomes a drag of the scroll
  // view; the button gets its up then, and no click.
  rec->events.clear();
  Mouse(InputEvent::Type::MouseDown, at);
  Mouse(InputEvent::Type::MouseMove, at + glm::vec2(0, 50));
  Mouse(InputEvent::Type::MouseMove, at + glm::vec2(0, 150));
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up"}));
  EXPECT_GT(crt->anchoredPosition.y, 90.0f);
  Mouse(InputEvent::Type::MouseUp, at + glm::vec2(0, 150));
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up"}));
  float afterDrag = crt->anchoredPosition.y;
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_GT(crt->anchoredPosition.y, afterDrag) << "inertia carries it on";
  EXPECT_LE(crt->anchoredPosition.y, 600.0f + 1e-3f) << "within the content's range";

  // Dragged down past the top: elastic, less than the pointer moved, and it
  // springs back to the top edge after release.
  scroll->SetNormalizedPosition({0, 1});
  EXPECT_NEAR(crt->anchoredPosition.y, 0, 1e-3);
  Mouse(InputEvent::Type::MouseDown, at);
  Mouse(InputEvent::Type::MouseMove, at - glm::vec2(0, 50));
  Mouse(InputEvent::Type::MouseMove, at - glm::vec2(0, 200));
  float pulled = crt->anchoredPosition.y;
  EXPECT_LT(pulled, -20.0f);
  EXPECT_GT(pulled, -150.0f) << "the rubber band gives less than the pointer moved";
  Mouse(InputEvent::Type::MouseUp, at - glm::vec2(0, 200));
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NEAR(crt->anchoredPosition.y, 0, 0.5f);
  EXPECT_NEAR(scroll->NormalizedPosition().y, 1, 1e-3);
}

TEST_F(UiTest, TextGlyphsFollowTheTextAlignmentAndBestFit) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  GameObject* go = GameObject::Create("Text", canvas->transform(), true);
  go->rectTransform()->sizeDelta = {300, 100};
  Text* t = go->AddComponent<Text>();
  t->text = "Hi there";
  t->fontSize = 30;
  t->alignment = TextAnchor::MiddleCenter;
  Frame();
  const auto& glyphs = t->Glyphs();
  ASSERT_EQ(glyphs.size(), 7u) << "one quad a visible character";
  EXPECT_EQ(glyphs[0].codepoint, 'H');
  EXPECT_EQ(glyphs[2].charIndex, 3) << "the space is skipped, not its index";
  // Centred: the ink's left and right margins match within a few units.
  float left = glyphs.front().corners[0].x, right = glyphs.back().corners[2].x;
  EXPECT_NEAR(left + right, 0, 6);
  EXPECT_LT(glyphs[0].corners[0].x, glyphs[1].corners[0].x);
  // Best fit shrinks a long text until it fits the box, on several lines.
  t->text = "A rather long sentence that cannot fit on one line at forty";
  t->bestFit = true;
  t->minSize = 8;
  t->maxSize = 40;
  int size = t->ResolvedFontSize();
  EXPECT_LT(size, 40);
  EXPECT_GE(size, 8);
  glm::vec2 extent = t->PreferredSize();
  EXPECT_LE(extent.x, 300.01f);
  EXPECT_LE(extent.y, 100.01f);
  int lines = 0;
  for (const auto& g : t->Glyphs()) lines = std::max(lines, g.line + 1);
  EXPECT_GE(lines, 2);
}

}  // namespace

TEST_F(UiTest, AScrollListsRowsOutsideItsClipAreSkippedWithWhatTheyHold) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  // A 400x300 list at the centre; rows of 100 from its top, each with an
  // icon. Rows 0-2 lie inside, row 3 straddles the lower edge, 4-9 below.
  RectTransform* crt = MakeScrollView(canvas, {400, 300}, 1000).content;
  Transform* content = crt;
  for (int i = 0; i < 10; ++i) {
    const std::string rowName = "Row" + std::to_string(i), iconName = "Icon" + std::to_string(i);
    GameObject* row = MakeImage(rowName.c_str(), content, {0, -50.0f - 100.0f * i + (i >= 3 ? 40 : 0)}, {380, 100});
    row->rectTransform()->anchorMin = row->rectTransform()->anchorMax = {0.5f, 1};
    MakeImage(iconName.c_str(), row->transform(), {0, 0}, {40, 40});
  }
  Frame();
  std::vector<std::string> visited;
  WalkCanvas(*canvas, [&](const UiVisit& v) { visited.push_back(v.graphic->gameObject()->Name()); });
  EXPECT_EQ(visited, (std::vector<std::string>{"View", "Row0", "Icon0", "Row1", "Icon1", "Row2", "Icon2", "Row3", "Icon3"}));
  // Scrolled down by 500: rows 5 to 8 are the ones in view.
  crt->anchoredPosition.y = 500;
  Frame();
  visited.clear();
  WalkCanvas(*canvas, [&](const UiVisit& v) { visited.push_back(v.graphic->gameObject()->Name()); });
  EXPECT_EQ(visited, (std::vector<std::string>{"View", "Row5", "Icon5", "Row6", "Icon6", "Row7", "Icon7", "Row8", "Icon8"}));
}
