// The failure view "Failed" for a phone in portrait (laid out on the 720 x
// 1280 canvas): the title, best and run score at the top, the tournament
// table in the middle and the retry button at the bottom. The table is a
// child of the view, so it shows with it and goes with it: retry closes the
// view, and the table's close restarts play.
#include "content/meta_screens.h"
#include "content/meta_ui.h"
#include "engine/resources.h"
#include "framework/anchored_translate_behaviour.h"
#include "framework/scale_behaviour.h"
#include "meta/button_retry.h"
#include "meta/view_failed.h"
#include "meta/view_leaderboard.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using namespace meta_ui;

// The table's list is 660 wide: a row of 600 swelling to 1.075 times its
// size (645) still fits between its edges.
constexpr float kListInset = 15.0f;
constexpr float kRowWidth = 600.0f;
constexpr float kRowHeight = tapsmith::ViewLeaderboard::kRowStep - 25.0f;
// The content holds the 100 rows. A row stands one step per rank below the
// top edge, less 67.5, so 100 steps leave 37.5 above the first row and the
// last one 12.5 past the bottom edge; 50 more give the last row the first
// one's margin, and the player's row, swollen or not, stays inside the
// list when it is last.
constexpr float kContentHeight =
    tapsmith::ViewLeaderboard::kRowStep * (tapsmith::ViewLeaderboard::kRivals + 1) + 50.0f;
// The failure view's header (title, best and run score) covers the HUD.
constexpr float kHeaderHeight = 255.0f;
// The list shows 765 units of the content: scrolled to its end (the player
// last), the last row stands 37.5 above the bottom edge and the top edge
// falls in the gap between two rows, so no sliver of a row shows there.
constexpr float kListMargin = 20.0f;
constexpr float kTableBottom = 220.0f;
const glm::vec2 kTableMin{kListInset, kTableBottom}, kTableMax{kListInset, kHeaderHeight};

const Color kRivalRow = Color::RGB(0x2B3A55);
const Color kPlayerRow = Color::RGB(0xE8A33D);
const Color kRowText = Color::White();
const Color kPlayerText = Color::RGB(0x2A1A05);

// Motions of the table run in real time: the failure view holds the game
// frozen while the table is up.
template <class T>
T* UnscaledMotion(GameObject* go) {
  T* motion = go->AddComponent<T>();
  motion->unscaleDeltaTime = true;
  return motion;
}

// One table row: rank, flag, name and score across a rounded bar. Rows
// stand at an anchored y below the content's top edge.
GameObject* BuildRow(const char* name, engine::Transform* parent, bool player) {
  GameObject* row = Node(name, parent, {0.5f, 1.0f}, {0.0f, 0.0f}, {kRowWidth, kRowHeight});
  Panel(row, player ? kPlayerRow : kRivalRow);
  auto* item = row->AddComponent<tapsmith::LeaderboardItem>();
  const Color text = player ? kPlayerText : kRowText;
  // Columns from the left: rank (centred), flag, name (from a fixed left
  // edge, shrunk to fit), score (to a fixed right edge).
  item->m_rank = Label(Node("Rank", row->transform(), {0.0f, 0.5f}, {75.0f, 0.0f}, {130.0f, 80.0f}), "", 44,
                       TextAnchor::MiddleCenter, text);
  GameObject* flag = Node("Flag", row->transform(), {0.0f, 0.5f}, {186.0f, 0.0f}, {72.0f, 48.0f});
  item->m_flag = Panel(flag, Color::White());
  engine::Text* nameLabel = Label(Node("Name", row->transform(), {0.0f, 0.5f}, {347.0f, 0.0f}, {226.0f, 80.0f}), "", 34,
                             TextAnchor::MiddleLeft, text);
  nameLabel->bestFit = true;
  nameLabel->minSize = 18;
  nameLabel->maxSize = 34;
  item->m_name = nameLabel;
  item->m_score = Label(Node("Score", row->transform(), {1.0f, 0.5f}, {-80.0f, 0.0f}, {120.0f, 80.0f}), "", 40,
                        TextAnchor::MiddleRight, text);
  UnscaledMotion<tapsmith::AnchoredTranslateBehaviour>(row);
  if (player) UnscaledMotion<tapsmith::ScaleBehaviour>(row);
  return row;
}

