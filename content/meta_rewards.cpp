// The reward screens for a phone in portrait (laid out on the 720 x 1280
// canvas): each view dims the play behind it and holds a card in the middle
// with its title, its content, its buttons and a close control in the
// card's top right corner.
#include "content/meta_rewards.h"

#include <cmath>
#include <string>

#include "content/art.h"
#include "content/meta_ui.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "framework/button_behaviour.h"
#include "meta/button_roulette_reward_ad.h"
#include "meta/button_setting.h"
#include "meta/chest_reward.h"
#include "meta/chest_reward_item.h"
#include "meta/chest_reward_key.h"
#include "framework/config.h"
#include "meta/config_option.h"
#include "meta/gold.h"
#include "meta/interface_event_listener.h"
#include "meta/offline_reward.h"
#include "meta/reward_initialize.h"
#include "meta/roulette_reward.h"
#include "meta/roulette_reward_section.h"
#include "meta/take_item.h"
#include "meta/tirrane_event_listener.h"
#include "meta/ui_gold.h"
#include "meta/view_config.h"
#include "meta/weekly_reward.h"
#include "meta/weekly_reward_daily.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using namespace meta_ui;

const Color kCard = Color::RGB(0x1E2A40);  // opaque: nothing of the play shows through
const Color kGold = Color::RGB(0xFFD45A);
const Color kGreen = Color::RGB(0x3DBE6B);
const Color kBlue = Color::RGB(0x3D8BE8);
const Color kSlot = Color::RGB(0x2B3A55);
const Color kSlotActive = Color::RGB(0xE8A33D);

// The publisher's site; its privacy policy lies under "/privacy/".
constexpr const char* kPublisherDomain = "https://tirrane.example";

engine::Sprite* Art(const char* name) { return engine::Resources::Load<engine::Sprite>(name); }

engine::Image* Icon(GameObject* go, const char* art, Color color = Color::White()) {
  engine::Image* image = Panel(go, color);
  image->sprite = Art(art);
  return image;
}

// A full-screen view root that keeps taps off the play, and its card.
template <class View>
View* ViewRoot(const char* name, glm::vec2 cardSize, GameObject** card) {
  GameObject* root = Fill(name, nullptr);
  Panel(root, Color::Black().WithAlpha(0.7f), true);
  View* view = root->AddComponent<View>();
  *card = Node("Card", root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, cardSize);
  Panel(*card, kCard, true);
  return view;
}

void Title(GameObject* card, const char* text) {
  Label(Node("Title", card->transform(), {0.5f, 1.0f}, {0.0f, -70.0f}, {520.0f, 80.0f}), text, 54,
        TextAnchor::MiddleCenter, kGold);
}

// A button with a coloured face and a label; `behaviour` (if any) goes on it.
GameObject* TextButton(const char* name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size, const char* text, Color face) {
  GameObject* go = Node(name, parent, anchor, position, size);
  auto* button = go->AddComponent<engine::Button>();
  button->targetGraphic = Panel(go, face, true);
  Label(Fill("Label", go->transform()), text, 40, TextAnchor::MiddleCenter);
  return go;
}

// The close control in the card's top right corner.
void CloseButton(GameObject* card) {
  GameObject* go = Node("Close", card->transform(), {1.0f, 1.0f}, {-45.0f, -45.0f}, {70.0f, 70.0f});
  auto* button = go->AddComponent<engine::Button>();
  button->targetGraphic = Icon(go, "Art/icon_close");
  button->targetGraphic->raycastTarget = true;
  go->AddComponent<tapsmith::ButtonClose>();
}

template <class T>
void OnClick(GameObject* button, T* target, void (T::*method)(engine::Var, engine::Var)) {
  button->GetComponent<engine::Button>()->onClick.push_back(engine::Callback::Of(target, method));
}

// ---------------------------------------------------------------- coin

GameObject* BuildCoin() {
  GameObject* coin = Node("Coin", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f});
  Icon(coin, "Art/coin");  // no raycast target: coins never catch taps
  coin->AddComponent<tapsmith::TakeItem>();
  return coin;
}

// ---------------------------------------------------------------- offline

