// UI widgets: the button click path, tabs, scroll-list rows and the sliding
// view, driven through a real engine.
#include <string>
#include <vector>

#include "engine/resources.h"
#include "framework/button_behaviour.h"
#include "framework/fade_behaviour.h"
#include "framework/safe_area_behaviour.h"
#include "framework/scroll_view_behaviour.h"
#include "framework/slide_view_behaviour.h"
#include "framework/tab_behaviour.h"
#include "framework/translate_behaviour.h"
#include "framework/ui_markers.h"
#include "framework/util.h"
#include "ui_fixture.h"

using namespace tapsmith;
using ui_test::UiTest;

namespace {

// Counts the sound and the click apart, so a test can see one happen without the other.
class CountingButton : public ButtonBehaviour {
  ENGINE_COMPONENT(CountingButton)
 public:
  int clicks = 0;
  int sounds = 0;
  void PlayClickSound() override { ++sounds; }

 protected:
  bool Click() override {
    ++clicks;
    return true;
  }
};

// OnSelect still runs the base selection before counting, while Unselect replaces the base
// behaviour and only counts.
class CountingTab : public TabBehaviour {
  ENGINE_COMPONENT(CountingTab)
 public:
  int selects = 0, unselects = 0;
  void OnSelect() override {
    TabBehaviour::OnSelect();
    ++selects;
  }
  void Unselect() override { ++unselects; }
};

// Wakes before a fade on its object and dims the fade's graphic.
class FadePrimer : public engine::Component {
  ENGINE_COMPONENT(FadePrimer)
 public:
  float alpha = 0.0f;
  // Lies outside the alpha range, so a primer that never woke cannot pass for a real reading.
  float restingAtPrime = -1.0f;
  void Awake() override {
    // The fade must already sit on the same object when this wakes, as the pointer is used
    // unchecked.
    FadeBehaviour* fade = GetComponent<FadeBehaviour>();
    // The accessor wakes the fade before it dims the graphic, so fAlpha, read next, holds the
    // alpha from before the dimming.
    fade->Alpha(alpha);
    restingAtPrime = fade->fAlpha;
  }
};

class WidgetsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Fetched on every SetUp, because tests that rebuild the engine per case would otherwise keep
    // a pointer into the destroyed one.
    canvas_ = MainCanvas();
  }
  engine::Transform* SafeArea() { return canvas_->safeArea->get()->Transform(); }
  // A full-screen image with an engine button and `T` on it.
  template <class T>
  T* MakeButton(const char* name, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent, true);
    // Anchors at opposite corners with a zero size delta stretch the object over its whole parent,
    // so a click in the middle of the screen lands on it.
    go->rectTransform()->anchorMin = {0, 0};
    go->rectTransform()->anchorMax = {1, 1};
    go->rectTransform()->sizeDelta = {0, 0};
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    // Added last, so the image and the engine button are already there when T wakes.
    return go->AddComponent<T>();
  }

  CanvasBehaviour* canvas_ = nullptr;
};

