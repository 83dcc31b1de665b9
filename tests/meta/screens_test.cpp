// The roulette, the chest screen and the settings view, on the real game
// driven headless with a fixed local clock and taps on their controls.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/url.h"
#include "framework/canvas_behaviour.h"
#include "framework/config.h"
#include "framework/util.h"
#include "meta/button_roulette.h"
#include "meta/chest_reward.h"
#include "meta/chest_reward_item.h"
#include "meta/chest_reward_key.h"
#include "meta/config_option.h"
#include "meta/reward_fixture.h"
#include "meta/roulette_reward.h"
#include "meta/roulette_reward_section.h"
#include "meta/view_config.h"

namespace {

using namespace std::chrono_literals;
using rewardtest::RewardTest;
using tapsmith::RouletteReward;

constexpr const char* kRoulette = "Roulette.Time";

class Screens : public RewardTest {
 protected:
  void SetUp() override { Boot(); }
  void Press(engine::GameObject* go) {
    TapOn(go);
    runner->Step(2);
  }
  static engine::Transform* Open(const char* path) { return tapsmith::CInterface::Create(path); }
  // The UI object the pin's pick finds, as the view's spin end looks.
  static engine::GameObject* UnderThePin(const RouletteReward& view) {
    const glm::vec2 screen =
        tapsmith::CUtil::CanvasToScreenPoint(tapsmith::CInterface::GetCanvas(), view.m_pin->Position());
    return tapsmith::CanvasBehaviour::Pick(screen.x, screen.y);
  }
  // The section pointing most nearly at the pin, as the player sees the wheel.
  static tapsmith::RouletteRewardSection* SectionFacingThePin(const RouletteReward& view) {
    const glm::vec3 toPin = view.m_pin->Position() - view.roulette->Position();
    const glm::vec2 pin = glm::normalize(glm::vec2(toPin.x, toPin.y));
    tapsmith::RouletteRewardSection* facing = nullptr;
    float best = -2.0f;
    for (const auto& section : *view.Sections) {
      const glm::vec3 up = section->transform()->Up();
      const float along = glm::dot(glm::normalize(glm::vec2(up.x, up.y)), pin);
      if (along > best) {
        best = along;
        facing = section.get();
      }
    }
    return facing;
  }
};

TEST_F(Screens, TheRouletteButtonCountsDownToTheFreeSpin) {
  struct Case {
    const char* name;
    std::optional<std::chrono::duration<double>> ago;  // none: no stamp
    const char* shown;
    std::chrono::duration<double> later{0};  // the clock moves on after the stamp
  };
  const Case cases[] = {
      {"first run", std::nullopt, "SPIN!"},  {"just spun", 1s, "04:59"},
      {"299.9 s ago", 299s, "00:01", 0.9s},      {"300 s ago", 300s, "SPIN!"},
      {"stamp 10 s ahead", -10s, "05:10"},   {"unreadable stamp", std::nullopt, "SPIN!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PlayerPrefs::DeleteKey(kRoulette);
    if (c.ago) StampAgo(kRoulette, *c.ago);
    if (std::string(c.name) == "unreadable stamp") engine::PlayerPrefs::SetString(kRoulette, "soon");
    clock->now = rewardtest::Noon();
    clock->Advance(c.later);
    engine::GameObject* go =
        engine::GameObject::Create("Roulette", tapsmith::CInterface::GetCanvas()->Transform(), true);
    go->AddComponent<engine::Text>();
    auto* button = go->AddComponent<tapsmith::ButtonRoulette>();
    runner->Step(1);
    EXPECT_EQ(button->m_text->text, c.shown);
    EXPECT_EQ(button->Enabled(), std::string(c.shown) != "SPIN!") << "a due spin stops the countdown";
    engine::DestroyImmediate(go);
  }
}

TEST_F(Screens, ASpinPaysTheSectionUnderThePinAndTheExtraSpinKeepsTheStamp) {
  Open(RouletteReward::kPath);
  runner->Step(1);
  RouletteReward* view = RouletteReward::This.get();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->m_roll->gameObject()->ActiveSelf()) << "first run: the free spin";
  EXPECT_FALSE(view->m_ad->gameObject()->ActiveSelf());
  ASSERT_EQ(view->Sections->size(), 8u);

  int expected = 0;
  for (int spin = 0; spin < 2; ++spin) {
    SCOPED_TRACE(spin);
    clock->Advance(10s);
    Press((spin == 0 ? view->m_roll : view->m_ad)->gameObject());
    ASSERT_TRUE(view->Enabled()) << "spinning";
    if (spin == 0) {
      EXPECT_EQ(engine::PlayerPrefs::GetString(kRoulette), tapsmith::CLocalTime::Format(clock->now));
      EXPECT_FALSE(view->m_roll->gameObject()->ActiveSelf());
      EXPECT_TRUE(view->m_ad->gameObject()->ActiveSelf());
    }
    Press(view->m_ad->gameObject());  // ignored while the wheel turns
    ASSERT_TRUE(StepUntil([&] { return view->bComplete; }, 200));
    // The section pointing most nearly at the pin wins.
    const int gold = SectionFacingThePin(*view)->nGold;
    const float z = view->roulette->LocalEulerAngles().z;
    expected += gold > 0 ? gold : 0;
    ASSERT_TRUE(Land());
    EXPECT_EQ(Gold(), expected) << "wheel at " << z;
  }
  EXPECT_EQ(engine::PlayerPrefs::GetString(kRoulette),
            tapsmith::CLocalTime::Format(clock->now - 10s))
      << "the extra spin is not the free spin";
}

// Sections drawn wider than their share of the rim overlap there, and the
// pick would then take whichever is drawn last: turned a little short of
// each border, the wheel must still give the section facing the pin. On a
// border itself (247.5 degrees among them) the pin faces both neighbours
// alike, and one of them is picked: no angle leaves the pin over nothing.
TEST_F(Screens, ThePinPicksTheSectionFacingItUpToAndOnTheBorders) {
  Open(RouletteReward::kPath);
  runner->Step(1);
  RouletteReward* view = RouletteReward::This.get();
  ASSERT_NE(view, nullptr);
  const int sections = static_cast<int>(view->Sections->size());
  ASSERT_GT(sections, 0);
  const float share = 360.0f / static_cast<float>(sections);
  const float offsets[] = {-0.45f, -0.3f, 0.0f, 0.3f, 0.45f};  // of a section's share, off its middle
  for (int i = 0; i < sections; ++i)
    for (float offset : offsets) {
      const float z = share * (static_cast<float>(i) + offset);
      SCOPED_TRACE(z);
      view->roulette->SetLocalEulerAngles({0.0f, 0.0f, z});
      engine::GameObject* hit = UnderThePin(*view);
      ASSERT_NE(hit, nullptr);
      EXPECT_EQ(hit->GetComponent<tapsmith::RouletteRewardSection>(), SectionFacingThePin(*view))
          << "picked " << hit->Name();
    }
  for (int i = 0; i < sections; ++i) {
    const float z = share * (static_cast<float>(i) + 0.5f);
    SCOPED_TRACE(z);
    view->roulette->SetLocalEulerAngles({0.0f, 0.0f, z});
    engine::GameObject* hit = UnderThePin(*view);
    ASSERT_NE(hit, nullptr) << "the pin over no section";
    const auto* section = hit->GetComponent<tapsmith::RouletteRewardSection>();
    const auto* first = (*view->Sections)[static_cast<size_t>(i)].get();
    const auto* second = (*view->Sections)[static_cast<size_t>((i + 1) % sections)].get();
    EXPECT_TRUE(section == first || section == second) << "picked " << hit->Name();
  }
  // And all the way round, in steps of a tenth of a degree.
  for (int step = 0; step < 360 * 10; ++step) {
    const float z = static_cast<float>(step) * 0.1f;
    view->roulette->SetLocalEulerAngles({0.0f, 0.0f, z});
    engine::GameObject* hit = UnderThePin(*view);
    ASSERT_TRUE(hit && hit->GetComponent<tapsmith::RouletteRewardSection>()) << "nothing under the pin at " << z;
  }
}

TEST_F(Screens, KeysOpenChestsThatPayTheirValueAndTwoMoreKeysCanBeAdded) {
  engine::Transform* screen = Open("ChestReward");
  runner->Step(1);
  auto* owner = screen->GetComponentInChildren<tapsmith::ChestReward>();
  ASSERT_NE(owner, nullptr);
  ASSERT_EQ(owner->Keys->size(), 3u);
  std::vector<tapsmith::ChestRewardItem*> chests = screen->GetComponentsInChildren<tapsmith::ChestRewardItem>();
  ASSERT_EQ(chests.size(), 6u);

  // Values 50, 100, 100: exactly 250 for three keys, the last key spent first.
  for (int i = 0; i < 3; ++i) Press(chests[static_cast<size_t>(i)]->gameObject());
  EXPECT_FALSE((*owner->Keys)[0]->Is());
  Press(chests[0]->gameObject());  // opened already
  Press(chests[3]->gameObject());  // no key left
  EXPECT_EQ(chests[3]->nValue, 150);
  ASSERT_TRUE(Land());
  EXPECT_EQ(Gold(), 250);

  Press(screen->Find("Card/Expand")->gameObject());
  ASSERT_EQ(owner->Keys->size(), 5u);
  const float xs[] = {-300, -150, 0, 150, 300};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ((*owner->Keys)[i]->Is(), i < 2) << "the new keys come first";
    EXPECT_EQ((*owner->Keys)[i]->transform()->LocalPosition().x, xs[i]);
  }
  Press(screen->Find("Card/Expand")->gameObject());
  EXPECT_EQ(owner->Keys->size(), 5u) << "a full row takes no more";