GameObject* BuildOfflineReward() {
  GameObject* card = nullptr;
  auto* view = ViewRoot<tapsmith::OfflineReward>("OfflineReward", {600.0f, 640.0f}, &card);
  engine::Transform* t = card->transform();
  Title(card, "WELCOME BACK");
  Label(Node("Caption", t, {0.5f, 1.0f}, {0.0f, -140.0f}, {520.0f, 50.0f}), "Gold earned while you were away", 30,
        TextAnchor::MiddleCenter);
  // The coin over the amount, both on the card's middle line, so the pair
  // stays centred whatever the amount's width.
  Icon(Node("Coin", t, {0.5f, 0.5f}, {0.0f, 75.0f}, {110.0f, 110.0f}), "Art/coin");
  view->m_value = Label(Node("Value", t, {0.5f, 0.5f}, {0.0f, -45.0f}, {480.0f, 110.0f}), "0", 80,
                        TextAnchor::MiddleCenter, kGold);
  GameObject* pick = TextButton("Pick", t, {0.5f, 0.0f}, {-140.0f, 110.0f}, {240.0f, 100.0f}, "CLAIM", kBlue);
  GameObject* ad = TextButton("Ad", t, {0.5f, 0.0f}, {140.0f, 110.0f}, {240.0f, 100.0f}, "CLAIM x2", kGreen);
  view->m_buttonPick = pick->rectTransform();
  view->m_buttonAd = ad->rectTransform();
  OnClick(pick, view, &tapsmith::OfflineReward::funcPick);
  OnClick(ad, view, &tapsmith::OfflineReward::funcAd);
  CloseButton(card);
  return view->gameObject();
}

// ---------------------------------------------------------------- weekly

constexpr int kWeeklyGold[tapsmith::WeeklyReward::kDays] = {50, 100, 150, 200, 250, 300, 500};

void BuildWeeklySlot(engine::Transform* parent, int day, glm::vec2 position, glm::vec2 size) {
  const std::string name = "Day" + std::to_string(day);
  GameObject* go = Node(name.c_str(), parent, {0.5f, 1.0f}, position, size);
  Panel(go, kSlot);
  auto* slot = go->AddComponent<tapsmith::WeeklyRewardDaily>();
  slot->nDaily = day;
  slot->nGold = kWeeklyGold[day - 1];

  GameObject* active = Fill("Active", go->transform());
  Panel(active, kSlotActive);
  active->SetActive(false);
  slot->m_active = active;

  Label(Node("Day", go->transform(), {0.5f, 1.0f}, {0.0f, -28.0f}, {size.x, 40.0f}), "DAY " + std::to_string(day),
        28, TextAnchor::MiddleCenter);
  Icon(Node("Coin", go->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f}), "Art/coin");
  Label(Node("Gold", go->transform(), {0.5f, 0.0f}, {0.0f, 28.0f}, {size.x, 40.0f}), std::to_string(slot->nGold), 30,
        TextAnchor::MiddleCenter, kGold);

  GameObject* check = Node("Check", go->transform(), {1.0f, 1.0f}, {-26.0f, -26.0f}, {48.0f, 48.0f});
  Icon(check, "Art/icon_check", kGreen);
  check->SetActive(false);
  slot->m_check = check;
}

GameObject* BuildWeeklyReward() {
  GameObject* card = nullptr;
  auto* view = ViewRoot<tapsmith::WeeklyReward>("WeeklyReward", {640.0f, 820.0f}, &card);
  engine::Transform* t = card->transform();
  Title(card, "DAILY REWARD");
  // Days 1 to 4 on the first row, 5 to 7 below, in hierarchy order.
  constexpr float kStep = 145.0f;
  const glm::vec2 slot(130.0f, 170.0f);
  for (int day = 1; day <= 4; ++day)
    BuildWeeklySlot(t, day, {(static_cast<float>(day) - 2.5f) * kStep, -220.0f}, slot);
  for (int day = 5; day <= 7; ++day) BuildWeeklySlot(t, day, {(static_cast<float>(day) - 6.0f) * kStep, -410.0f}, slot);
  GameObject* claim = TextButton("Claim", t, {0.5f, 0.0f}, {0.0f, 100.0f}, {320.0f, 100.0f}, "CLAIM", kGreen);
  view->m_buttonClaim = claim->rectTransform();
  OnClick(claim, view, &tapsmith::WeeklyReward::funcClaim);
  CloseButton(card);
  return view->gameObject();
}