// The table: a scroll view (scrolling off until the player's row settles)
// whose content is anchored at the bottom of the list, so that the scroll
// target keeps the player's row about the middle of the list.
GameObject* BuildLeaderboard(engine::Transform* parent, glm::vec2 min, glm::vec2 max) {
  GameObject* root = Fill("Leaderboard", parent, min, max);
  root->AddComponent<tapsmith::ViewLeaderboard>();
  Panel(root, Color::RGB(0x151C2B));  // opaque: the frozen play stays out of the table

  GameObject* list =
      Fill("ScrollView", root->transform(), {kListInset, kListMargin}, {kListInset, kListMargin});
  Panel(list, Color::Clear(), true);  // catches drags over the gaps
  list->AddComponent<engine::RectMask2D>();
  auto* scroll = list->AddComponent<engine::ScrollRect>();
  scroll->SetEnabled(false);

  GameObject* content = Node("Content", list->transform(), {0.5f, 0.0f}, {0.0f, 0.0f}, {kRowWidth, kContentHeight});
  UnscaledMotion<tapsmith::AnchoredTranslateBehaviour>(content);
  scroll->content = content->rectTransform();
  BuildRow("Row", content->transform(), false);  // the sample row

  list->AddComponent<tapsmith::ScrollViewBehaviour>();
  return root;
}

GameObject* BuildFailed() {
  GameObject* root = Fill("Failed", nullptr);
  Panel(root, Color::Black().WithAlpha(0.9f), true);  // keeps taps off the play
  auto* view = root->AddComponent<tapsmith::ViewFailed>();

  engine::Transform* t = root->transform();
  // Opaque, so nothing of the HUD shows beside the title.
  GameObject* header = Node("Header", t, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, kHeaderHeight});
  header->rectTransform()->anchorMax = {1.0f, 1.0f};
  header->rectTransform()->pivot = {0.5f, 1.0f};
  Panel(header, Color::RGB(0x0B0F18));
  Label(Node("Title", t, {0.5f, 1.0f}, {0.0f, -80.0f}, {640.0f, 90.0f}), "FAILED", 72, TextAnchor::MiddleCenter,
        Color::RGB(0xFF5A4E));
  view->m_best_score = Label(Node("BestScore", t, {0.5f, 1.0f}, {0.0f, -160.0f}, {640.0f, 50.0f}), "", 36,
                             TextAnchor::MiddleCenter, Color::RGB(0xFFD45A));
  view->m_score = Label(Node("Score", t, {0.5f, 1.0f}, {0.0f, -215.0f}, {640.0f, 56.0f}), "", 44,
                        TextAnchor::MiddleCenter);

  BuildLeaderboard(t, kTableMin, kTableMax);

  GameObject* retry = Node("Retry", t, {0.5f, 0.0f}, {0.0f, 85.0f}, {360.0f, 110.0f});
  auto* button = retry->AddComponent<engine::Button>();
  button->targetGraphic = Panel(retry, Color::RGB(0x3DBE6B), true);
  retry->AddComponent<tapsmith::ButtonRetry>();
  Label(Fill("Label", retry->transform()), "RETRY", 52, TextAnchor::MiddleCenter);
  return root;
}

}  // namespace

void RegisterMetaScreenTemplates() {
  engine::Resources::RegisterTemplate(tapsmith::ViewFailed::kPath, BuildFailed);
  engine::Resources::RegisterTemplate(tapsmith::ViewLeaderboard::kPath,
                                      [] { return BuildLeaderboard(nullptr, kTableMin, kTableMax); });
  engine::Resources::RegisterTemplate(tapsmith::ViewLeaderboard::kPlayerItemPath,
                                      [] { return BuildRow("LeaderboardPlayerItem", nullptr, true); });
}

}  // namespace content
