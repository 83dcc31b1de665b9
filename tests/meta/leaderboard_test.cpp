// The tournament table shown with the failure view, on the real game
// driven headless: the table a run produces, its timeline in real time
// while the game is frozen, and play restarting when it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/rival_setup.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "meta/interface_event_listener.h"
#include "meta/meta_fixture.h"
#include "meta/view_failed.h"
#include "meta/view_leaderboard.h"
#include "stage/note_controller.h"
#include "standard/managers/device_manager.h"
#include "standard/managers/io_game_manager.h"

namespace {

using metatest::kDt;
using tapsmith::LeaderboardItem;
using tapsmith::ViewLeaderboard;

class Leaderboard : public metatest::MetaTest {
 protected:
  static ViewLeaderboard* View() { return ViewLeaderboard::This.get(); }
  static std::vector<LeaderboardItem*> Rivals() {
    std::vector<LeaderboardItem*> out;
    for (const auto& row : View()->Rows())
      if (row.get() != View()->PlayerRow()) out.push_back(row.get());
    return out;
  }
  static int StoredBest() { return engine::PlayerPrefs::GetInt(ViewLeaderboard::kScoreKey, 0); }
  static float Y(LeaderboardItem* row) { return row->Transform()->anchoredPosition.y; }
  // Seconds of real time since the table opened.
  static float Since() { return View()->Since(true); }
};

TEST_F(Leaderboard, OpensWithTheFailureViewAsATableOf99RivalsAndThePlayer) {
  ASSERT_TRUE(FailWithScore(0));
  runner->Step();
  ViewLeaderboard* view = View();
  ASSERT_NE(view, nullptr) << "the failure view carries the table";
  ASSERT_EQ(view->Rows().size(), 100u);
  LeaderboardItem* me = view->PlayerRow();
  ASSERT_NE(me, nullptr);
  EXPECT_EQ(me->m_name->text, "PLAYER");
  for (LeaderboardItem* rival : Rivals()) {
    EXPECT_GE(rival->nScore, 1);
    EXPECT_LE(rival->nScore, 350);
    EXPECT_FALSE(rival->m_name->text.empty());
    EXPECT_LE(rival->m_name->text.size(), 11u * 4) << "at most 11 characters";
  }
  // Sorted, numbered and placed: position i shows i + the shared offset.
  const int offset = view->nRankOffset;
  EXPECT_GE(offset, 900);
  EXPECT_LE(offset, 950);
  for (size_t i = 0; i < view->Rows().size(); ++i) {
    LeaderboardItem* row = view->Rows()[i].get();
    EXPECT_EQ(row->nRank, static_cast<int>(i) + 1);
    EXPECT_EQ(row->m_rank->text, std::to_string(row->nRank + offset));
    EXPECT_FLOAT_EQ(Y(row), row->GetRankPosition());
    if (i > 0) {
      EXPECT_GE(view->Rows()[i - 1]->nScore, row->nScore);
    }
  }
  EXPECT_EQ(me->nRank, 100) << "a best of 0 sorts below every rival";
}

// Each case is one failed run of the same game; retry brings the next.
TEST_F(Leaderboard, RunScoreAgainstTheStoredBestAndTheRivalsGivesTheNewBestAndRank) {
  struct Case {
    int oldBest;     // "Leaderboard.Score" before the run
    int score;       // the run's score
    int tournament;  // "Tournament.Score": rivals score from T - 100 to T + 100
    int newBest;
    // Expected rank: the place of the first rival scoring below the new
    // best, or 100 when none does (no climb then).
  };
  const Case cases[] = {
      {0, 0, 0, 0},            // rivals 1..350 are all above: no climb
      {100, 700, 500, 700},    // beats every rival: climbs to the top
      {100, 500, 500, 500},    // lands inside the band
      {150, 200, 0, 200},      // the band 1..350
      {100, 50, 500, 100},     // a worse run keeps the best and the place
      {0, 300, 10000, 300},    // every rival far above: rank 100, no climb
      {2000, 0, 0, 2000},      // best far above the rivals: first from the start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.oldBest) + " / " + std::to_string(c.score) + " / " + std::to_string(c.tournament));
    engine::PlayerPrefs::SetInt(ViewLeaderboard::kScoreKey, c.oldBest);
    engine::PlayerPrefs::SetInt(ViewLeaderboard::kTournamentKey, c.tournament);
    ASSERT_TRUE(FailWithScore(c.score)) << runner->Summary();
    runner->Step();
    ASSERT_NE(View(), nullptr);
    LeaderboardItem* me = View()->PlayerRow();
    const std::vector<LeaderboardItem*> rivals = Rivals();
    const int low = std::max(c.tournament - 100, 1), high = std::max(c.tournament + 100, 350);
    int above = 0, below = 0;
    for (LeaderboardItem* r : rivals) {
      EXPECT_GE(r->nScore, low);
      EXPECT_LE(r->nScore, high);
      above += r->nScore >= c.newBest ? 1 : 0;
      below += r->nScore < c.newBest ? 1 : 0;
    }
    const int oldRank = me->nRank;
    EXPECT_EQ(oldRank, 1 + static_cast<int>(std::count_if(rivals.begin(), rivals.end(), [&](LeaderboardItem* r) {
                             return r->nScore >= c.oldBest;
                           }))) << "the player's row sits at its old best";
    EXPECT_EQ(StoredBest(), c.newBest);
    EXPECT_EQ(me->nScore, c.newBest) << "the new best shows at once";
    EXPECT_EQ(me->m_score->text, std::to_string(c.newBest));
    // The player's own row counts when it already stands above that rival.
    const int newRank = below == 0 ? ViewLeaderboard::kNoPlace : above + 1 + (oldRank <= above + 1 ? 1 : 0);
    EXPECT_EQ(View()->FindRank(c.newBest), newRank);
    const bool climbs = newRank < oldRank;

    std::map<LeaderboardItem*, std::pair<int, float>> before;
    for (LeaderboardItem* r : rivals) before[r] = {r->nRank, Y(r)};
    runner->RunSeconds(2.5f);
    EXPECT_EQ(me->nRank, climbs ? newRank : oldRank);
    EXPECT_FLOAT_EQ(Y(me), me->GetRankPosition());
    for (LeaderboardItem* r : rivals) {
      const bool passed = climbs && before[r].first >= newRank && before[r].first < oldRank;
      EXPECT_EQ(r->nRank, before[r].first + (passed ? 1 : 0));
      EXPECT_FLOAT_EQ(Y(r), before[r].second - (passed ? ViewLeaderboard::kRowStep : 0.0f));
      // The shown rank never falls below the row's position.
      EXPECT_GE(std::stoi(r->m_rank->text), r->nRank);
    }
    EXPECT_GE(std::stoi(me->m_rank->text), me->nRank);
    ASSERT_TRUE(Retry()) << runner->Summary();
  }
}

// With the rival identities in the game: names from the lists, flags, and
// the device's own country on the player's row.
TEST_F(Leaderboard, RowsCarryNamesAndFlagsAndThePlayerTheDeviceCountry) {
  engine::GameObject* go = engine::GameObject::Create("Rivals");
  go->SetActive(false);
  content::ConfigureIoGameManager(*go->AddComponent<standard::IoGameManager>());
  go->SetActive(true);
  standard::DeviceManager::SetCountryName("Japan");

  ASSERT_TRUE(FailWithScore(0));
  runner->Step();
  engine::Image* flag = View()->PlayerRow()->m_flag.get();
  ASSERT_TRUE(flag->sprite);
  EXPECT_EQ(flag->sprite.get(), standard::IoGameManager::GetCountryFlag("Japan").get());
  EXPECT_TRUE(flag->Enabled());
  int listed = 0, flagged = 0;
  for (LeaderboardItem* r : Rivals()) {
    listed += r->m_name->text.rfind("Player", 0) == 0 ? 0 : 1;
    flagged += r->m_flag->sprite ? 1 : 0;
    EXPECT_EQ(r->m_flag->Enabled(), static_cast<bool>(r->m_flag->sprite)) << "no blank flag box";
  }
  EXPECT_GT(listed, 0);
  EXPECT_GT(flagged, 0);

  // Without a device country the player's row shows no flag, not the
  // random one its name brought.
  ASSERT_TRUE(Retry());
  standard::DeviceManager::SetCountryName("");
  ASSERT_TRUE(FailWithScore(0));
  runner->Step();
  flag = View()->PlayerRow()->m_flag.get();
  EXPECT_FALSE(flag->sprite);
  EXPECT_FALSE(flag->Enabled());
}

// A rival with the player's very score stays above the player.
TEST_F(Leaderboard, RivalsWithTheSameScoreStayAbove) {
  ASSERT_TRUE(FailWithScore(0));
  runner->Step();
  std::map<int, int> firstRankOfScore;
  for (LeaderboardItem* r : Rivals())
    if (!firstRankOfScore.count(r->nScore)) firstRankOfScore[r->nScore] = r->nRank;
  for (LeaderboardItem* r : Rivals()) {
    const int found = View()->FindRank(r->nScore);
    EXPECT_GT(found, r->nRank) << "a tie is not passed";
    for (LeaderboardItem* other : Rivals())
      if (other->nRank < found) {
        EXPECT_GE(other->nScore, r->nScore);
      }
  }
}

// The table's moments, in real time while the game is frozen.
TEST_F(Leaderboard, TimelineRunsInRealTimeAtTimeScaleZero) {
  engine::PlayerPrefs::SetInt(ViewLeaderboard::kScoreKey, 0);
  ASSERT_TRUE(FailWithScore(5000));  // climbs from 100 to 1
  runner->Step();
  ViewLeaderboard* view = View();
  ASSERT_NE(view, nullptr);
  LeaderboardItem* me = view->PlayerRow();
  engine::RectTransform* content = view->ScrollView()->Content();
  engine::ScrollRect* scroll = view->ScrollView()->GetScrollRect();
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_EQ(me->nRank, 100);
  const double scaled = engine::Time::Now();

  runner->Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, view->GetScrollTarget()) << "the list shows the player's row";
  struct Moment {
    float at;  // seconds since the table opened
    int rank;
    float scale;
    bool scrolling;
    bool onTarget;  // the list shows the player's row where it is now
  };
  const Moment moments[] = {
      {0.95f, 100, 1.0f, false, true},   // nothing moves yet
      {1.45f, 100, 1.075f, false, true},  // grown, not yet climbed
      {1.95f, 1, 1.075f, false, true},    // climbed, the list followed
      {2.5f, 1, 1.0f, true, false},       // settled, the player may scroll
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.at);
    ASSERT_TRUE(StepUntil([&] { return Since() >= m.at; }, 600));
    EXPECT_EQ(me->nRank, m.rank);
    EXPECT_NEAR(me->Transform()->LocalScale().x, m.scale, 1e-4f);
    EXPECT_EQ(scroll->Enabled(), m.scrolling);
    if (m.onTarget) {
      EXPECT_NEAR(content->anchoredPosition.y, view->GetScrollTarget(), 1e-3f);
    }
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  }
  EXPECT_FLOAT_EQ(me->Transform()->anchoredPosition.y, me->GetRankPosition());
  EXPECT_DOUBLE_EQ(engine::Time::Now(), scaled) << "game time stood still";
}

