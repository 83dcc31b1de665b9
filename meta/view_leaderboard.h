#pragma once
// The tournament table shown with the failure view: 99 generated rivals and
// the player's row, sorted, numbered with a large rank offset, and the
// player's row climbing to the place its new best earns. It runs in real
// time (the failure view holds the game frozen); when it goes, play
// restarts in the same scene.
#include <string_view>
#include <vector>

#include "engine/ui.h"
#include "engine/var.h"
#include "framework/interface_behaviour.h"
#include "framework/scroll_view_behaviour.h"

namespace tapsmith {

class LeaderboardItem : public ScrollViewItem {
  ENGINE_COMPONENT(LeaderboardItem)
 public:
  engine::Ref<engine::Text> m_rank;
  engine::Ref<engine::Text> m_name;
  engine::Ref<engine::Text> m_score;
  engine::Ref<engine::Image> m_flag;
  int nRank = 0;  // 1-based position in the table
  int nScore = 0;

  // Shows rank + offset, never a number below the row's own position.
  void Rank(int rank, int offset);
  int Rank() const { return nRank; }
  void Score(int score);
  int Score() const { return nScore; }
  // Sets the name with the flag of a random country; an empty name or a
  // row without a name label changes nothing.
  void Name(std::string_view name);
  // The country's flag; no flag for an empty name or a country without one.
  void SetFlag(std::string_view country);
  // The row's anchored y for its rank.
  float GetRankPosition();

 private:
  void ShowFlag(std::string_view country);
};

class ViewLeaderboard : public ViewBehaviour {
  ENGINE_COMPONENT(ViewLeaderboard)
 public:
  static constexpr const char* kPath = "Leaderboard";
  static constexpr const char* kPlayerItemPath = "LeaderboardPlayerItem";
  // Stored preferences: the player's best on the table, and the centre of
  // the rivals' score band (only read).
  static constexpr const char* kScoreKey = "Leaderboard.Score";
  static constexpr const char* kTournamentKey = "Tournament.Score";
  static constexpr int kRivals = 99;
  static constexpr int kNoPlace = 100;  // FindRank when no rival scores below
  // Anchored y between two neighbouring ranks: a row is 160 high.
  static constexpr float kRowStep = 185.0f;
  static constexpr float kMoveSeconds = 0.35f;
  // Real seconds from the start of the table.
  static constexpr float kGrowAt = 1.0f;
  static constexpr float kClimbAt = 1.5f;
  static constexpr float kSettleAt = 2.0f;

  static engine::Ref<ViewLeaderboard> This;

  engine::Transient<std::vector<engine::Ref<LeaderboardItem>>> rows;
  engine::Transient<engine::Ref<LeaderboardItem>> playerRow;
  int nRankOffset = 900;

  static void ON();
  static void OFF();

  void funcClimb(engine::Var wParam, engine::Var lParam);
  void funcSettle(engine::Var wParam, engine::Var lParam);
  void funcScroll(engine::Var wParam, engine::Var lParam);

  // Sorted by score (highest first), placed and numbered.
  void SortRows();
  // The rank of the first rival scoring strictly below `score`; 100 when
  // there is none.
  int FindRank(int score) const;
  // The content's anchored y that brings the player's row into view.
  float GetScrollTarget();

  const std::vector<engine::Ref<LeaderboardItem>>& Rows() const { return *rows; }
  LeaderboardItem* PlayerRow() const { return playerRow->get(); }

  void Awake() override;
  bool HoldsPlay() const override { return false; }  // one of the play's own views

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace tapsmith
