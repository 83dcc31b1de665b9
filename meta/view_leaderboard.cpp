/*
 * Builds the tournament table and plays the player's climb. Start creates the rows, sorts them
 * with the player's old score, stores the new best and posts the later steps: funcScroll brings
 * the row into view, funcClimb moves it up and funcSettle shrinks it and enables scrolling.
 * Positions, searches and shifts work on nRank; nRankOffset only changes the number shown.
 * Destroying the view restarts play.
 */
#include "meta/view_leaderboard.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/player_prefs.h"
#include "framework/anchored_translate_behaviour.h"
#include "framework/message_queue.h"
#include "framework/scale_behaviour.h"
#include "framework/util.h"
#include "stage/note_controller.h"
#include "stage/player_controller.h"
#include "stage/stage_behaviour.h"
#include "standard/managers/device_manager.h"
#include "standard/managers/io_game_manager.h"

namespace tapsmith {

namespace {

// With a row 160 high this makes the 185 of kRowStep. The two must agree, since SortRows places
// rows by this gap and funcClimb shifts the overtaken ones by kRowStep.
constexpr float kRowGap = 25.0f;       // between two rows
constexpr float kFirstRowTop = 67.5f;  // anchored y of rank 0
constexpr float kScrollLead = 420.0f;  // the player's row sits this far up
constexpr float kGrownScale = 1.075f;

void MoveAnchored(AnchoredTranslateBehaviour* mover, float y) {
  engine::RectTransform* rect = mover ? mover->gameObject()->rectTransform() : nullptr;
  if (!rect) return;
  // Power and delay of 0 keep the mover's own settings.
  mover->ON({rect->anchoredPosition.x, y}, ViewLeaderboard::kMoveSeconds, 0.0f, 0.0f);
}

AnchoredTranslateBehaviour* MoverOf(engine::Component* owner) {
  return owner ? owner->gameObject()->GetComponentInChildren<AnchoredTranslateBehaviour>(true) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- row

void LeaderboardItem::Rank(int rank, int offset) {
  nRank = rank;
  // The offset falls as the player's best rises; once it would go below 0
  // the table shows the plain positions.
  if (engine::Text* text = m_rank.get())
    text->text = std::to_string(CUtil::ClampToInt(static_cast<long long>(rank) + std::max(offset, 0)));
}

void LeaderboardItem::Score(int score) {
  nScore = score;
  if (engine::Text* text = m_score.get()) text->text = std::to_string(score);
}

void LeaderboardItem::Name(std::string_view name) {
  if (name.empty() || !m_name) return;
  m_name->text = std::string(name);
  ShowFlag(standard::IoGameManager::GetRandomCountryName());
}

void LeaderboardItem::SetFlag(std::string_view country) { ShowFlag(country); }

void LeaderboardItem::ShowFlag(std::string_view country) {
  engine::Image* flag = m_flag.get();
  if (!flag) return;
  flag->sprite = standard::IoGameManager::GetCountryFlag(country);
  // Without a flag the image would draw as a blank box.
  flag->SetEnabled(static_cast<bool>(flag->sprite));
}

float LeaderboardItem::GetRankPosition() {
  engine::RectTransform* rect = Transform();
  const float height = rect ? rect->sizeDelta.y : 0.0f;
  // For a row 160 high, rank 1 stands at -185 + 67.5 = -117.5 and rank 2 at -302.5.
  return (height + kRowGap) * -static_cast<float>(nRank) + kFirstRowTop;
}

// ---------------------------------------------------------------- view

engine::Ref<ViewLeaderboard> ViewLeaderboard::This;

void ViewLeaderboard::ON() {
  if (!This) CInterface::Create(kPath);
}

void ViewLeaderboard::OFF() {
  if (ViewLeaderboard* view = This.get()) view->Release();
}

void ViewLeaderboard::Awake() {
  This = engine::Ref<ViewLeaderboard>(this);
  ViewBehaviour::Awake();
}

void ViewLeaderboard::Start() {
  const PlayerController* player = PlayerController::Get();
  const int score = player ? player->nScore : 0;
  ScrollViewBehaviour* list = ScrollView();
  if (!list) return;

  // The band around the stored centre, worked out in 64 bits: a centre near
  // either end of the int range gives the part of the band that fits.
  const long long centre = engine::PlayerPrefs::GetInt(kTournamentKey, 0);
  // A centre of 1000 gives 900 to 1100. A centre of 0 gives 1 to 350, as the lower limits keep
  // rival scores positive and the band wide.
  const int low = CUtil::ClampToInt(std::max(centre - 100, 1LL));
  const int high = CUtil::ClampToInt(std::max(centre + 100, 350LL));
  for (int i = 0; i < kRivals; ++i) {
    auto* row = dynamic_cast<LeaderboardItem*>(list->Create(std::string_view()));
    if (!row) continue;
    row->Name(standard::IoGameManager::GetRandomName());
    row->Score(CUtil::RandomRange(low, high));
    rows->emplace_back(row);
  }

  if (auto* row = dynamic_cast<LeaderboardItem*>(list->Create(kPlayerItemPath))) {
    row->Name("PLAYER");
    // The row enters with the previous best, so the sort puts it at its old place and the climb
    // has somewhere to start.
    row->Score(engine::PlayerPrefs::GetInt(kScoreKey, 0));
    playerRow = engine::Ref<LeaderboardItem>(row);
    rows->emplace_back(row);
    if (auto* grow = row->GetComponentInChildren<ScaleBehaviour>(true))
      grow->ON({kGrownScale, kGrownScale, 1.0f}, kMoveSeconds, 0.0f, kGrowAt, eMotionEnd::NOTHING);
    // Replaces the random flag that Name has just given the row.
    row->SetFlag(standard::DeviceManager::CountryName());
  }

  // Must run before the new best is stored: SortRows reads the stored score for the offset, and
  // the row's old score for its place.
  SortRows();
  const int best = std::max(engine::PlayerPrefs::GetInt(kScoreKey, 0), score);
  engine::PlayerPrefs::SetInt(kScoreKey, best);

  LeaderboardItem* me = PlayerRow();
  if (!me) return;
  const int rank = FindRank(best);
  // An unchanged best finds a rival below the row, or kNoPlace, so no climb is posted. A row at
  // rank 40 whose new best beats the rival at 25 climbs to 25.
  if (rank < me->nRank)
    CSchedule::PostUnscaled(engine::Callback::Of(this, &ViewLeaderboard::funcClimb), me, engine::Var::Box(rank),
                            kClimbAt, 0);
  // The new score shows at once, while the row keeps its old rank until funcClimb runs.
  me->Score(best);
  CSchedule::PostUnscaled(engine::Callback::Of(this, &ViewLeaderboard::funcSettle), me, nullptr, kSettleAt, 0);
  CSchedule::Post(engine::Callback::Of(this, &ViewLeaderboard::funcScroll), nullptr, nullptr, 0.0f, 1);
}

void ViewLeaderboard::SortRows() {
  // With a stored best of 0 and a draw of 30 the offset is 930, so rank 100 reads 1030. With a
  // best of 2000 it is -1070, and rank 100 reads 100.
  nRankOffset = CUtil::ClampToInt(static_cast<long long>(CUtil::RandomRange(0, 50)) -
                                  engine::PlayerPrefs::GetInt(kScoreKey, 0) + 900);
  auto& list = *rows;
  // The sort below uses the rows without checking them, so references to destroyed rows have to go
  // first.
  std::erase_if(list, [](const engine::Ref<LeaderboardItem>& row) { return !row; });
  // An exchange sort: rows of equal score keep the order the exchanges
  // leave them in, as the table has always shown them.
  for (size_t i = 0; i + 1 < list.size(); ++i)
    for (size_t j = i + 1; j < list.size(); ++j)
      if (list[i]->nScore < list[j]->nScore) std::swap(list[i], list[j]);
  for (size_t i = 0; i < list.size(); ++i) {
    LeaderboardItem* row = list[i].get();
    row->Rank(static_cast<int>(i) + 1, nRankOffset);
    engine::RectTransform* rect = row->Transform();
    if (!rect) continue;
    rect->SetSiblingIndex(static_cast<int>(i));
    // The content has no layout of its own: each row stands at its rank.
    rect->anchoredPosition.y = row->GetRankPosition();
  }
}

// Relies on the rows being sorted highest first, so the first match is the best place to take. A
// rival with an equal score stays above the player. The player's own row is passed over, so its
// score may be old or new.
int ViewLeaderboard::FindRank(int score) const {
  const LeaderboardItem* me = PlayerRow();
  for (const auto& ref : *rows) {
    const LeaderboardItem* row = ref.get();
    if (!row || row == me) continue;
    if (row->nScore < score) return row->nRank;
  }
  return kNoPlace;
}

float ViewLeaderboard::GetScrollTarget() {
  ScrollViewBehaviour* list = ScrollView();
  engine::RectTransform* content = list ? list->Content() : nullptr;
  const float h = content ? content->sizeDelta.y : 0.0f;
  const size_t count = rows->size();
  const LeaderboardItem* me = PlayerRow();
  const float perRow = count == 0 ? 0.0f : h / static_cast<float>(count);
  // With 100 rows in a content 18500 high, rank 40 gives 7400 - 9250 + 420 = -1430. Rank 100 would
  // give 9670 and is held at 9250, half the height.
  const float y = perRow * static_cast<float>(me ? me->nRank : 0) - 0.5f * h + kScrollLead;
  return std::min(y, 0.5f * h);
}

void ViewLeaderboard::funcClimb(engine::Var wParam, engine::Var lParam) {
  auto* row = wParam.As<LeaderboardItem>();
  if (!row || !lParam.Is<int>()) return;
  const int rank = lParam.Get<int>();
  // Kept before Rank overwrites it, because the loop below needs both ends of the climb.
  const int old = row->nRank;
  row->Rank(rank, nRankOffset);
  MoveAnchored(MoverOf(row), row->GetRankPosition());
  for (const auto& ref : *rows) {
    LeaderboardItem* other = ref.get();
    // Only the rows between the new and the old place give way. In a climb from 40 to 25, ranks 25
    // to 39 become 26 to 40 and each moves one step down.
    if (!other || other == row || other->nRank < rank || other->nRank >= old) continue;
    other->Rank(other->nRank + 1, nRankOffset);
    AnchoredTranslateBehaviour* mover = MoverOf(other);
    if (engine::RectTransform* rect = mover ? mover->gameObject()->rectTransform() : nullptr)
      MoveAnchored(mover, rect->anchoredPosition.y - kRowStep);
  }
  // Comes after the renumbering, because GetScrollTarget works from the player's new rank.
  ScrollViewBehaviour* list = ScrollView();
  engine::RectTransform* content = list ? list->Content() : nullptr;
  if (content) MoveAnchored(content->GetComponent<AnchoredTranslateBehaviour>(), GetScrollTarget());
}

// Posted whether or not the row climbs, so the grown row returns to its normal size and the list
// can be scrolled in both cases.
void ViewLeaderboard::funcSettle(engine::Var wParam, engine::Var) {
  auto* row = wParam.As<LeaderboardItem>();
  if (!row) return;
  if (auto* grow = row->GetComponentInChildren<ScaleBehaviour>(true))
    grow->ON({1.0f, 1.0f, 1.0f}, kMoveSeconds, 0.0f, 0.0f, eMotionEnd::NOTHING);
  ScrollViewBehaviour* list = ScrollView();
  if (engine::ScrollRect* scroll = list ? list->GetScrollRect() : nullptr) scroll->SetEnabled(true);
}

void ViewLeaderboard::funcScroll(engine::Var, engine::Var) {
  ScrollViewBehaviour* list = ScrollView();
  engine::RectTransform* content = list ? list->Content() : nullptr;
  // Sets the position directly, without the mover, so the table jumps to the player's row instead
  // of gliding as it does in the climb.
  if (content) content->anchoredPosition.y = GetScrollTarget();
}

void ViewLeaderboard::OnDestroy() {
  ViewBehaviour::OnDestroy();
  // Cleared before play restarts, so whatever the calls below reach no longer finds this table
  // open.
  if (This.get() == this) This = nullptr;
  // The only place play starts again after a failure: the stage's start
  // hook, score and level back to 0, and a new note without lead-in.
  if (StageBehaviour* stage = StageBehaviour::Get()) stage->OnStart();
  if (PlayerController* player = PlayerController::Get()) player->Reset();
  if (NoteController* notes = NoteController::Get()) notes->Random(false);
}

}  // namespace tapsmith