TEST_F(WidgetsTest, ClickPassesTheGateThenSoundsThenClicks) {
  // The gate stops both the sound and the click. A disabled component stops only the click, which
  // is why the third case counts 1 sound and 0 clicks.
  struct Case {
    const char* name;
    bool gate, enabled;
    int sounds, clicks;
  } cases[] = {
      {"open, enabled", true, true, 1, 1},
      {"closed gate", false, true, 0, 0},
      {"disabled component", true, false, 1, 0},
      {"closed and disabled", false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();  // a fresh engine per case
    SetUp();
    auto* button = MakeButton<CountingButton>("Button", SafeArea());
    button->SetEnabled(c.enabled);
    // Static state, so every case sets it explicitly instead of relying on what the previous one
    // left.
    CInput::bEnable = c.gate;
    Frames(1);
    Click({360, 640});
    EXPECT_EQ(button->sounds, c.sounds);
    EXPECT_EQ(button->clicks, c.clicks);
  }
}

TEST_F(WidgetsTest, GrayscaleSparesUngrayscaleImages) {
  auto* button = MakeButton<CountingButton>("Button", SafeArea());
  engine::GameObject* icon = engine::GameObject::Create("Icon", button->transform(), true);
  auto* iconImage = icon->AddComponent<engine::Image>();
  engine::GameObject* keep = engine::GameObject::Create("Keep", button->transform(), true);
  auto* keepImage = keep->AddComponent<engine::Image>();
  keep->AddComponent<Ungrayscale>();
  auto* own = button->GetComponent<engine::Image>();

  // Reaches the button's own image and its child images, and skips an image whose object carries
  // the Ungrayscale marker.
  button->Grayscale(true);
  EXPECT_TRUE(own->gray);
  EXPECT_TRUE(iconImage->gray);
  EXPECT_FALSE(keepImage->gray);
  button->Grayscale(false);
  EXPECT_FALSE(own->gray);
  EXPECT_FALSE(iconImage->gray);
}

TEST_F(WidgetsTest, TabsSelectAndReselect) {
  engine::GameObject* bar = engine::GameObject::Create("Tabs", SafeArea(), true);
  // The bar stays inactive until m_default is set, because the controller selects its default as
  // it comes up.
  bar->SetActive(false);
  auto* controller = bar->AddComponent<TabController>();
  auto* a = MakeButton<CountingTab>("A", bar->transform());
  auto* b = MakeButton<CountingTab>("B", bar->transform());
  controller->m_default = a;
  bar->SetActive(true);
  Frames(1);
  EXPECT_EQ(a->selects, 1);  // the default, before the first frame

  // Calls the tab directly, without a pointer event, so this checks only the hand-over between
  // tabs.
  b->OnClick();
  EXPECT_EQ(a->unselects, 1);
  EXPECT_EQ(b->selects, 1);
  b->OnClick();  // reselect: OnSelect again, no Unselect
  EXPECT_EQ(b->selects, 2);
  EXPECT_EQ(b->unselects, 0);
  EXPECT_EQ(a->unselects, 1);
  EXPECT_EQ(controller->m_selected->get(), b);
}

TEST_F(WidgetsTest, ScrollViewRowsFromTheSampleOrAPath) {
  auto row = [](const char* name, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent, true);
    go->AddComponent<ScrollViewItem>();
    return go;
  };
  // The template holds the row lambda by reference, so it may be instantiated only while this
  // test's locals are alive.
  engine::Resources::RegisterTemplate("Tests/Row", [&row] { return row("Row", nullptr); });
  engine::GameObject* list = engine::GameObject::Create("List", SafeArea(), true);
  // The view hides the sample as the list becomes active, so the content, the sample and the
  // scroll rect must be in place before that.
  list->SetActive(false);
  engine::GameObject* content = engine::GameObject::Create("Content", list->transform(), true);
  engine::GameObject* sample = row("Sample", content->transform());
  list->AddComponent<engine::ScrollRect>()->content = content->rectTransform();
  auto* view = list->AddComponent<ScrollViewBehaviour>();
  list->SetActive(true);
  EXPECT_FALSE(sample->ActiveSelf());  // the sample row stays hidden

  struct Case {
    const char* path;
    const char* name;
  } cases[] = {{"", "Sample(Clone)"}, {"Tests/Row", "Row(Clone)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ScrollViewItem* item = view->Create(c.path);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->gameObject()->Name(), c.name);
    // The sample is inactive, yet a row cloned from it must come out switched on.
    EXPECT_TRUE(item->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(item->transform()->Parent(), content->transform());
  }
  EXPECT_EQ(view->Create("Tests/Missing"), nullptr);
  EXPECT_FALSE(sample->ActiveSelf());
  // The hidden sample plus the two rows created; the failed path left nothing behind.
  EXPECT_EQ(content->transform()->ChildCount(), 3);
}

TEST_F(WidgetsTest, SlideInTakesAThirdOfASecond) {
  engine::GameObject* go = engine::GameObject::Create("Slide", SafeArea(), true);
  // The y of 25 shows that the slide moves only x and keeps the object's own height.
  go->rectTransform()->anchoredPosition = {0, 25};
  go->SetActive(false);
  auto* slide = go->AddComponent<SlideViewBehaviour>();
  slide->nDirection = eSlideDirection::LEFT;
  go->SetActive(true);
  engine::RectTransform* rect = go->rectTransform();
  const float w = CScreen::Width();
  ASSERT_GT(w, 0.0f);

  slide->In();
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(-w, 25));  // starts off screen on its side
  EXPECT_EQ(slide->nState, eInOut::IN);
  // Ten frames are a sixth of a second, half of the slide. Had the second In restarted the motion,
  // the view would not be home after the next ten.
  Frames(10);  // the start's In is a second one: it does nothing
  EXPECT_GT(rect->anchoredPosition.x, -w);
  EXPECT_LT(rect->anchoredPosition.x, 0.0f);
  Frames(10);
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 25));
  EXPECT_FALSE(slide->translate->get()->IsAction());

  slide->Out(eSlideDirection::NOTHING);  // leaves to its own side and goes
  // Twenty frames cover the third of a second, and one more leaves room for the object to be
  // destroyed.
  Frames(21);
  EXPECT_EQ(engine_->Find("Slide"), nullptr);
}

