// How the authored screens and the play read on the phone's 720 x 1280
// screen: pixel probes of frames drawn by the real game headless, and the
// geometry of its laid-out views.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/camera.h"
#include "engine/particles.h"
#include "engine/screen.h"
#include "engine/sprite.h"
#include "framework/interface_behaviour.h"
#include "meta/interface_event_listener.h"
#include "meta/offline_reward.h"
#include "meta/reward_fixture.h"
#include "meta/roulette_reward.h"
#include "meta/roulette_reward_section.h"
#include "meta/view_config.h"
#include "meta/view_leaderboard.h"
#include "stage/hammer_behaviour.h"
#include "stage/hand_behaviour.h"
#include "stage/start_countdown.h"
#include "stage/view_tutorial.h"
#include "standard/managers/io_game_manager.h"

namespace {

using engine::Color;
using tapsmith::ViewLeaderboard;

struct Box {
  glm::vec2 lo{1e9f}, hi{-1e9f};
  void Add(glm::vec2 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bool Inside(const Box& outer, float slack = 0.5f) const {
    return lo.x >= outer.lo.x - slack && lo.y >= outer.lo.y - slack && hi.x <= outer.hi.x + slack &&
           hi.y <= outer.hi.y + slack;
  }
  bool Overlaps(const Box& other) const {
    return lo.x < other.hi.x && other.lo.x < hi.x && lo.y < other.hi.y && other.lo.y < hi.y;
  }
  glm::vec2 Mid() const { return 0.5f * (lo + hi); }
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.lo.x << "," << b.lo.y << ")-(" << b.hi.x << "," << b.hi.y << ")";
}

// The screen corners (origin lower left) of a UI rectangle, scale included.
std::vector<glm::vec2> ScreenCorners(engine::RectTransform* rect) {
  glm::vec3 world[4];
  rect->GetWorldCorners(world);
  engine::Canvas* canvas = engine::Canvas::Of(rect->gameObject())->RootCanvas();
  std::vector<glm::vec2> out;
  for (const glm::vec3& w : world) out.push_back(canvas->WorldToScreen(w));
  return out;
}
Box ScreenBox(engine::RectTransform* rect) {
  Box b;
  for (glm::vec2 p : ScreenCorners(rect)) b.Add(p);
  return b;
}
Box ScreenBox(engine::GameObject* go) { return ScreenBox(go->rectTransform()); }
// Where a text's letters are drawn on the screen (not its rectangle).
Box InkBox(engine::Text* text) {
  engine::Canvas* canvas = engine::Canvas::Of(text->gameObject())->RootCanvas();
  Box b;
  for (const engine::GlyphQuad& g : text->Glyphs())
    for (glm::vec2 p : g.corners) b.Add(canvas->WorldToScreen(text->rectTransform()->TransformPoint({p, 0.0f})));
  return b;
}
bool Near(Color a, Color b, float tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class Layout : public rewardtest::RewardTest {
 protected:
  void SetUp() override {}

  // A run past the tutorial, with the stage's first note in play.
  void Start(float autoplay = -1) {
    runner::RunnerOptions options;
    options.autoplay = autoplay;
    Restart(true, options);
    ASSERT_TRUE(Settle()) << runner->Summary();
    ASSERT_TRUE(StepUntil([] { return Note() != nullptr; }, 600)) << runner->Summary();
  }

  Color Pixel(glm::vec2 at) {
    return runner->Render().ReadPixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  // Pixels inside `box` of nearly the colour `c` (opaque, as drawn).
  int CountColour(const Box& box, Color c, float tolerance) {
    int n = 0;
    for (int y = static_cast<int>(box.lo.y); y < static_cast<int>(box.hi.y); ++y)
      for (int x = static_cast<int>(box.lo.x); x < static_cast<int>(box.hi.x); ++x)
        if (Near(runner->Render().ReadPixel(x, y), c, tolerance)) ++n;
    return n;
  }

  static engine::GameObject* Named(const char* name) { return engine::Engine::Current().Find(name); }
  static glm::vec2 OnScreen(glm::vec3 world) { return glm::vec2(engine::Camera::Main()->WorldToScreenPoint(world)); }
  // The screen box of a sprite's opaque pixels as drawn through its transform.
  static Box SpriteBox(const engine::SpriteRenderer* renderer) {
    const engine::Sprite* sprite = renderer->sprite.get();
    Box b;
    if (!sprite || !sprite->texture()) return b;
    const engine::Texture& texture = *sprite->texture();
    const engine::Rect r = sprite->rect;
    const glm::vec2 size = sprite->WorldSize();
    for (int y = 0; y < static_cast<int>(r.height); ++y)
      for (int x = 0; x < static_cast<int>(r.width); ++x) {
        const int tx = static_cast<int>(r.x) + x, ty = static_cast<int>(r.y) + y;  // y from the bottom
        if (texture.GetPixel(tx, texture.Height() - 1 - ty).a < 0.5f) continue;
        const glm::vec2 uv((x + 0.5f) / r.width, (y + 0.5f) / r.height);
        b.Add(OnScreen(renderer->transform()->TransformPoint({(uv - sprite->pivot) * size, 0.0f})));
      }
    return b;
  }
  static Box ScreenArea() {
    Box b;
    b.Add({0.0f, 0.0f});
    b.Add({static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())});
    return b;
  }
  // The miss effect while one shows (effects are pooled: an active instance).
  static engine::GameObject* MissShown() {
    for (engine::ParticleSystem* p : engine::Engine::Current().FindObjectsOfType<engine::ParticleSystem>()) {
      engine::GameObject* go = p->gameObject();
      if (go->Name().find("MissEffect") != std::string::npos && go->ActiveInHierarchy()) return go;
    }
    return nullptr;
  }
  // The hammer, and the red cross of a miss while one shows: wholly on the screen.
  static void ExpectHammerAndMissOnScreen() {
    tapsmith::HammerBehaviour* hammer = tapsmith::HammerBehaviour::Get();
    ASSERT_NE(hammer, nullptr);
    const Box hammerBox = SpriteBox(hammer->GetComponentInChildren<engine::SpriteRenderer>());
    EXPECT_TRUE(hammerBox.Inside(ScreenArea())) << "hammer at " << hammerBox;
    if (engine::GameObject* miss = MissShown()) {
      // The cross: a 1.1-unit sprite on the blow.
      const glm::vec3 at = miss->transform()->Position();
      Box cross;
      cross.Add(OnScreen(at - glm::vec3(0.55f, 0.55f, 0.0f)));
      cross.Add(OnScreen(at + glm::vec3(0.55f, 0.55f, 0.0f)));
      EXPECT_TRUE(cross.Inside(ScreenArea())) << "red cross at " << cross;
    }
  }
};

// ---------------------------------------------------------------- failure screen

TEST_F(Layout, TheFailureHeaderHidesTheHud) {
  Start();
  auto* hud = tapsmith::InterfaceEventListener::This.get();
  ASSERT_NE(hud, nullptr);
  engine::GameObject* gold = hud->m_gold->gameObject();
  std::vector<engine::GameObject*> under = {hud->m_score->gameObject(),
                                            gold->transform()->Find("Coin")->gameObject(),
                                            gold->transform()->Find("Amount")->gameObject(), Named("Settings"),
                                            Named("Roulette")};
  ASSERT_TRUE(SwingAtNothing());
  ASSERT_TRUE(StepUntil([] { return tapsmith::ViewFailed::Is(); }, 120));
  runner->Step(2);
  engine::Transform* header = tapsmith::ViewFailed::This->transform()->Find("Header");
  ASSERT_NE(header, nullptr);
  const Color colour = header->gameObject()->GetComponent<engine::Image>()->color;
  for (engine::GameObject* go : under) {
    ASSERT_NE(go, nullptr);
    SCOPED_TRACE(go->Name());
    const Box b = ScreenBox(go->rectTransform());
    // The middle and four points between it and the corners.
    const glm::vec2 mid = (b.lo + b.hi) * 0.5f;
    for (glm::vec2 at : {mid, glm::mix(mid, b.lo, 0.6f), glm::mix(mid, b.hi, 0.6f),
                         glm::mix(mid, glm::vec2(b.lo.x, b.hi.y), 0.6f), glm::mix(mid, glm::vec2(b.hi.x, b.lo.y), 0.6f)}) {
      const Color shown = Pixel(at);
      EXPECT_TRUE(Near(shown, colour, 1.5f / 255.0f))
          << "at " << at.x << "," << at.y << ": " << shown.r << " " << shown.g << " " << shown.b;
    }
  }
}

// The player's row swells to 1.075 and may climb; through the whole table
// animation it stays inside the list, and every row's name starts at one
// edge and fits its column, however long.
TEST_F(Layout, ThePlayersRowStaysInsideTheTableAndNamesLineUp) {
  struct Case {
    const char* name;
    int score;  // rivals score 1 to 350
  };
  for (const Case& c : {Case{"last, no climb", 0}, Case{"climbs", 200}, Case{"climbs to the top", 5000}}) {
    SCOPED_TRACE(c.name);
    Start();
    ASSERT_TRUE(FailWithScore(c.score));
    ASSERT_TRUE(StepUntil([] { return ViewLeaderboard::This.get() != nullptr; }, 10));
    ViewLeaderboard* board = ViewLeaderboard::This.get();
    engine::RectTransform* list = board->transform()->Find("ScrollView")->gameObject()->rectTransform();
    const Box inside = ScreenBox(list);
    float largest = 0;
    runner->Step(2);  // scrolled to the player's row
    for (int frame = 0; frame < 160; ++frame) {  // the table's timeline ends at 2.35 s
      runner->Step(1);
      tapsmith::LeaderboardItem* player = board->playerRow->get();
      ASSERT_NE(player, nullptr);
      const Box row = ScreenBox(player->gameObject()->rectTransform());
      largest = std::max(largest, row.hi.x - row.lo.x);
      ASSERT_TRUE(row.Inside(inside)) << "frame " << frame << ": row " << row.lo.x << "," << row.lo.y << " to "
                                      << row.hi.x << "," << row.hi.y << " in " << inside.lo.x << "," << inside.lo.y
                                      << " to " << inside.hi.x << "," << inside.hi.y;
    }
    const Box settled = ScreenBox(board->playerRow->get()->gameObject()->rectTransform());
    EXPECT_GT(largest, 1.07f * (settled.hi.x - settled.lo.x)) << "the row swelled";

    // A rival with the longest name, of the widest letter, shrunk to fit.
    tapsmith::LeaderboardItem* rival = board->rows->front().get();
    rival->m_name->text = std::string(standard::IoGameManager::kMaxNameLength, 'W');
    runner->Step(1);
    const float left = ScreenBox(board->playerRow->get()->m_name->rectTransform()).lo.x;
    for (const auto& ref : *board->rows) {
      engine::Text* name = ref->m_name.get();
      ASSERT_NE(name, nullptr);
      EXPECT_NEAR(ScreenBox(name->rectTransform()).lo.x, left, 0.5f) << name->text;
      const engine::Rect r = name->rectTransform()->GetRect();
      for (const engine::GlyphQuad& g : name->Glyphs())
        for (glm::vec2 p : g.corners) {
          EXPECT_GE(p.x, r.x - 0.5f) << name->text;
          EXPECT_LE(p.x, r.x + r.width + 0.5f) << name->text;
        }
    }
  }
}

// ---------------------------------------------------------------- speed-up

// "SPEED UP!" shows over the play, and not while a screen is open over it,
// whether the screen opens after it (the settings from the gear, the
// failure view after a failed bar) or was open already when the level rose.
TEST_F(Layout, SpeedUpIsNeverDrawnOverAnotherScreen) {
  struct Case {
    const char* screen;
    bool alertFirst;
  };
  for (const Case& c :
       {Case{"settings", true}, Case{"settings", false}, Case{"failure", true}, Case{"failure", false}}) {
    const bool settings = std::string(c.screen) == "settings";
    SCOPED_TRACE(std::string(c.screen) + (c.alertFirst ? ", then the alert" : ", alert after"));
    Start();
    auto openScreen = [&] {
      if (settings) {
        TapOn(Named("Settings"));
        return StepUntil([] { return !engine::Engine::Current().FindObjectsOfType<tapsmith::ViewConfig>().empty(); },
                         10);
      }
      return StepUntil([] { return tapsmith::ViewFailed::Is(); }, 120);
    };
    if (!settings) {
      ASSERT_TRUE(SwingAtNothing());
    }
    if (!c.alertFirst) {
      ASSERT_TRUE(openScreen());
    }
    engine::Transform* opened = tapsmith::CInterface::Create("DifficultyAlert");  // as a level rise opens it
    ASSERT_NE(opened, nullptr);
    const engine::Ref<engine::GameObject> alert(opened->gameObject());
    runner->Step(1);
    const Color colour = alert->GetComponent<engine::Text>()->color;
    const Box where = ScreenBox(alert->rectTransform());
    if (c.alertFirst) {
      ASSERT_GT(CountColour(where, colour, 2.0f / 255.0f), 200) << "shown over the play";
      ASSERT_TRUE(openScreen());
    }
    runner->Step(1);
    ASSERT_TRUE(alert) << "still announcing";
    EXPECT_EQ(CountColour(where, colour, 2.0f / 255.0f), 0);
  }
}

// ---------------------------------------------------------------- roulette

// At any angle of the wheel every label fits inside its own section's
// wedge, so none overlaps another, and the pin stays clear of them all.
TEST_F(Layout, RouletteLabelsFitTheirSectionsAndThePinCoversNone) {
  Start();
  Note()->SetEnabled(false);  // the play holds still under the view
  tapsmith::CInterface::Create(tapsmith::RouletteReward::kPath);
  runner->Step(1);
  tapsmith::RouletteReward* view = tapsmith::RouletteReward::This.get();
  ASSERT_NE(view, nullptr);
  const int sections = static_cast<int>(view->Sections->size());
  ASSERT_GT(sections, 1);
  const float half = 3.14159265f / static_cast<float>(sections);
  for (float z : {0.0f, 10.0f, 22.5f, 45.0f, 100.0f, 201.0f, 359.0f}) {
    SCOPED_TRACE(z);
    view->roulette->SetLocalEulerAngles({0.0f, 0.0f, z});
    runner->Step(1);
    engine::Canvas* canvas = engine::Canvas::Of(view->gameObject())->RootCanvas();
    const glm::vec2 centre = canvas->WorldToScreen(view->roulette->Position());
    // The pin's nearest point to the wheel's centre.
    const std::vector<glm::vec2> pin = ScreenCorners(view->m_pin.get());
    float pinNearest = 1e9f;
    for (size_t i = 0; i < pin.size(); ++i) {
      const glm::vec2 a = pin[i], b = pin[(i + 1) % pin.size()];
      const float t = std::clamp(glm::dot(centre - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
      pinNearest = std::min(pinNearest, glm::length(a + (b - a) * t - centre));
    }
    const std::vector<glm::vec2> wheel = ScreenCorners(view->roulette->gameObject()->rectTransform());
    const float rim = 0.5f * glm::length(wheel[1] - wheel[0]);
    for (const auto& section : *view->Sections) {
      engine::Transform* labelT = section->transform()->Find("Label");
      ASSERT_NE(labelT, nullptr);
      auto* label = labelT->gameObject()->GetComponent<engine::Text>();
      SCOPED_TRACE(label->text);
      const engine::Rect r = label->rectTransform()->GetRect();
      ASSERT_FALSE(label->Glyphs().empty());
      for (const engine::GlyphQuad& g : label->Glyphs())
        for (glm::vec2 p : g.corners) {
          EXPECT_GE(p.x, r.x - 0.5f);
          EXPECT_LE(p.x, r.x + r.width + 0.5f);
        }
      const glm::vec3 up3 = section->transform()->Up();
      const glm::vec2 up = glm::normalize(glm::vec2(up3.x, up3.y));
      for (glm::vec2 p : ScreenCorners(label->rectTransform())) {
        const glm::vec2 d = p - centre;
        const float along = glm::dot(d, up), across = std::abs(d.x * up.y - d.y * up.x);
        EXPECT_GT(along, 0.0f);
        EXPECT_LT(across, along * std::tan(half)) << "outside its wedge";
        EXPECT_LT(glm::length(d), pinNearest) << "under the pin";
        EXPECT_LT(glm::length(d), rim);
      }
    }
  }
}

// ---------------------------------------------------------------- the play

// A struck nail is driven into the board: under it, the first thing drawn
// above the background from the bottom of the screen is wood, not steel.
TEST_F(Layout, AStruckNailKeepsItsPointInsideTheBoard) {
  Start(1.0f);
  const Color background = engine::Camera::Main()->backgroundColor;
  int probed = 0;
  for (int frame = 0; frame < 900 && probed < 3; ++frame) {
    runner->Step(1);
    for (const auto& ref : Note()->Nails) {
      tapsmith::NailBehaviour* nail = ref.get();
      if (!nail || nail->life || !nail->gameObject()->ActiveInHierarchy()) continue;
      const glm::vec2 at = OnScreen(nail->transform()->Position());
      if (at.x < 0 || at.x >= engine::Screen::Width()) continue;
      int y = 0;
      while (y < engine::Screen::Height() && Near(Pixel({at.x, static_cast<float>(y)}), background, 3.0f / 255.0f)) ++y;
      ASSERT_LT(y, engine::Screen::Height());
      const Color first = Pixel({at.x, static_cast<float>(y)});
      EXPECT_GT(first.r - first.b, 0.15f) << "steel below the board at x " << at.x << ", y " << y;
      ++probed;
    }
  }
  EXPECT_GE(probed, 3) << runner->Summary();
}

// The board takes most of the width in the nail bar, the hand stays in
// sight while it taps, and the hammer while nails come at it.
TEST_F(Layout, ThePlayUsesTheScreen) {
  Start(1.0f);
  const float width = static_cast<float>(engine::Screen::Width());
  float narrowest = width;
  int nailFrames = 0, hammerFrames = 0;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    runner->Step(1);
    tapsmith::NoteBehaviour* note = Note();
    if (!note || note->fDelay > 0) continue;
    if (!tapsmith::NoteBehaviour::IsHammerPhase(note->ePhase)) {
      if (note->fPlayTime > 0.1f) continue;  // the camera starts gliding to the hammer
      engine::Transform* board = note->transform()->Find("Board");
      ASSERT_NE(board, nullptr);
      const auto* sprite = board->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite.get();
      const glm::vec2 half = 0.5f * sprite->WorldSize();
      narrowest = std::min(narrowest, OnScreen(board->TransformPoint({half.x, 0, 0})).x -
                                          OnScreen(board->TransformPoint({-half.x, 0, 0})).x);
      const glm::vec2 hand = OnScreen(tapsmith::HandBehaviour::Get()->transform()->Position());
      EXPECT_TRUE(hand.x > 0 && hand.x < width) << "hand at " << hand.x;
      ++nailFrames;
    } else {
      const glm::vec2 hammer = OnScreen(tapsmith::HammerBehaviour::Get()->m_hitpoint->Position());
      EXPECT_TRUE(hammer.x > 40 && hammer.x < width - 40) << "hammer at " << hammer.x << ", bar at " << note->fPlayTime;
      ++hammerFrames;
    }
  }
  EXPECT_GT(nailFrames, 0);
  EXPECT_GT(hammerFrames, 0);
  EXPECT_GT(narrowest, 0.5f * width);
}

// A swing that finds no nail shows a miss a player sees: a red mark of
// some size where the blow fell.
TEST_F(Layout, AMissIsSeen) {
  Start();
  ASSERT_TRUE(SwingAtNothing());
  runner->Step(4);
  const glm::vec2 at = OnScreen(tapsmith::HammerBehaviour::Get()->m_hitpoint->Position());
  Box around;
  around.Add(at - glm::vec2(90.0f));
  around.Add(at + glm::vec2(90.0f));
  int red = 0;
  for (int y = static_cast<int>(around.lo.y); y < static_cast<int>(around.hi.y); ++y)
    for (int x = static_cast<int>(around.lo.x); x < static_cast<int>(around.hi.x); ++x) {
      const Color c = Pixel({static_cast<float>(x), static_cast<float>(y)});
      if (c.r > 0.75f && c.g < 0.4f && c.b < 0.4f) ++red;
    }
  EXPECT_GT(red, 1500);
}

// ---------------------------------------------------------------- screens never overlap

// At the hand-over from the tutorial, "GET READY" and the count-down stand
// under the HUD's score and best score, which the stage shows meanwhile.
TEST_F(Layout, TheCountdownAtTheHandOverStaysClearOfTheScoreAndBest) {
  runner::RunnerOptions options;
  options.autoplay = 1.0f;  // plays the tutorial through
  Restart(false, options);
  ASSERT_TRUE(StepUntil([] { return !engine::Engine::Current().FindObjectsOfType<tapsmith::StartCountView>().empty(); },
                        60 * 40))
      << runner->Summary();
  runner->Step(2);
  auto* count = engine::Engine::Current().FindObjectsOfType<tapsmith::StartCountView>().front();
  auto* hud = tapsmith::InterfaceEventListener::This.get();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(hud->m_play_screen->ActiveInHierarchy()) << "the HUD shows under the count-down";
  engine::Text* best = hud->m_play_screen->transform()->Find("Best")->gameObject()->GetComponent<engine::Text>();
  for (const char* name : {"Ready", "Count"}) {
    SCOPED_TRACE(name);
    const Box ink = InkBox(count->transform()->Find(name)->gameObject()->GetComponent<engine::Text>());
    for (engine::Text* under : {hud->m_score.get(), best}) {
      EXPECT_FALSE(ink.Overlaps(InkBox(under))) << ink << " over \"" << under->text << "\" at " << InkBox(under);
    }
  }
}

// However many digits the run's score grows to, it stays clear of the menu
// buttons and the gold counter beside it.
TEST_F(Layout, TheScoreNeverRunsIntoTheMenuButtons) {
  Start();
  auto* hud = tapsmith::InterfaceEventListener::This.get();
  ASSERT_NE(hud, nullptr);
  for (int score : {0, 1253, 99999, 1234567}) {
    SCOPED_TRACE(score);
    Player()->nScore = score;
    tapsmith::InterfaceEventListener::Score(score);  // as a hit shows it
    runner->Step(1);
    const Box ink = InkBox(hud->m_score.get());
    ASSERT_TRUE(ink.Inside(ScreenArea()));
    for (engine::GameObject* other : {Named("Settings"), Named("Roulette"), hud->m_gold->gameObject()}) {
      EXPECT_FALSE(ink.Overlaps(ScreenBox(other))) << other->Name() << " at " << ScreenBox(other) << ", score at " << ink;
    }
  }
  // The roulette button's countdown fits the button as well as its "SPIN!".
  engine::Text* label = Named("Roulette")->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
  for (const char* text : {"SPIN!", "04:59", "88:88"}) {
    label->text = text;
    runner->Step(1);
    EXPECT_TRUE(InkBox(label).Inside(ScreenBox(Named("Roulette")))) << text;
  }
}

// A swing that finds no nail, however late in the nail bar (the tap rule
// only lets the last quarter swing), and the tutorial's first hint both
// show the whole hammer, and the miss its whole red cross.
TEST_F(Layout, TheHammerAndAMissAreSeenWholeWhereverTheCameraStops) {
  for (float at : {0.75f, 0.85f, 0.99f}) {
    SCOPED_TRACE(at);
    Start();
    ASSERT_TRUE(StepUntil([&] { return Note() && Note()->Enabled() && Note()->fDelay <= 0 &&
                                       !Note()->IsHammerBar() && Note()->fPlayTime >= at; },
                          2000));
    const int before = Failures();
    Tap();
    ASSERT_TRUE(StepUntil([&] { return Failures() > before; }, 30));
    ASSERT_NE(MissShown(), nullptr);
    for (int frame = 0; frame < 6; ++frame) {  // through the cross's 0.6 s
      runner->Step(5);
      ExpectHammerAndMissOnScreen();
    }
  }
  Restart(false);
  ASSERT_TRUE(StepUntil([] { return tapsmith::ViewTutorial::Is(); }, 60 * 20)) << runner->Summary();
  runner->Step(1);
  ExpectHammerAndMissOnScreen();
}

// The table's top edge never shows a sliver of a row: a row is either out
// of the list or shows its rank there, as the table settles.
TEST_F(Layout, TheTableShowsNoSliverOfARowAtItsTop) {
  for (int score : {0, 200, 5000}) {
    SCOPED_TRACE(score);
    Start();
    ASSERT_TRUE(FailWithScore(score));
    ASSERT_TRUE(StepUntil([] { return ViewLeaderboard::This.get() != nullptr; }, 10));
    runner->Step(160);  // the table's timeline ends at 2.35 s
    ViewLeaderboard* board = ViewLeaderboard::This.get();
    const Box list = ScreenBox(board->transform()->Find("ScrollView")->gameObject());
    for (const auto& ref : *board->rows) {
      tapsmith::LeaderboardItem* row = ref.get();
      const Box box = ScreenBox(row->gameObject());
      if (!(box.lo.y < list.hi.y && box.hi.y > list.hi.y)) continue;  // not across the top edge
      const Box rank = ScreenBox(row->m_rank->gameObject());
      EXPECT_LE(rank.hi.y, list.hi.y + 0.5f) << "rank " << row->Rank() << ": row " << box << " in " << list;
    }
  }
}

// The settings panel is opaque: over nails in play, its empty parts show
// its own colour only.
TEST_F(Layout, TheSettingsPanelHidesThePlay) {
  Start();
  ASSERT_TRUE(StepUntil([] { return Note() && Note()->fDelay <= 0 && !Note()->IsHammerBar() && Note()->fPlayTime > 0.9f; },
                        900));
  TapOn(Named("Settings"));
  ASSERT_TRUE(StepUntil([] { return !engine::Engine::Current().FindObjectsOfType<tapsmith::ViewConfig>().empty(); }, 10));
  runner->Step(2);
  engine::Transform* card = engine::Engine::Current().FindObjectsOfType<tapsmith::ViewConfig>().front()->transform()->Find("Card");
  ASSERT_NE(card, nullptr);
  const Color colour = card->gameObject()->GetComponent<engine::Image>()->color;
  ASSERT_EQ(colour.a, 1.0f);
  // Between each option's label and its toggle, across the whole row.
  for (const char* id : {"NotSound", "NotBgsound", "NotVibration"}) {
    SCOPED_TRACE(id);
    engine::Transform* row = card->Find(id);
    ASSERT_NE(row, nullptr);
    const Box label = InkBox(row->Find("Label")->gameObject()->GetComponent<engine::Text>());
    const Box toggle = ScreenBox(row->Find("Toggle")->gameObject());
    Box gap;
    gap.Add({label.hi.x + 4.0f, toggle.lo.y});
    gap.Add({toggle.lo.x - 4.0f, toggle.hi.y});
    const int area = static_cast<int>(gap.hi.x - gap.lo.x) * static_cast<int>(gap.hi.y - gap.lo.y);
    EXPECT_EQ(CountColour(gap, colour, 1.0f / 255.0f), area) << gap;
  }
}

// The offer's coin and amount stand on the card's middle line, whatever
// the amount, the coin over the amount.
TEST_F(Layout, TheOffersCoinAndAmountAreCentred) {
  for (auto away : {std::chrono::seconds(200), std::chrono::seconds(72 * 3600)}) {
    SCOPED_TRACE(away.count());
    Boot([&] { StampAgo(tapsmith::OfflineReward::kKey, away); });
    ASSERT_TRUE(tapsmith::OfflineReward::Is());
    runner->Step(1);
    tapsmith::OfflineReward* view = tapsmith::OfflineReward::This.get();
    const Box card = ScreenBox(view->transform()->Find("Card")->gameObject());
    const Box coin = ScreenBox(view->transform()->Find("Card/Coin")->gameObject());
    const Box amount = InkBox(view->m_value.get());
    EXPECT_NEAR(coin.Mid().x, card.Mid().x, 1.0f) << coin;
    EXPECT_NEAR(amount.Mid().x, card.Mid().x, 2.0f) << view->m_value->text << " at " << amount;
    EXPECT_FALSE(coin.Overlaps(amount));
    EXPECT_TRUE(coin.Inside(card));
    EXPECT_TRUE(amount.Inside(card));
  }
}

}  // namespace
