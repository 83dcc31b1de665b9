// The social and settings pages, the settings row, the page indicator and
// the underline effect.
#include <memory>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/sprite_atlas.h"
#include "standard/managers/access_manager.h"
#include "standard/managers/sound_manager.h"
#include "standard/managers/sprite_atlas_manager.h"
#include "standard/screens/list_indicator.h"
#include "standard/screens/settings_button.h"
#include "standard/screens/settings_screen.h"
#include "standard/screens/social_screen.h"
#include "standard/screens/underline.h"
#include "tests/standard/common_ui_scene.h"
#include "tests/standard/standard_fixture.h"

using engine::GameObject;
using standard::SocialScreen;
using standard_test::Click;
using standard_test::MakeButton;

namespace {

// Leaves each test with an open page for character 7, a reachable network and an atlas holding
// that character's preview. The two callbacks append to taken_ and closed_, so a test can check
// how often they ran as well as with which argument: a gift given twice would show as {7, 7}.
class SocialScreenTest : public standard_test::StandardFixture {
 protected:
  // The base fixture has already built the engine when this initializer runs, so the shell's
  // objects have a running engine to live in.
  SocialScreenTest() : shell_(standard_test::BuildShell()) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
    engine::Resources::RegisterAsset("Previews", [] {
      auto atlas = std::make_shared<engine::SpriteAtlas>();
      auto s = engine::Sprite::Create(std::make_shared<engine::Texture>(1, 1));
      // The name is the id padded to two digits, 7 becoming "07". It has to match characterId
      // below, or the page finds no preview to show.
      s->SetName("07");
      atlas->Add(s);
      return atlas;
    });
    GameObject* atlasGo = GameObject::Create("Atlas");
    // The component is added while its object is off, so it wakes at SetActive(true) with
    // spriteAtlas already filled in. Adding it to an active object would wake it before the
    // assignment.
    atlasGo->SetActive(false);
    atlasGo->AddComponent<standard::SpriteAtlasManager>()->spriteAtlas =
        engine::Resources::Load<engine::SpriteAtlas>("Previews");
    atlasGo->SetActive(true);

    GameObject* go = GameObject::Create("Social", true);
    // Kept off for the same reason: the id, the image, the four buttons and both callbacks must be
    // in place before the page wakes and before Show runs.
    go->SetActive(false);
    screen_ = go->AddComponent<SocialScreen>();
    screen_->characterId = 7;
    screen_->characterImage = GameObject::Create("Preview", go->transform(), true)->AddComponent<engine::Image>();
    screen_->instagramButton = MakeButton("Instagram", go->transform());
    screen_->facebookButton = MakeButton("Facebook", go->transform());
    screen_->twitterButton = MakeButton("Twitter", go->transform());
    screen_->notNowButton = MakeButton("NotNow", go->transform());
    screen_->TakeAction = [this](int id) { taken_.push_back(id); };
    screen_->CloseAction = [this](bool took) { closed_.push_back(took); };
    go->SetActive(true);
    screen_->Show();
  }
  standard_test::ShellScene shell_;
  SocialScreen* screen_ = nullptr;
  std::vector<int> taken_;
  std::vector<bool> closed_;
};

// Follows one visit on a clock: the click at 0 s gives the gift at once, the back button and a
// second link are tried at 1.0 s, and by 2.1 s the page has closed.
TEST_F(SocialScreenTest, AVisitGivesTheGiftAndClosesTwoSecondsLater) {
  ASSERT_TRUE(screen_->characterImage->sprite);
  // The suffix shows that the image holds a copy taken out of the atlas, not the registered sprite
  // itself, so comparing sprite pointers would fail here.
  EXPECT_EQ(screen_->characterImage->sprite->Name(), "07(Clone)");
  EXPECT_EQ(SocialScreen::CharacterId(), 7);

  Click(screen_->instagramButton.get());
  EXPECT_EQ(opened_.size(), 1u);
  EXPECT_EQ(taken_, std::vector<int>{7});
  EXPECT_TRUE(standard::AccessManager::Social());
  Run(1.0f);
  screen_->OnClickBackButton();  // blocked while the gift is on its way
  Click(screen_->twitterButton.get());  // opens the page, gives nothing more
  EXPECT_EQ(opened_.size(), 2u);
  EXPECT_TRUE(screen_->gameObject()->ActiveSelf());
  Run(1.1f);
  EXPECT_FALSE(screen_->gameObject()->ActiveSelf());
  // The second link was clicked at 1.0 s, so a close of its own would fall due at 3.0 s. Running
  // on to 3.6 s gives such a late close, or a second gift, time to show up in the vectors.
  Run(1.5f);
  EXPECT_EQ(taken_, std::vector<int>{7});
  EXPECT_EQ(closed_, std::vector<bool>{true});  // closed once
}