// ---------------------------------------------------------------- roulette

// Every section pays gold: a section worth 0 would start the challenge,
// and this build has no challenge scene.
struct Prize {
  int gold;
  uint32_t colour;
};
constexpr Prize kPrizes[] = {{10, 0x3D8BE8}, {50, 0xE8A33D}, {300, 0xD9534F}, {20, 0x3DBE6B},
                             {100, 0x8E5BD9}, {30, 0x3D8BE8}, {200, 0xE8A33D}, {40, 0x3DBE6B}};
constexpr int kSections = static_cast<int>(std::size(kPrizes));
constexpr float kWheelRadius = 250.0f;
// The pin's point, just inside the rim: the pin itself stands outside the
// wheel, clear of every label.
constexpr float kPinRadius = 232.0f;
// Labels stand across their section at this radius (their middle).
constexpr float kLabelRadius = 160.0f;
constexpr float kLabelHeight = 50.0f;
constexpr float kWheelY = 40.0f;  // the wheel's centre above the card's

float SectionHalfAngle() { return 3.14159265f / static_cast<float>(kSections); }

// Canvas units by which neighbouring section rects overlap at the pin's
// radius. Rects that only touched there would meet on the border line in
// exact arithmetic only; rounding leaves a sliver between them at some
// borders (247.5 degrees was one), where the pin would pick nothing and the
// spin pay nothing.
constexpr float kSectionSeam = 1.0f;

// One wheel section: a spoke-shaped rect from the wheel's centre, turned to
// its place, which the pin's pick hits; it is not drawn. At the pin's radius
// neighbouring rects overlap by kSectionSeam across the line halfway between
// them, so the section picked under the pin is the one pointing most nearly
// at it, and in a band about a quarter of a degree wide across a border one
// of the two that meet there. What shows is its wedge, which meets its neighbours'
// along those lines, and its label, which fits inside the wedge.
void BuildSection(engine::Transform* wheel, int index, engine::Sprite* wedge) {
  const Prize& prize = kPrizes[index];
  const float half = SectionHalfAngle();
  const float width = 2.0f * kPinRadius * std::sin(half) + kSectionSeam;
  const std::string name = "Section" + std::to_string(index);
  GameObject* go = Node(name.c_str(), wheel, {0.5f, 0.5f}, {0.0f, 0.0f}, {width, kWheelRadius});
  go->rectTransform()->pivot = {0.5f, 0.0f};
  go->transform()->SetLocalEulerAngles({0.0f, 0.0f, -360.0f / static_cast<float>(kSections) * static_cast<float>(index)});
  Panel(go, Color::Clear(), true);  // the pin's pick hits the section itself
  auto* section = go->AddComponent<tapsmith::RouletteRewardSection>();
  section->nGold = prize.gold;

  GameObject* face = Node("Face", go->transform(), {0.5f, 0.0f}, {0.0f, 0.0f},
                          {2.0f * kWheelRadius * std::sin(half), kWheelRadius});
  face->rectTransform()->pivot = {0.5f, 0.0f};
  Panel(face, Color::RGB(prize.colour))->sprite = wedge;

  // As wide as the wedge is at the label's inner edge, less a margin.
  const float labelWidth = 2.0f * (kLabelRadius - 0.5f * kLabelHeight) * std::tan(half) - 12.0f;
  engine::Text* label = Label(Node("Label", go->transform(), {0.5f, 0.0f}, {0.0f, kLabelRadius},
                                   {labelWidth, kLabelHeight}),
                              std::to_string(prize.gold), 40, TextAnchor::MiddleCenter);
  label->bestFit = true;
  label->minSize = 14;
  label->maxSize = 42;

  GameObject* effect = GameObject::Create("Effect", go->transform());
  auto* particles = effect->AddComponent<engine::ParticleSystem>();
  particles->playOnAwake = false;
  particles->bursts = {{0.0f, 24}};
  particles->startColor = kGold;
  effect->SetActive(false);
  section->m_particle = particles;
}