TEST_F(WidgetsTest, FadeTakesTheRestingAlphaAtEveryWake) {
  // The primer wakes first and, through the fade's accessor, wakes the fade
  // early and dims the graphic; the engine's own wake of the fade then takes
  // the dimmed alpha as the resting one.
  engine::GameObject* go = engine::GameObject::Create("Fade", SafeArea(), true);
  // Both components are added while the object is inactive, so they wake together on activation,
  // in the order they were added: primer first.
  go->SetActive(false);
  go->AddComponent<engine::Image>()->color.a = 0.8f;
  auto* primer = go->AddComponent<FadePrimer>();
  auto* fade = go->AddComponent<FadeBehaviour>();
  // Without a fade of its own running, only the primer changes the alpha before the checks.
  fade->AutoStart = false;
  primer->alpha = 0.3f;
  go->SetActive(true);
  EXPECT_FLOAT_EQ(primer->restingAtPrime, 0.8f);  // taken by the early wake
  EXPECT_FLOAT_EQ(fade->fAlpha, 0.3f);            // and taken again
  EXPECT_FALSE(fade->Enabled());
}

TEST_F(WidgetsTest, FadeWaitsOutItsDelayThenReachesTheRestingAlpha) {
  engine::GameObject* go = engine::GameObject::Create("Fade", SafeArea(), true);
  go->SetActive(false);
  go->AddComponent<engine::Image>()->color.a = 0.6f;
  auto* fade = go->AddComponent<FadeBehaviour>();
  fade->AutoStart = false;
  fade->delay = 0.5f;
  go->SetActive(true);
  // Must come after the activation: the resting alpha of 0.6 is already taken, so this dims the
  // graphic without changing what In fades towards.
  fade->Alpha(0.0f);
  fade->In(1.0f);
  Frames(30);  // half a second: still waiting
  EXPECT_FLOAT_EQ(fade->Alpha(), 0.0f);
  // One second in: the 0.5 s delay is over and half of the 1 s fade has run, so the alpha lies
  // strictly between the ends.
  Frames(30);
  EXPECT_GT(fade->Alpha(), 0.0f);
  EXPECT_LT(fade->Alpha(), 0.6f);
  // Makes 92 frames in all. Delay and fade need 1.5 s, or 90 frames, which leaves two to spare.
  Frames(32);  // one more second after the wait
  EXPECT_FLOAT_EQ(fade->Alpha(), 0.6f);
  EXPECT_FALSE(fade->IsAction());

  fade->Out(0.0f, -1.0f, true);  // at once, and no destroy
  EXPECT_FLOAT_EQ(fade->Alpha(), 0.0f);
  // Gives a pending destroy a frame to take effect; without it the object could still be found
  // even if Out had asked for its removal.
  Frames(1);
  EXPECT_NE(engine_->Find("Fade"), nullptr);
}

}  // namespace
