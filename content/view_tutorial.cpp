// The tutorial's views for a phone in portrait (the 720 x 1280 canvas):
// "Tutorial", the tap hint over the frozen play (it comes up as a nail
// reaches the hammer in the upper right, so the words sit at the top and
// the tapping hand under the board), and "StartCount", the count-down
// shown over the stage's first lead-in bar when the tutorial hands over,
// under the HUD's score and best score, which the stage shows meanwhile.
#include "content/meta_ui.h"
#include "content/scenes.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "framework/interface_behaviour.h"
#include "stage/start_countdown.h"
#include "stage/tutorial_stage_behaviour.h"
#include "stage/view_tutorial.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using namespace meta_ui;

const Color kHintYellow = Color::RGB(0xFFD54A);

GameObject* BuildTutorialHint() {
  GameObject* root = Fill(tapsmith::ViewTutorial::kPath, nullptr);
  Panel(root, Color::Black().WithAlpha(0.35f), true);  // keeps the tap off the HUD
  root->AddComponent<tapsmith::ViewTutorial>();
  engine::Transform* t = root->transform();
  Label(Node("Title", t, {0.5f, 1.0f}, {0.0f, -250.0f}, {640.0f, 120.0f}), "TAP!", 110, TextAnchor::MiddleCenter,
        kHintYellow);
  Label(Node("Line1", t, {0.5f, 1.0f}, {0.0f, -350.0f}, {660.0f, 56.0f}), "Nails pop up in one bar,", 44,
        TextAnchor::MiddleCenter);
  Label(Node("Line2", t, {0.5f, 1.0f}, {0.0f, -405.0f}, {660.0f, 56.0f}), "strike them in the next!", 44,
        TextAnchor::MiddleCenter);
  engine::Image* hand = Panel(Node("Hand", t, {0.5f, 0.0f}, {0.0f, 180.0f}, {170.0f, 170.0f}), Color::White());
  hand->sprite = engine::Ref<engine::Sprite>(engine::Resources::Load<engine::Sprite>("Art/hand"));
  return root;
}

GameObject* BuildStartCount() {
  GameObject* root = Fill(tapsmith::TutorialStageBehaviour::kStartCountPath, nullptr);
  root->AddComponent<tapsmith::StartCountView>();
  engine::Transform* t = root->transform();
  Label(Node("Ready", t, {0.5f, 1.0f}, {0.0f, -330.0f}, {640.0f, 70.0f}), "GET READY", 56, TextAnchor::MiddleCenter);
  auto* count = root->AddComponent<tapsmith::StartCountdown>();
  count->m_label = engine::Ref<engine::Text>(
      Label(Node("Count", t, {0.5f, 1.0f}, {0.0f, -480.0f}, {400.0f, 200.0f}), "3", 160, TextAnchor::MiddleCenter,
            kHintYellow));
  return root;
}

}  // namespace

void RegisterTutorialViewTemplates() {
  engine::Resources::RegisterTemplate(tapsmith::ViewTutorial::kPath, BuildTutorialHint);
  engine::Resources::RegisterTemplate(tapsmith::TutorialStageBehaviour::kStartCountPath, BuildStartCount);
}

}  // namespace content
