// The number count-up label and the button press feedback, on a real engine
// with a fixed clock; the button is pressed through the UI event system.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/shadow.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "standard/animation/ui_button_animation.h"
#include "standard/animation/ui_number_animation.h"
#include "standard/managers/sound_manager.h"
#include "tests/standard/standard_fixture.h"

using standard::SoundManager;
using standard::UIButtonAnimation;
using standard::UINumberAnimation;

namespace {

// Builds number labels and reads back what they display. label_ follows the label made last, so
// Shown reports on that one even if a test makes several.
class CountUpTest : public standard_test::StandardFixture {
 protected:
  UINumberAnimation* Label(float animTime = 0.2f) {
    engine::GameObject* go = engine::GameObject::CreateUI("label");
    // The animation is given no reference to this Text; it has to find it on its own object.
    label_ = go->AddComponent<engine::Text>();
    auto* number = go->AddComponent<UINumberAnimation>();
    number->animTime = animTime;
    return number;
  }
  // Every text shown, one entry per frame, starting with the present one.
  std::vector<std::string> Shown(int frames) {
    // The present text is recorded before any frame, so the result holds frames + 1 entries and
    // back() is the text after exactly that many frames.
    std::vector<std::string> seen{label_->text};
    for (int i = 0; i < frames; ++i) {
      Step();
      seen.push_back(label_->text);
    }
    return seen;
  }
  engine::Text* label_ = nullptr;
};

TEST_F(CountUpTest, InitShowsTheAffixesAndCountsUpToTheTarget) {
  UINumberAnimation* number = Label();
  number->Init(5, "x");
  EXPECT_EQ(label_->text, "x5");
  number->StartAnimation(10);
  // 14 frames of 1/60 s are 0.233 s, just past the count time of 0.2 s, so the last entry must be
  // the target.
  std::vector<std::string> seen = Shown(14);
  EXPECT_EQ(seen.front(), "x5");
  EXPECT_EQ(seen.back(), "x10");
  // substr(1) cuts off the "x" so the number can be parsed. Equal neighbours are allowed, as a
  // frame may not reach the next whole number.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(std::stoi(seen[i - 1].substr(1)), std::stoi(seen[i].substr(1)));
  EXPECT_EQ(number->Number(), 10);
}

// The two cases rule out other roundings: 7.83 would round to 8, and -2.17 would floor to -3.
TEST_F(CountUpTest, ValuesAreTruncatedTowardZero) {
  struct Case {
    int from, to;
    std::string after13;  // 0.2167 of the way: 7.83 and -2.17
  } cases[] = {{10, 0, "7"}, {0, -10, "-2"}};
  for (const Case& c : cases) {
    UINumberAnimation* number = Label(1);
    number->Init(c.from);
    number->StartAnimation(c.to);
    EXPECT_EQ(Shown(13).back(), c.after13) << c.from;
    // 47 of the 60 frames remain, so another second certainly finishes the count.
    Run(1);
    EXPECT_EQ(label_->text, std::to_string(c.to));
  }
}

TEST_F(CountUpTest, DelayWaitsForGameTimeEvenWhenCountingInRealTime) {
  UINumberAnimation* number = Label();
  number->delayTime = 1;
  number->Init(0);
  // Frames still run at time scale 0, but game time stands still, so two seconds of them use up
  // none of the delay.
  engine::Time::SetTimeScale(0);
  number->StartAnimation(50);
  Run(2);
  EXPECT_EQ(label_->text, "0");
  engine::Time::SetTimeScale(1);
  // 0.95 s is still inside the delay of 1 s. The next 0.35 s brings the total to 1.3 s, beyond the
  // 1.2 s that delay and count need together.
  Run(0.95f);
  EXPECT_EQ(label_->text, "0");
  Run(0.35f);  // the rest of the delay and the whole count
  EXPECT_EQ(label_->text, "50");
}

TEST_F(CountUpTest, NewCountContinuesFromTheValueShownAndInitStopsIt) {
  UINumberAnimation* number = Label(1);
  number->Init(0);
  number->StartAnimation(100);
  Run(0.5f);
  // Kept aside because Number moves on with the next count, which has to start from this value.
  // The tolerance of 2 covers the frame or so around the halfway point.
  const int shown = number->Number();
  EXPECT_NEAR(shown, 50, 2);
  number->StartAnimation(0);
  // Starting a new count must not make the label jump.
  EXPECT_EQ(label_->text, std::to_string(shown));
  Run(0.5f);
  EXPECT_NEAR(number->Number(), shown / 2, 2);

  // Init arrives halfway through the count down to 0. If that count went on, the text after the
  // next second would show its target and not 7.
  number->Init(7, "", " pts");
  Run(1);
  EXPECT_EQ(label_->text, "7 pts");
  // An inactive label keeps its text; the value is stored all the same.
  number->gameObject()->SetActive(false);
  number->Init(9);
  EXPECT_EQ(number->Number(), 9);
  EXPECT_EQ(label_->text, "7 pts");
}

// Adds pointer input, sound and one button on a canvas to the label fixture. A test queues mouse
// events, a Step delivers them, and the result is read from the button's scale, shadow and colour
// and from the sounds the mixer recorded.
class ButtonAnimationTest : public CountUpTest {
 protected:
  ButtonAnimationTest() {
    events_ = engine_.AddModule(std::make_unique<engine::EventSystem>());
    // Nothing is heard, but the mixer can still record what was played, and Clicks counts that.
    mixer_ = &engine_.AddModule(std::make_unique<engine::AudioModule>(engine::AudioMixer::Output::Silent))->Mixer();
    // Registers a clip made in memory under the path that clipInfos names below, so no sound file
    // has to exist.
    engine::Resources::RegisterAsset("Sounds/click", [] {
      auto data = std::make_shared<engine::AudioClipData>();
      data->name = "click";
      data->samples.assign(4800, 0.1f);
      return std::make_shared<engine::AudioClip>(data);
    });
    engine::GameObject* soundGo = engine::GameObject::Create("Sound");
    // Off until the sources, the clip list and the button index are set. buttonClipIndex 0 picks
    // the single entry of clipInfos.
    soundGo->SetActive(false);
    auto* sound = soundGo->AddComponent<SoundManager>();
    sound->oneShotAudioSource = engine::GameObject::Create("OneShot", soundGo->transform())->AddComponent<engine::AudioSource>();
    sound->loopAudioSource = engine::GameObject::Create("Loop", soundGo->transform())->AddComponent<engine::AudioSource>();
    sound->clipInfos = {{"click", "Sounds/click", "wav"}};
    sound->buttonClipIndex = 0;
    soundGo->SetActive(true);

    engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = engine::GameObject::Create("Button", canvas->transform(), true);
    go->SetActive(false);
    go->rectTransform()->sizeDelta = {200, 200};
    // A start scale other than 1 shows how the press is computed: it takes 0.05 off, giving 1.95,
    // whereas a factor of 0.95 would give 1.9.
    go->rectTransform()->SetLocalScale(glm::vec3(2.0f));
    image_ = go->AddComponent<engine::Image>();
    button_ = go->AddComponent<engine::Button>();
    button_->targetGraphic = image_;
    shadow_ = go->AddComponent<engine::Shadow>();
    shadow_->effectDistance = {4, -4};
    anim_ = go->AddComponent<UIButtonAnimation>();
    go->SetActive(true);
    Step();
    // Switched on after the first frame, so a sound played during setup would not be counted.
    mixer_->SetRecording(true);
  }
  // This just queues the event; the button reacts when the next Step handles the queue.
  void Mouse(engine::InputEvent::Type type) {
    engine::InputEvent e;
    e.type = type;
    e.position = {360, 640};  // the middle of the screen, where the button sits
    input_->Push(e);
  }
  void Down() {
    // The move puts the pointer over the button before the press arrives in the same frame.
    Mouse(engine::InputEvent::Type::MouseMove);
    Mouse(engine::InputEvent::Type::MouseDown);
    Step();
  }
  void Up() {
    Mouse(engine::InputEvent::Type::MouseUp);
    Step();
  }
  float Scale() const { return anim_->transform()->LocalScale().x; }
  size_t Clicks() const { return mixer_->Recorded().size(); }

