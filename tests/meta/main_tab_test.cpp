// The main menu's tabs: the selected tab's icon grows to 1.65 and its mark
// shows; the others go back to scale 1 without a mark.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/ui.h"
#include "framework/scale_behaviour.h"
#include "framework/tab_behaviour.h"
#include "meta/main_tab_behaviour.h"
#include "tests/framework/ui_fixture.h"

namespace {

using tapsmith::MainTabBehaviour;

class MainTabTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas_ = MainCanvas();
    bar_ = engine::GameObject::Create("Tabs", canvas_->transform(), true);
    bar_->SetActive(false);
    controller_ = bar_->AddComponent<tapsmith::TabController>();
  }
  // A tab with an icon that eases its scale (0.1 s) and a selection mark.
  MainTabBehaviour* Tab(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name, bar_->transform(), true);
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    engine::GameObject* icon = engine::GameObject::Create(name + "Icon", go->transform(), true);
    icon->AddComponent<tapsmith::ScaleBehaviour>()->fSpeed = 10.0f;
    auto* tab = go->AddComponent<MainTabBehaviour>();
    tab->m_select = engine::GameObject::Create(name + "Mark", go->transform(), true);
    tab->m_select->SetActive(false);
    return tab;
  }
  static float IconScale(MainTabBehaviour* tab) { return tab->transform()->GetChild(0)->LocalScale().x; }
  static bool Marked(MainTabBehaviour* tab) { return tab->m_select->ActiveSelf(); }

  tapsmith::CanvasBehaviour* canvas_ = nullptr;
  engine::GameObject* bar_ = nullptr;
  tapsmith::TabController* controller_ = nullptr;
};

TEST_F(MainTabTest, TheSelectedTabGrowsItsIconAndShowsItsMark) {
  MainTabBehaviour* home = Tab("Home");
  MainTabBehaviour* shop = Tab("Shop");
  controller_->m_default = home;
  bar_->SetActive(true);
  Frames(10);
  EXPECT_FLOAT_EQ(IconScale(home), MainTabBehaviour::kSelectedScale);
  EXPECT_EQ(home->transform()->GetChild(0)->LocalScale().z, 1.0f);
  EXPECT_TRUE(Marked(home));
  EXPECT_FLOAT_EQ(IconScale(shop), 1.0f);
  EXPECT_FALSE(Marked(shop));

  shop->OnClick();
  Frames(10);
  EXPECT_FLOAT_EQ(IconScale(shop), MainTabBehaviour::kSelectedScale);
  EXPECT_TRUE(Marked(shop));
  EXPECT_FLOAT_EQ(IconScale(home), 1.0f) << "the old tab shrinks back";
  EXPECT_FALSE(Marked(home));
}

// Selected while its bar is still inactive, the tab wakes first and finds
// its icon; the icon's motion survives the engine's own wake on activation.
TEST_F(MainTabTest, SelectingATabBeforeItWakesStillScalesItsIcon) {
  MainTabBehaviour* tab = Tab("Home");
  tab->OnSelect();
  EXPECT_TRUE(Marked(tab));
  bar_->SetActive(true);
  Frames(10);
  EXPECT_FLOAT_EQ(IconScale(tab), MainTabBehaviour::kSelectedScale);
}

}  // namespace