// Without a network the click opens no address and sets no social flag, but brings up the shell's
// internet window. The page itself stays usable, so the not-now button can still close it,
// reporting false.
TEST_F(SocialScreenTest, NotNowClosesWithoutTheGiftAndNoNetworkGivesNothing) {
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  Click(screen_->facebookButton.get());
  EXPECT_TRUE(opened_.empty());
  EXPECT_TRUE(taken_.empty());
  EXPECT_FALSE(standard::AccessManager::Social());
  EXPECT_TRUE(shell_.internet->gameObject()->ActiveSelf());
  Click(screen_->notNowButton.get());
  EXPECT_EQ(closed_, std::vector<bool>{false});
  EXPECT_FALSE(screen_->gameObject()->ActiveSelf());
}

// ---------------------------------------------------------------- settings

class SettingsScreenTest : public standard_test::StandardFixture {
 protected:
  // Builds a full-screen page with a backdrop and two buttons above it. Real taps need true
  // rectangles, hence the canvas and the render module, which the other page's tests do without
  // because they click the buttons directly.
  SettingsScreenTest() {
    engine_.AddModule(std::make_unique<engine::RenderModule>());  // lays the canvas out each frame
    GameObject* canvas = GameObject::Create("Canvas", true);
    canvas->AddComponent<engine::Canvas>();
    GameObject* go = GameObject::Create("Settings", canvas->transform(), true);
    go->SetActive(false);
    screen_ = go->AddComponent<standard::SettingsScreen>();
    Stretch(go->rectTransform());
    // Created before the buttons, so it lies beneath them and a tap on a button meets the button
    // first. Moving it after them would make it cover both.
    GameObject* blind = GameObject::Create("Blind", go->transform(), true);
    blind->AddComponent<engine::Image>();
    Stretch(blind->rectTransform());
    screen_->BackButton = MakeButton("Back", go->transform());  // 100 x 100 in the middle
    screen_->SoundButton = MakeButton("Sound", go->transform());
    // Moved up so that the two buttons don't overlap. With 100 units of height, the back button
    // spans -50 to 50 and this one 150 to 250, which leaves the middle of the screen to the back
    // button.
    screen_->SoundButton->gameObject()->rectTransform()->anchoredPosition = {0, 200};
    screen_->SoundImage = screen_->SoundButton->GetComponent<engine::Image>();
    on_ = engine::Sprite::Create(std::make_shared<engine::Texture>(1, 1));
    off_ = engine::Sprite::Create(std::make_shared<engine::Texture>(1, 1));
    // on_ and off_ keep the sprites alive for the whole test, so the tests can tell by address
    // which of the two the image shows.
    screen_->SoundOn = on_.get();
    screen_->SoundOff = off_.get();
    go->SetActive(true);
    screen_->Show();
  }
  // Makes a rectangle as large as its parent: the anchors sit on the parent's opposite corners,
  // and sizeDelta, which is added to the span between them, is zero.
  static void Stretch(engine::RectTransform* rt) {
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
  }
  // Sends a whole tap through the input module instead of calling a button. One event object
  // serves for both halves, so press and release share a position, and the two frames let both be
  // handled before the test looks at the page.
  void Tap(glm::vec2 at) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::MouseDown;
    e.position = at;
    input_->Push(e);
    e.type = engine::InputEvent::Type::MouseUp;
    input_->Push(e);
    Step(2);
  }
  standard::SettingsScreen* screen_ = nullptr;
  std::shared_ptr<engine::Sprite> on_, off_;
};