  engine::EventSystem* events_;
  engine::AudioMixer* mixer_;
  engine::Image* image_;
  engine::Button* button_;
  engine::Shadow* shadow_;
  UIButtonAnimation* anim_;
};

// Either way one press and release makes exactly one sound; the flag chooses which half makes it.
TEST_F(ButtonAnimationTest, ReactionPlaysOnPressOrOnRelease) {
  struct Case {
    bool onDown;
    size_t afterDown, afterUp;
  } cases[] = {{true, 1, 1}, {false, 0, 1}};
  for (const Case& c : cases) {
    // Without this the second case would also count the first case's sound.
    mixer_->ClearRecorded();
    anim_->playReactionOnDown = c.onDown;
    Down();
    EXPECT_EQ(Clicks(), c.afterDown) << c.onDown;
    Up();
    EXPECT_EQ(Clicks(), c.afterUp) << c.onDown;
  }
}

TEST_F(ButtonAnimationTest, PressShrinksTowardThePressedLookAndReleaseRestoresAtOnce) {
  anim_->clickedShadowDist = {0, 0};
  Down();
  Run(0.05f);  // mid-press
  EXPECT_GT(Scale(), 1.95f);
  EXPECT_LT(Scale(), 2.0f);
  Up();
  // Compared exactly, in the frame of the release: the look is put back to its stored values, not
  // eased back.
  EXPECT_EQ(Scale(), 2.0f);
  EXPECT_EQ(shadow_->effectDistance, glm::vec2(4, -4));

  Down();
  Run(0.5f);
  // The last step is the last one below 0.1 s: short of the full 0.05.
  EXPECT_NEAR(Scale(), 2.0f - 0.05f * (5.0f / 6.0f), 1e-3f);
  // The shadow stops at the same 5/6 of its way from 4 to 0, which leaves 4/6.
  EXPECT_NEAR(shadow_->effectDistance.x, 4.0f / 6.0f, 1e-3f);
  Up();
  EXPECT_EQ(Scale(), 2.0f);
  EXPECT_EQ(shadow_->effectDistance, glm::vec2(4, -4));
}

TEST_F(ButtonAnimationTest, StayClickedHoldsThePressedLookUntilReleased) {
  anim_->StayClicked();
  Run(0.5f);
  EXPECT_EQ(image_->color.r, button_->pressedColor.r);
  // Here the full 0.05 is reached, unlike the pointer press above, which stops one step short.
  EXPECT_FLOAT_EQ(Scale(), 1.95f);
  anim_->ReleaseClicked();
  Run(0.2f);
  EXPECT_EQ(image_->color.r, button_->normalColor.r);
  EXPECT_EQ(Scale(), 2.0f);
}

}  // namespace
