// The screen host, the logo countdown, the caution box and the rating flow.
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "standard/managers/access_manager.h"
#include "standard/managers/publish_manager.h"
#include "standard/screens/base_screen.h"
#include "tests/standard/common_ui_scene.h"
#include "tests/standard/standard_fixture.h"

using standard::BaseScreen;
using standard::BaseUI;
using standard::CautionScreen;
using standard::LogoScreen;

namespace {

// Pages that record what the host asks of them.
class PageA : public BaseScreen {
  ENGINE_COMPONENT(PageA)
 public:
  // Points at a list owned by the test, which has to outlive the page. The template sets it,
  // because the host makes its own copies of the pages.
  std::vector<std::string>* log = nullptr;
  void Init() override { log->push_back(gameObject()->Name() + " init"); }
  void OnClickBackButton() override { log->push_back(gameObject()->Name() + " back"); }
};
// Derives from PageA so that a lookup by class shows whether it also accepts subclasses.
class PageB : public PageA {
  ENGINE_COMPONENT(PageB)
};
class Host : public BaseUI {
  ENGINE_COMPONENT(Host)
};

class ScreensTest : public standard_test::StandardFixture {};

TEST_F(ScreensTest, HostMakesPagesInOrderAndGivesTheBackKeyToTheTopmost) {
  std::vector<std::string> log;
  auto page = [&log](const char* path, bool b) {
    engine::Resources::RegisterTemplate(path, [&log, path, b] {
      engine::GameObject* go = engine::GameObject::Create(path, true);
      PageA* p = b ? go->AddComponent<PageB>() : go->AddComponent<PageA>();
      p->log = &log;
      return go;
    });
    return engine::Ref<engine::GameObject>(engine::Resources::Load<engine::GameObject>(path));
  };
  engine::GameObject* go = engine::GameObject::Create("Host", true);
  // Inactive while it is put together, so the canvas and the page list are in place when the host
  // wakes and makes its pages.
  go->SetActive(false);
  go->AddComponent<engine::Canvas>();
  Host* host = go->AddComponent<Host>();
  host->screenPrefabs = {page("A", false), page("B1", true), page("C", false), page("B2", true)};
  go->SetActive(true);

  ASSERT_EQ(host->Screens().size(), 4u);
  EXPECT_EQ(host->Screens()[0]->gameObject()->Name(), "A");  // "(Clone)" removed
  EXPECT_TRUE(host->Screens()[3]->gameObject()->ActiveSelf());
  EXPECT_EQ(host->Canvas(), go->GetComponent<engine::Canvas>());
  EXPECT_EQ(host->GetScreen<PageB>(), host->Screens()[3].get());  // the later of one class
  // This is C at index 2, not B2 at index 3, although PageB derives from PageA: the lookup wants
  // the exact class.
  EXPECT_EQ(host->GetScreen<PageA>(), host->Screens()[2].get());

  // The pages are visible from waking until now. Init calls theirs in list order and leaves them
  // all hidden.
  host->Init();
  EXPECT_EQ(log, (std::vector<std::string>{"A init", "B1 init", "C init", "B2 init"}));
  for (auto& s : host->Screens()) EXPECT_FALSE(s->gameObject()->ActiveSelf());

  log.clear();
  host->OnClickBackButton();  // nothing visible
  EXPECT_TRUE(log.empty());
  host->Screens()[0]->Show();
  host->Screens()[2]->Show();
  // A and C are both visible. The later one in the list counts as topmost, and it alone gets the
  // key.
  host->OnClickBackButton();
  EXPECT_EQ(log, (std::vector<std::string>{"C back"}));

  int shows = 0, hides = 0;
  BaseScreen* c = host->Screens()[2].get();
  c->ShowAction = [&] { ++shows; };
  c->HideAction = [&] { ++hides; };
  c->Hide();
  // Finds C, the last page of exactly this class, so the counters set on C see the call.
  host->ShowScreen<PageA>();
  EXPECT_TRUE(c->gameObject()->ActiveSelf());
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(hides, 1);
}

TEST_F(ScreensTest, LogoCountsDownInRealTimeAndReportsOnce) {
  auto s = standard_test::BuildShell(false);
  engine::GameObject* second = engine::GameObject::Create("Logo2");
  // The shell already has a logo, so this one switches its object off and the instance stays the
  // first.
  second->AddComponent<LogoScreen>();
  EXPECT_FALSE(second->ActiveSelf());
  EXPECT_EQ(LogoScreen::Instance(), s.logo);
  int reports = 0;
  s.logo->DeactivateAction.push_back([&] { ++reports; });
  engine::Time::SetTimeScale(0);  // the logo's clock is real time
  EXPECT_TRUE(LogoScreen::Active());
  // The two runs bracket the end of the countdown: the logo is still up at 1.9 s and gone at 2.1
  // s.
  Run(1.9f);
  EXPECT_TRUE(LogoScreen::Active());
  Run(0.2f);
  EXPECT_FALSE(LogoScreen::Active());
  // Runs well past the end to show that the report is not repeated.
  Run(3.0f);
  EXPECT_EQ(reports, 1);
}

TEST_F(ScreensTest, LogoHeldUpUntilDestroyedNeverReports) {
  // The second argument leaves the scene's root inactive, which allows showTime to be set before
  // the countdown begins.
  auto s = standard_test::BuildShell(false, false);
  s.logo->showTime = 9999;  // written before the logo's first frame
  s.root->SetActive(true);
  int reports = 0;
  s.logo->DeactivateAction.push_back([&] { ++reports; });
  Run(10);
  EXPECT_TRUE(LogoScreen::Active());
  engine::Destroy(s.logo->gameObject());
  // Destroy is deferred, unlike DestroyImmediate, so a frame has to pass before the logo counts as
  // gone.
  Step();
  EXPECT_FALSE(LogoScreen::Active());
  // Destruction does not stand in for the end of the countdown: whoever waits for the report hears
  // nothing.
  EXPECT_EQ(reports, 0);
}

TEST_F(ScreensTest, CautionShowsGivenTextsAndTheNoButtonOnRequest) {
  engine::GameObject* parent = engine::GameObject::Create("Canvas", true);
  CautionScreen* c = standard_test::MakeCaution("Caution", parent->transform());
  // A missing body text hides the body's object, and the last argument decides whether the No
  // button shows.
  c->Show("Head only", std::nullopt, {}, {}, false);
  EXPECT_TRUE(c->gameObject()->ActiveSelf());
  EXPECT_TRUE(c->head->gameObject()->ActiveSelf());
  EXPECT_EQ(c->head->text, "Head only");
  EXPECT_FALSE(c->body->gameObject()->ActiveSelf());
  EXPECT_FALSE(c->noButton->gameObject()->ActiveSelf());

  int oks = 0, nos = 0;
  c->Show("H", "B", [&] { ++oks; }, [&] { ++nos; }, true);
  EXPECT_EQ(c->body->text, "B");
  EXPECT_TRUE(c->body->gameObject()->ActiveSelf());
  EXPECT_TRUE(c->noButton->gameObject()->ActiveSelf());
  standard_test::Click(c->noButton.get());
  EXPECT_FALSE(c->gameObject()->ActiveSelf());
  EXPECT_EQ(nos, 1);

  // This form replaces the OK callback and leaves the rest as the last full Show set it.
  c->Show([&] { ++oks; });  // texts and No button stay
  EXPECT_EQ(c->head->text, "H");
  EXPECT_TRUE(c->noButton->gameObject()->ActiveSelf());
  standard_test::Click(c->okButton.get());
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(nos, 1);
}

TEST_F(ScreensTest, CautionOkCallbackMayShowTheBoxAgain) {
  engine::GameObject* parent = engine::GameObject::Create("Canvas", true);
  CautionScreen* c = standard_test::MakeCaution("Caution", parent->transform());
  int hides = 0;
  c->HideAction = [&] { ++hides; };
  // The callback shows the same box while the click on it is still being handled. The box
  // therefore has to close before the callback runs, since closing afterwards would hide the
  // second message.
  c->Show("First", "one", [c] { c->Show("Second", "two", {}, {}, false); }, {}, false);
  standard_test::Click(c->okButton.get());
  EXPECT_TRUE(c->gameObject()->ActiveSelf());
  EXPECT_EQ(c->head->text, "Second");
  EXPECT_EQ(hides, 0);  // the buttons close the box directly
  // The second Show passed an empty callback, so this click just closes the box. Had the first
  // callback stayed in place, the box would open again.
  standard_test::Click(c->okButton.get());
  EXPECT_FALSE(c->gameObject()->ActiveSelf());
}

// Holds a shell scene with a publish manager, and plays the user by clicking stars and buttons.
// The results show in the boxes, in notNow_ and in the opened_ list of links.
class RateTest : public standard_test::StandardFixture {
 protected:
  RateTest() {
    s_ = standard_test::BuildShell(false);
    engine::GameObject* go = engine::GameObject::Create("Publish");
    // Inactive until the product page is set, so the manager already has it when it wakes.
    go->SetActive(false);
    go->AddComponent<standard::PublishManager>()->androidProductPage = "https://store.example/app?id=tapsmith";
    go->SetActive(true);
  }
  void Show() {
    s_.rate.screen->Show([this] { ++notNow_; });
    Step();  // the stars' and box's first frame
  }
  std::vector<bool> Lit() const {
    std::vector<bool> lit;
    for (auto* star : s_.rate.stars) lit.push_back(star->rate);
    return lit;
  }
  standard_test::ShellScene s_;
  int notNow_ = 0;
};

TEST_F(RateTest, StarsLightUpToTheClickAndShowResets) {
  Show();
  auto* box = s_.rate.box;
  EXPECT_FALSE(box->submitButton->interactable);
  EXPECT_FLOAT_EQ(box->submitText->color.a, 0.33f);
  EXPECT_TRUE(s_.rate.stars[0]->border->ActiveSelf());
  // Index 2 is the third star. It lights together with the two before it, and having a rating
  // enables Submit and removes the border.
  standard_test::Click(s_.rate.starButtons[2]);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_TRUE(box->submitButton->interactable);
  EXPECT_FLOAT_EQ(box->submitText->color.a, 1.0f);
  EXPECT_FALSE(s_.rate.stars[0]->border->ActiveSelf());
  EXPECT_EQ(s_.rate.stars[0]->image->color, s_.rate.stars[0]->rateColor);
  EXPECT_EQ(s_.rate.stars[4]->image->color, s_.rate.stars[4]->normalColor);
  // No frame is run after this call: Show itself has to clear the stars and disable Submit.
  s_.rate.screen->Show({});
  EXPECT_EQ(Lit(), std::vector<bool>(5, false));
  EXPECT_FALSE(box->submitButton->interactable);
}

TEST_F(RateTest, SubmitRoutesByStarCount) {
  struct Case {
    int stars;
    bool mailShown, storeOpened, screenOpen;
  };
  // The split lies between 3 and 4 stars. Up to 3 brings up the mail box on the open screen, while
  // 4 and 5 open the store page and close the screen.
  const Case cases[] = {{1, true, false, true}, {3, true, false, true}, {4, false, true, false},
                        {5, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    // The stored flag outlives a round, so it is removed here; otherwise the RateApp check below
    // could pass on the round before. opened_ is emptied for the same reason.
    engine::PlayerPrefs::DeleteKey("RateApp");
    opened_.clear();
    Show();
    standard_test::Click(s_.rate.starButtons[static_cast<size_t>(c.stars - 1)]);
    standard_test::Click(s_.rate.box->submitButton.get());
    EXPECT_TRUE(standard::AccessManager::RateApp());
    EXPECT_FALSE(s_.rate.box->gameObject()->ActiveSelf());
    EXPECT_EQ(s_.rate.screen->sendEmailBox->ActiveSelf(), c.mailShown);
    EXPECT_EQ(opened_.size(), c.storeOpened ? 1u : 0u);
    EXPECT_EQ(s_.rate.screen->gameObject()->ActiveSelf(), c.screenOpen);
  }
}

TEST_F(RateTest, BackKeyAndNotNowCloseTheScreen) {
  Show();
  s_.ui->OnClickBackButton();  // box open: the box closes, and the screen with it
  EXPECT_FALSE(s_.rate.box->gameObject()->ActiveSelf());
  EXPECT_FALSE(s_.rate.screen->gameObject()->ActiveSelf());

  Show();
  // Two stars lead to the mail box, the other state in which the back key has to work.
  standard_test::Click(s_.rate.starButtons[1]);
  standard_test::Click(s_.rate.box->submitButton.get());
  ASSERT_TRUE(s_.rate.screen->sendEmailBox->ActiveSelf());
  s_.ui->OnClickBackButton();  // mail box open: the screen closes
  EXPECT_FALSE(s_.rate.screen->gameObject()->ActiveSelf());

  Show();
  standard_test::Click(s_.rate.box->notNowButton.get());
  // One call over three closings: Not now reports, the two back presses before it do not.
  EXPECT_EQ(notNow_, 1);
  EXPECT_FALSE(s_.rate.screen->gameObject()->ActiveSelf());
  EXPECT_TRUE(opened_.empty());
}

TEST_F(RateTest, FeedbackMailIsEscapedForMailPrograms) {
  // A raw ampersand would end the subject field of a mailto link, so this name has to go out with
  // %26 in its place.
  engine::Application::SetProductName("Tap & Smith");
  Show();
  standard_test::Click(s_.rate.starButtons[0]);
  standard_test::Click(s_.rate.box->submitButton.get());
  standard_test::Click(s_.rate.screen->yesButton.get());
  ASSERT_EQ(opened_.size(), 1u);
  const std::string& url = opened_[0];
  // rfind from position 0 tests for a prefix. The device values depend on the machine, so the body
  // is checked in pieces around them.
  EXPECT_EQ(url.rfind("mailto:help@quorvel.example?subject=Tap%20%26%20Smith%20Issue&body=Device%20Model%20%3A%20", 0),
            0u)
      << url;
  EXPECT_NE(url.find("%0A%0ADevice%20OS%20%3A%20"), std::string::npos);
  EXPECT_NE(url.find("Tell%20us%20what%20you%20didn%27t%20like%20%3A%20%0A%0A"), std::string::npos);
  // Form encoding writes a space as +, which mail programs may show as a plus sign. Spaces have to
  // be %20 here.
  EXPECT_EQ(url.find('+'), std::string::npos);
  EXPECT_EQ(url.find(' '), std::string::npos);
  // The field keeps the plain text; the escaping applies to the link.
  EXPECT_EQ(s_.rate.screen->mailSubject, "Tap & Smith Issue");
  EXPECT_FALSE(s_.rate.screen->gameObject()->ActiveSelf());
}

}  // namespace