// The fixture clears the preferences, so the loop volume starts at its default of 0.5. Muting must
// bring it to 0 and swap the icon, and the second click must bring back both, while the one-shot
// mute stays untouched.
TEST_F(SettingsScreenTest, MusicButtonMutesAndUnmutesTheLoopsOnly) {
  Click(screen_->SoundButton.get());
  EXPECT_EQ(screen_->SoundImage->sprite.get(), off_.get());
  EXPECT_TRUE(standard::SoundManager::MuteLoop());
  EXPECT_EQ(standard::SoundManager::VolumeLoop(), 0.0f);
  EXPECT_FALSE(standard::SoundManager::MuteOneShot());
  Click(screen_->SoundButton.get());
  EXPECT_EQ(screen_->SoundImage->sprite.get(), on_.get());
  EXPECT_FALSE(standard::SoundManager::MuteLoop());
  EXPECT_EQ(standard::SoundManager::VolumeLoop(), 0.5f);
}

// The page closes when the topmost thing under the tap is the backdrop. The first tap has the
// backdrop under it too, but beneath the back button, and so must leave the page open.
TEST_F(SettingsScreenTest, ATapOnTheBareBackdropCloses) {
  glm::vec2 middle(engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f);
  Tap(middle);  // on the back button lying over the backdrop
  EXPECT_TRUE(screen_->gameObject()->ActiveSelf());
  // Stops the test here when nothing was hit, because front() on an empty list is undefined.
  ASSERT_FALSE(screen_->touchResults.empty());
  EXPECT_EQ(screen_->touchResults.front().gameObject->Name(), "Back");
  // Near a corner, away from both buttons, where the stretched backdrop is what the tap meets.
  Tap({10, 10});
  EXPECT_FALSE(screen_->gameObject()->ActiveSelf());
}

// ---------------------------------------------------------------- small pieces

class UiPiecesTest : public standard_test::StandardFixture {};

