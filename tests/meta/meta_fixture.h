#pragma once
// The game headless on a fixed 60 Hz clock, straight into the stage, with
// the helpers the failure and leaderboard tests share: a failure made by a
// scripted swing that finds no nail, and a tap on a UI element.
#include <gtest/gtest.h>

#include <functional>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "meta/view_failed.h"
#include "stage/flow_fixture.h"
#include "stage/normal_stage_behaviour.h"
#include "stage/note_behaviour.h"
#include "stage/player_controller.h"

namespace metatest {

constexpr float kDt = 1.0f / 60.0f;

class MetaTest : public flowtest::FlowTest {
 protected:
  void SetUp() override {
    Restart(true);
    ASSERT_TRUE(Settle()) << runner->Summary();
    ASSERT_TRUE(StepUntil([] { return tapsmith::NoteBehaviour::Get() != nullptr; }, 600)) << runner->Summary();
  }

  static tapsmith::NoteBehaviour* Note() { return tapsmith::NoteBehaviour::Get(); }
  static tapsmith::PlayerController* Player() { return tapsmith::PlayerController::Get(); }
  static tapsmith::NormalStageBehaviour* Normal() { return tapsmith::NormalStageBehaviour::GetNormalStage(); }
  static int Failures() { return tapsmith::StageBehaviour::Get()->FailureCount(); }

  // Steps until `done` holds (checked before every frame); false on timeout.
  bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      runner->Step(1, kDt);
    }
    return done();
  }

  // A press and release at a screen point, seen by the next frame.
  void Tap(glm::vec2 at = {0.0f, 0.0f}) {
    engine::InputEvent e;
    e.position = at;
    e.type = engine::InputEvent::Type::MouseMove;
    runner->Input().Push(e);
    e.type = engine::InputEvent::Type::MouseDown;
    runner->Input().Push(e);
    e.type = engine::InputEvent::Type::MouseUp;
    runner->Input().Push(e);
  }
  // A tap on the middle of a UI element.
  void TapOn(engine::GameObject* go) {
    glm::vec3 corners[4];
    go->rectTransform()->GetWorldCorners(corners);
    engine::Canvas* canvas = engine::Canvas::Of(go)->RootCanvas();
    Tap(canvas->WorldToScreen((corners[0] + corners[2]) * 0.5f));
  }

  // A swing late in the nail bar, judged before any nail is due: the run
  // fails. Returns once the failure has been reported.
  bool SwingAtNothing() {
    if (!StepUntil([] { return Note() && Note()->Enabled() && Note()->fDelay <= 0 &&
                               !Note()->IsHammerBar() && Note()->fPlayTime >= 0.76f; },
                   2000))
      return false;
    const int before = Failures();
    Tap();
    return StepUntil([&] { return Failures() > before; }, 30);
  }
  // Fails the run with the given score and steps until "Failed" is up.
  bool FailWithScore(int score) {
    if (!SwingAtNothing()) return false;
    Player()->nScore = score;
    return StepUntil([] { return tapsmith::ViewFailed::Is(); }, 120);
  }
  // Taps the failure view's retry button; true once the view is gone.
  bool Retry() {
    tapsmith::ViewFailed* view = tapsmith::ViewFailed::This.get();
    if (!view) return false;
    engine::Transform* retry = view->transform()->Find("Retry");
    if (!retry) return false;
    TapOn(retry->gameObject());
    return StepUntil([] { return !tapsmith::ViewFailed::Is(); }, 10);
  }
};

}  // namespace metatest