GameObject* BuildRouletteReward() {
  constexpr const char* kWedgePath = "Art/wheel_section";
  if (!engine::Resources::Exists(kWedgePath))
    engine::Resources::RegisterAsset(kWedgePath, [] { return MakeWedgeSprite(360.0f / static_cast<float>(kSections)); });
  GameObject* card = nullptr;
  auto* view = ViewRoot<tapsmith::RouletteReward>("RouletteReward", {660.0f, 940.0f}, &card);
  engine::Transform* t = card->transform();
  Title(card, "LUCKY WHEEL");
  Icon(Node("Rim", t, {0.5f, 0.5f}, {0.0f, kWheelY}, glm::vec2(2.0f * kWheelRadius + 24.0f)), "Art/disc", kGold);
  GameObject* wheel = Node("Wheel", t, {0.5f, 0.5f}, {0.0f, kWheelY}, {2 * kWheelRadius, 2 * kWheelRadius});
  for (int i = 0; i < kSections; ++i) BuildSection(wheel->transform(), i, Art(kWedgePath));
  view->roulette = wheel->transform();
  view->vRotation = {0.0f, 0.0f, 720.0f};
  Icon(Node("Hub", t, {0.5f, 0.5f}, {0.0f, kWheelY}, glm::vec2(84.0f)), "Art/disc", kCard);

  // The pin points down at the rim from above the wheel; its position (the
  // point) lies over the top section.
  GameObject* pin = Node("Pin", t, {0.5f, 0.5f}, {0.0f, kWheelY + kPinRadius}, {48.0f, 72.0f});
  pin->rectTransform()->pivot = {0.5f, 0.0f};
  Icon(pin, "Art/pin");
  view->m_pin = pin->rectTransform();

  GameObject* roll = TextButton("Roll", t, {0.5f, 0.0f}, {0.0f, 100.0f}, {320.0f, 100.0f}, "SPIN", kGreen);
  view->m_roll = roll->AddComponent<tapsmith::ItemBehaviour>();
  OnClick(roll, view, &tapsmith::RouletteReward::funcRoll);
  GameObject* ad = TextButton("Ad", t, {0.5f, 0.0f}, {0.0f, 100.0f}, {320.0f, 100.0f}, "SPIN AGAIN", kBlue);
  view->m_ad = ad->AddComponent<tapsmith::ButtonRouletteRewardAd>();
  CloseButton(card);
  return view->gameObject();
}

// ---------------------------------------------------------------- settings

template <class Option>
void BuildOption(engine::Transform* parent, const char* id, const char* text, float y) {
  GameObject* row = Node(id, parent, {0.5f, 1.0f}, {0.0f, y}, {520.0f, 100.0f});
  Label(Node("Label", row->transform(), {0.0f, 0.5f}, {150.0f, 0.0f}, {300.0f, 80.0f}), text, 40,
        TextAnchor::MiddleLeft);
  GameObject* toggle = Node("Toggle", row->transform(), {1.0f, 0.5f}, {-70.0f, 0.0f}, {120.0f, 64.0f});
  auto* button = toggle->AddComponent<engine::Button>();
  button->targetGraphic = Panel(toggle, kSlot, true);
  GameObject* on = Fill("On", toggle->transform(), {6.0f, 6.0f}, {6.0f, 6.0f});
  Icon(on, "Art/icon_check", kGreen);
  // The stored flags are "off" flags: the mark shows while one is clear.
  auto* option = toggle->AddComponent<Option>();
  option->id = id;
  option->inverse = true;
  option->m_on = on;
}

GameObject* BuildConfig() {
  GameObject* card = nullptr;
  auto* view = ViewRoot<tapsmith::ViewConfig>("Config", {600.0f, 700.0f}, &card);
  engine::Transform* t = card->transform();
  Title(card, "SETTINGS");
  BuildOption<tapsmith::ConfigOption>(t, tapsmith::CConfigKey::strNotSound, "SOUND", -190.0f);
  BuildOption<tapsmith::ConfigBgsound>(t, tapsmith::CConfigKey::strNotBgsound, "MUSIC", -310.0f);
  BuildOption<tapsmith::ConfigVibrate>(t, tapsmith::CConfigKey::strNotVibration, "VIBRATION", -430.0f);
  GameObject* privacy = TextButton("Privacy", t, {0.5f, 0.0f}, {0.0f, 90.0f}, {360.0f, 90.0f}, "PRIVACY POLICY", kSlot);
  privacy->AddComponent<tapsmith::ButtonSetting>()->strDomain = kPublisherDomain;
  CloseButton(card);
  return view->gameObject();
}