// Init adds its listener without dropping earlier ones, so two calls followed by one click count
// 2. Code that reuses a row has to reckon with the old action still firing.
TEST_F(UiPiecesTest, SettingsButtonFillsItsRowAndAddsAListenerPerInit) {
  GameObject* go = GameObject::Create("Row", true);
  auto* row = go->AddComponent<standard::SettingsButton>();
  row->iconImage = GameObject::Create("Icon", go->transform(), true)->AddComponent<engine::Image>();
  row->nameText = standard_test::MakeText("Name", go->transform());
  row->button = MakeButton("Button", go->transform());
  auto icon = engine::Sprite::Create(std::make_shared<engine::Texture>(1, 1));
  int clicks = 0;
  row->Init("Sound", icon.get(), [&clicks] { ++clicks; }, {1, 0, 0, 1}, {0, 1, 0, 1});
  row->Init("Sound", icon.get(), [&clicks] { ++clicks; }, {1, 0, 0, 1}, {0, 1, 0, 1});
  EXPECT_EQ(row->nameText->text, "Sound");
  EXPECT_EQ(row->iconImage->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(row->nameText->color, (engine::Color{0, 1, 0, 1}));
  Click(row->button.get());
  EXPECT_EQ(clicks, 2);
}

// The first Init copies the template five times beneath the indicator and switches the template
// off. The template has no parent, so the child count of 5 covers the copies alone.
TEST_F(UiPiecesTest, IndicatorMakesDotsAndStopsAtTheEnds) {
  GameObject* go = GameObject::Create("Dots", true);
  auto* dots = go->AddComponent<standard::ListIndicator>();
  GameObject* dot = GameObject::Create("Dot", true);
  dot->AddComponent<engine::Image>();
  dots->IndicatorObject = dot;
  dots->selectedColor = {1, 1, 1, 1};
  dots->deselectedColor = {0, 0, 0, 1};
  dots->Init(5);
  dots->Init(3);  // the dots exist: nothing
  ASSERT_EQ(dots->indicatorImages.size(), 5u);
  EXPECT_FALSE(dot->ActiveSelf());
  EXPECT_EQ(go->transform()->ChildCount(), 5);

  // Index 4 is the last of five. A step forward would lead to 5, so the selection stays where it
  // is and keeps its colour instead of wrapping round to 0.
  dots->Show(4);
  dots->Move(true);
  EXPECT_EQ(dots->selectedIndex, 4);
  EXPECT_EQ(dots->indicatorImages[4]->color, dots->selectedColor);
  dots->Show(0);
  dots->Move(false);
  EXPECT_EQ(dots->selectedIndex, 0);
  // A step that does succeed has to recolour two dots: the new one as selected and the one just
  // left as deselected.
  dots->Move(true);
  EXPECT_EQ(dots->indicatorImages[1]->color, dots->selectedColor);
  EXPECT_EQ(dots->indicatorImages[0]->color, dots->deselectedColor);
  dots->Show(9);  // out of range: all deselected, nothing breaks
  for (auto& image : dots->indicatorImages) EXPECT_EQ(image->color, dots->deselectedColor);
}

// Three images are prepared and the one at index 2 is switched off, which leaves 2 to count. This
// has to happen before the parent is activated, since that is when the indicator wakes and
// collects them.
TEST_F(UiPiecesTest, PreparedIndicatorTakesTheActiveImagesBelowIt) {
  GameObject* go = GameObject::Create("Dots", true);
  go->SetActive(false);
  auto* dots = go->AddComponent<standard::ListIndicator>();
  dots->UsePrepared = true;
  for (int i = 0; i < 3; ++i) GameObject::Create("Dot", go->transform(), true)->AddComponent<engine::Image>();
  go->transform()->GetChild(2)->gameObject()->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(dots->listNum, 2);
}

TEST_F(UiPiecesTest, UnderlineSpansTheTextAndNeedsAFont) {
  // Capturing must begin before the frame in which the underline finds no font, or its message
  // would go to the console and the check below would find nothing.
  testing::internal::CaptureStderr();
  GameObject* bare = GameObject::Create("Bare", true);
  bare->AddComponent<engine::Text>();
  bare->AddComponent<standard::Underline>();  // no render module: no font
  // After this frame the component is gone from its object, which is why the lookup gives null;
  // the text beside it is not touched.
  Step();
  EXPECT_EQ(bare->GetComponent<standard::Underline>(), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Text.font is null"), std::string::npos);

  // From here on a text can get a font, so the same effect is now tried on a label that has
  // glyphs.
  engine_.AddModule(std::make_unique<engine::RenderModule>());
  GameObject* canvas = GameObject::Create("Canvas", true);
  canvas->AddComponent<engine::Canvas>();
  GameObject* go = GameObject::Create("Label", canvas->transform(), true);
  go->rectTransform()->sizeDelta = {400, 100};
  auto* text = go->AddComponent<engine::Text>();
  text->text = "Hi";
  auto* line = go->AddComponent<standard::Underline>();
  line->UnderlineColor = {1, 0.5f, 0, 1};
  std::vector<engine::GlyphQuad> glyphs = text->Glyphs();
  ASSERT_FALSE(glyphs.empty());
  // Copies, not references: ModifyGlyphs appends to the vector, which may move its storage and
  // leave references to the old elements dangling. The reference to the bar is taken after the
  // call.
  const engine::GlyphQuad first = glyphs.front(), last = glyphs.back();
  line->ModifyGlyphs(glyphs);
  // "Hi" gives two quads and the underline adds one more at the end, stretched into a bar.
  ASSERT_EQ(glyphs.size(), 3u);
  const engine::GlyphQuad& bar = glyphs.back();
  // The top of the bar is the mean of the first glyph's left and the last glyph's right lower
  // corner, less the offset. With corners at 10 and 12 and an offset of 3 it lies at 11 - 3 = 8,
  // and the thickness extends downwards from there.
  float y = (first.corners[0].y + last.corners[3].y) / 2 - line->LineOffset;
  EXPECT_EQ(bar.corners[0], glm::vec2(first.corners[0].x, y - line->LineThickness));
  EXPECT_EQ(bar.corners[2], glm::vec2(last.corners[3].x, y));
  EXPECT_FLOAT_EQ(bar.color.g, 128 / 255.0f);  // 127.5 rounds to even
  EXPECT_TRUE(bar.atlas);

  // With no first or last glyph to span there is nothing to underline, so the list must come back
  // empty and not with a stray bar.
  std::vector<engine::GlyphQuad> none;
  line->ModifyGlyphs(none);
  EXPECT_TRUE(none.empty());
}

}  // namespace