TEST_F(Leaderboard, ClosingRestartsPlayInTheSameSceneWithScoreAndLevelZero) {
  const std::string scene = runner->ActiveSceneName();
  Normal()->nLevel = 2;
  Normal()->nNoteIndex = 1;
  ASSERT_TRUE(FailWithScore(6));
  runner->Step();
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(Player()->nScore, 6) << "the table leaves the score to the failure view";

  ASSERT_TRUE(Retry());
  EXPECT_FALSE(ViewLeaderboard::This) << "the table went with the failure view";
  EXPECT_EQ(Player()->nScore, 0);
  EXPECT_EQ(Normal()->nLevel, 0);
  EXPECT_EQ(Normal()->nNoteIndex, 0);
  EXPECT_EQ(engine::Time::TimeScale(), Normal()->Difficulty.fSpeed);
  EXPECT_EQ(tapsmith::InterfaceEventListener::This->m_score->text, "SCORE 0");
  tapsmith::NoteBehaviour* note = Note();
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->Enabled()) << "a new note runs";
  EXPECT_EQ(note->fDelay, 0.0f) << "without lead-in";
  EXPECT_EQ(note->ePhase, tapsmith::eNotePhase::NOTHING);
  EXPECT_EQ(runner->ActiveSceneName(), scene);
  const float clock = note->fPlayTime;
  runner->RunSeconds(0.5f);
  EXPECT_GT(note->fPlayTime, clock);
}

}  // namespace