// ---------------------------------------------------------------- chests

constexpr const char* kChestKeyPath = "ChestRewardKey";
constexpr int kChestValues[] = {50, 100, 100, 150, 200, 300};

GameObject* BuildChestKey(engine::Transform* parent) {
  GameObject* key = Node("Key", parent, {0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 90.0f});
  Icon(key, "Art/icon_lock", kGold);
  key->AddComponent<tapsmith::ChestRewardKey>();
  return key;
}

GameObject* BuildChestReward() {
  GameObject* card = nullptr;
  auto* view = ViewRoot<tapsmith::ViewBehaviour>("ChestReward", {680.0f, 900.0f}, &card);
  engine::Transform* t = card->transform();
  Title(card, "OPEN A CHEST");
  auto* chests = card->AddComponent<tapsmith::ChestReward>();

  GameObject* keys = Node("Keys", t, {0.5f, 1.0f}, {0.0f, -180.0f}, {640.0f, 100.0f});
  chests->layerKeys = keys->transform();
  chests->keySample = engine::Resources::Load<GameObject>(kChestKeyPath);
  for (int i = 0; i < 3; ++i)
    BuildChestKey(keys->transform())->transform()->SetLocalPosition({tapsmith::ChestReward::kKeyX[i + 1], 0.0f, 0.0f});

  // Two rows of three chests.
  for (int i = 0; i < static_cast<int>(std::size(kChestValues)); ++i) {
    const std::string name = "Chest" + std::to_string(i);
    const glm::vec2 at((static_cast<float>(i % 3) - 1.0f) * 200.0f, -360.0f - static_cast<float>(i / 3) * 210.0f);
    GameObject* chest = TextButton(name.c_str(), t, {0.5f, 1.0f}, at, {170.0f, 170.0f},
                                   std::to_string(kChestValues[i]).c_str(), kSlotActive);
    chest->AddComponent<tapsmith::ChestRewardItem>()->nValue = kChestValues[i];
  }
  GameObject* expand = TextButton("Expand", t, {0.5f, 0.0f}, {0.0f, 90.0f}, {320.0f, 90.0f}, "+2 KEYS", kGreen);
  OnClick(expand, chests, &tapsmith::ChestReward::funcExpand);
  CloseButton(card);
  return view->gameObject();
}

GameObject* BuildThirdparts() {
  GameObject* root = GameObject::Create("Thirdparts");
  root->AddComponent<tapsmith::TirraneEventListener>();
  return root;
}

}  // namespace

void RegisterMetaRewardTemplates() {
  engine::Resources::RegisterTemplate(tapsmith::CCoin::kCoinPath, BuildCoin);
  engine::Resources::RegisterTemplate(tapsmith::OfflineReward::kPath, BuildOfflineReward);
  engine::Resources::RegisterTemplate(tapsmith::WeeklyReward::kPath, BuildWeeklyReward);
  engine::Resources::RegisterTemplate(tapsmith::RouletteReward::kPath, BuildRouletteReward);
  engine::Resources::RegisterTemplate(tapsmith::ViewConfig::kPath, BuildConfig);
  engine::Resources::RegisterTemplate(kChestKeyPath, [] { return BuildChestKey(nullptr); });
  engine::Resources::RegisterTemplate("ChestReward", BuildChestReward);
  engine::Resources::RegisterTemplate(tapsmith::RewardInitialize::kPath, [] {
    GameObject* root = GameObject::Create(tapsmith::RewardInitialize::kPath);
    root->AddComponent<tapsmith::RewardInitialize>();
    return root;
  });
  engine::Resources::RegisterTemplate("Thirdparts", BuildThirdparts);
}

void AttachGoldCounter(GameObject* canvas) {
  if (!canvas) return;
  auto* hud = canvas->GetComponentInChildren<tapsmith::InterfaceEventListener>(true);
  if (!hud || !hud->m_gold) return;
  GameObject* gold = hud->m_gold->gameObject();
  if (!gold->GetComponent<tapsmith::uiGold>()) gold->AddComponent<tapsmith::uiGold>();
}

}  // namespace content
