// The leaderboard over stored values, on the game started once
// (fuzz/started_game.h). Sections (split at "%%" lines, in this order):
// the run's score, then the stored "Leaderboard.Score" and
// "Tournament.Score" (ints) and the rival name lists and the device's
// country (texts); stored keys past the last section stay absent. Whatever
// they hold, the table has 99 rivals in their band and the player, sorted,
// the stored best is the higher of the two scores, and the view goes again
// when released.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/sections.h"
#include "fuzz/started_game.h"
#include "meta/view_leaderboard.h"
#include "stage/player_controller.h"

using tapsmith::ViewLeaderboard;

namespace {

constexpr const char* kIntKeys[] = {"Leaderboard.Score", "Tournament.Score"};
constexpr const char* kTextKeys[] = {"UsedNameMake", "UsedNameGenerated", "CountryName"};

long long Clamp(long long v) { return std::clamp<long long>(v, INT_MIN, INT_MAX); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return -1;
  runner::GameRunner& game = fuzzgame::Game();
  const std::vector<std::string_view> part =
      FuzzSections(data, size, 1 + std::size(kIntKeys) + std::size(kTextKeys));
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::SetInt("Tutorial", 1);
  for (size_t i = 1; i < part.size(); ++i) {
    if (i <= std::size(kIntKeys))
      fuzzgame::StoreInt(kIntKeys[i - 1], part[i]);
    else
      engine::PlayerPrefs::SetString(kTextKeys[i - 1 - std::size(kIntKeys)], part[i]);
  }
  tapsmith::PlayerController* player = tapsmith::PlayerController::Get();
  FUZZ_CHECK(player != nullptr);
  player->nScore = fuzzgame::IntOf(part[0], 0);
  const long long best = engine::PlayerPrefs::GetInt(kIntKeys[0], 0);
  const long long centre = engine::PlayerPrefs::GetInt(kIntKeys[1], 0);

  ViewLeaderboard::ON();
  game.Step(1);
  ViewLeaderboard* view = ViewLeaderboard::This.get();
  FUZZ_CHECK(view != nullptr && view->Rows().size() == 100 && view->PlayerRow() != nullptr);
  const long long low = Clamp(std::max(centre - 100, 1LL)), high = Clamp(std::max(centre + 100, 350LL));
  // The rivals in their band and in order (the player's row already shows
  // the new best, still at its old place).
  long long previous = LLONG_MAX;
  for (size_t i = 0; i < view->Rows().size(); ++i) {
    const tapsmith::LeaderboardItem* row = view->Rows()[i].get();
    FUZZ_CHECK(row->nRank == static_cast<int>(i) + 1);
    if (row == view->PlayerRow()) continue;
    FUZZ_CHECK(row->nScore >= low && row->nScore <= high && row->nScore <= previous);
    previous = row->nScore;
  }
  FUZZ_CHECK(view->nRankOffset >= Clamp(900 - best) && view->nRankOffset <= Clamp(950 - best));
  FUZZ_CHECK(engine::PlayerPrefs::GetInt(kIntKeys[0], 0) == std::max<long long>(best, player->nScore));

  ViewLeaderboard::OFF();
  game.Step(1);
  FUZZ_CHECK(ViewLeaderboard::This.get() == nullptr);
  return 0;
}
