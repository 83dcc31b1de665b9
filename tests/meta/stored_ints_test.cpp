// Every int the game keeps in its stored preferences, at the ends of the
// int range and around zero: the real game starts over it, a run fails and
// the leaderboard plays through, and every number drawn from a stored int
// is the documented one where that fits an int and the nearest int where it
// does not. Run in the sanitizer build, an overflow anywhere on the way is
// a failure of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/player_prefs.h"
#include "meta/best_score_behaviour.h"
#include "meta/meta_fixture.h"
#include "meta/view_leaderboard.h"
#include "meta/weekly_reward.h"
#include "stage/game_behaviour.h"

namespace {

using tapsmith::GameBehaviour;
using tapsmith::LeaderboardItem;
using tapsmith::ViewLeaderboard;

long long Clamp(long long v) { return std::clamp<long long>(v, INT_MIN, INT_MAX); }

// The int keys of the game and of the library it carries.
const char* const kIntKeys[] = {
    "StageIndex", "ChallengeIndex", "EndStage", "EndChallenge", "Tutorial", "BestScore", "Leaderboard.Score",
    "Tournament.Score", "NotSound", "NotBgsound", "NotVibration", "Gold", "Weekly.Reward.Daily",
    "Assets.Purchase.rifle", "UseVibrate", "AccessDayNum", "AccessDayInRowNum", "FirstAccess", "TodayRateApp",
    "RateApp", "Social", "MuteOneShot", "MuteLoop", "HouseAdPopupYear", "HouseAdPopupMonth", "HouseAdPopupDay",
    "HouseAdPopupHour", "HouseAdPopupState", "HouseAdNativeYear", "HouseAdNativeMonth", "HouseAdNativeDay",
    "HouseAdNativeHour", "NativeIndex", "NativeShowNum", "NativeClicked",
};
constexpr int kValues[] = {INT_MIN, -1, 0, INT_MAX};
constexpr int kRunScore = 5;

class StoredInts : public metatest::MetaTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {}  // each value starts its own game

  // A new game over `key` stored as `value`, run into the stage.
  void Start(const char* key, int value) {
    Restart(true);
    engine::PlayerPrefs::SetInt(key, value);
    ASSERT_TRUE(Settle()) << runner->Summary();
    ASSERT_TRUE(StepUntil([] { return Note() != nullptr; }, 600)) << runner->Summary();
  }
  static int Stored(const char* key) { return engine::PlayerPrefs::GetInt(key, 0); }
};

TEST_P(StoredInts, GiveTheDocumentedNumbersOrTheNearestInt) {
  const std::string key = GetParam();
  for (const int value : kValues) {
    SCOPED_TRACE(key + " = " + std::to_string(value));
    Start(key.c_str(), value);
    ASSERT_EQ(runner->ActiveSceneName(), "Stage") << "the game comes up over any stored int";

    // Stage numbers: the index + 1, the top index staying at the top.
    const int index = GameBehaviour::GetStageIndex(false);
    EXPECT_EQ(GameBehaviour::GetStageNumber(false), Clamp(index + 1LL));
    EXPECT_EQ(GameBehaviour::GetChallengeNumber(false), Clamp(GameBehaviour::GetChallengeIndex(false) + 1LL));
    (void)tapsmith::WeeklyReward::IsAllowReward();

    const long long best = Stored(ViewLeaderboard::kScoreKey);
    const long long centre = Stored(ViewLeaderboard::kTournamentKey);
    const int bestScore = Stored(tapsmith::BestScoreBehaviour::kKey);
    ASSERT_TRUE(FailWithScore(kRunScore)) << runner->Summary();
    runner->Step();
    EXPECT_EQ(Stored(tapsmith::BestScoreBehaviour::kKey), std::max(bestScore, kRunScore));

    ViewLeaderboard* view = ViewLeaderboard::This.get();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Rows().size(), 100u);
    // Rivals from max(T - 100, 1) to max(T + 100, 350), the part that fits.
    const long long low = Clamp(std::max(centre - 100, 1LL)), high = Clamp(std::max(centre + 100, 350LL));
    // The rank offset: a draw from 0 to 50, minus the stored best, plus 900.
    EXPECT_GE(view->nRankOffset, Clamp(900 - best));
    EXPECT_LE(view->nRankOffset, Clamp(950 - best));
    runner->RunSeconds(2.5f);
    for (const auto& row : view->Rows()) {
      if (row.get() != view->PlayerRow()) {
        EXPECT_GE(row->nScore, low);
        EXPECT_LE(row->nScore, high);
      }
      EXPECT_EQ(row->m_rank->text, std::to_string(Clamp(row->nRank + std::max<long long>(view->nRankOffset, 0))));
    }
    EXPECT_EQ(Stored(ViewLeaderboard::kScoreKey), std::max<long long>(best, kRunScore));
    EXPECT_EQ(view->PlayerRow()->nScore, std::max<long long>(best, kRunScore));

    // The next stage from the top index stays at the top (the limit keeps
    // the scene where it is).
    Game().NextStage(true);
    EXPECT_EQ(GameBehaviour::stageIndex, Clamp(index + 1LL));
    EXPECT_EQ(Stored("StageIndex"), GameBehaviour::stageIndex);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKey, StoredInts, ::testing::ValuesIn(kIntKeys),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

}  // namespace