  Press(chests[5]->gameObject());  // worth 300: twenty coins share it
  EXPECT_EQ(Coins().size(), 20u);
  ASSERT_TRUE(Land());
  EXPECT_EQ(Gold(), 550);
}

TEST_F(Screens, SettingsStoreEachToggleAndAgainWhenTheViewCloses) {
  std::vector<std::string> opened;
  engine::SetOpenURLHook([&](const std::string& url) { opened.push_back(url); });
  engine::Transform* view = Open(tapsmith::ViewConfig::kPath);
  runner->Step(1);
  std::vector<tapsmith::ConfigOption*> options = view->GetComponentsInChildren<tapsmith::ConfigOption>();
  ASSERT_EQ(options.size(), 3u);
  for (auto* option : options) EXPECT_TRUE(option->m_on->ActiveSelf()) << option->ID() << ": a fresh install is all on";

  tapsmith::ConfigOption* vibration = options[2];
  ASSERT_EQ(vibration->ID(), "NotVibration");
  Press(vibration->gameObject());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("NotVibration", -1), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("UseVibrate", -1), 0);
  EXPECT_FALSE(vibration->m_on->ActiveSelf());
  Press(vibration->gameObject());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("NotVibration", -1), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("UseVibrate", -1), 1);

  // The sound flag every sound play reads follows the toggle at once
  // (read before, so its remembered value must give way).
  tapsmith::ConfigOption* sound = options[0];
  ASSERT_EQ(sound->ID(), "NotSound");
  EXPECT_TRUE(tapsmith::CConfig::IsSound());
  Press(sound->gameObject());
  EXPECT_FALSE(tapsmith::CConfig::IsSound());
  Press(sound->gameObject());
  EXPECT_TRUE(tapsmith::CConfig::IsSound());

  Press(view->Find("Card/Privacy")->gameObject());
  EXPECT_EQ(opened, std::vector<std::string>{"https://tirrane.example/privacy/"});
  engine::SetOpenURLHook(nullptr);

  // The back key closes the view, and every option is stored again.
  engine::PlayerPrefs::DeleteKey("NotSound");
  engine::PlayerPrefs::SetInt("UseVibrate", 0);
  engine::InputEvent e;
  e.type = engine::InputEvent::Type::KeyDown;
  e.key = engine::Key::Escape;
  runner->Input().Push(e);
  e.type = engine::InputEvent::Type::KeyUp;
  runner->Input().Push(e);
  ASSERT_TRUE(StepUntil([] { return engine::Engine::Current().FindObjectOfType<tapsmith::ViewConfig>() == nullptr; }, 5));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("NotSound", -1), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("UseVibrate", -1), 1);
}

}  // namespace
