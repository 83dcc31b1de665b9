// The headless game draws only the frames that are read, and a frame read
// shows exactly what drawing every frame shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runner/runner.h"
#include "engine/player_prefs.h"
#include "engine/render.h"
#include "framework/input.h"
#include "stage/game_behaviour.h"
#include "stage/scene_changer.h"

namespace {

struct Played {
  std::vector<std::vector<uint8_t>> shots;  // the frames read, RGBA
  int drawnPasses = 0;                      // render passes that drew
  int readOrCaptured = 0;                   // frames read or captured by a scene transition
  int switches = 0;
};

// The game with the stand-in player, the tutorial done (the start-up's switch
// to the stage, the stage's play), read every `every` frames; unless every
// frame is drawn, each read is announced before its frame.
Played Play(bool drawEveryFrame, int frames, int every) {
  tapsmith::GameBehaviour::stageIndex = -1;
  tapsmith::GameBehaviour::challengeIndex = -1;
  tapsmith::GameBehaviour::currentScene = engine::Scene();
  tapsmith::GameBehaviour::nMode = tapsmith::GameBehaviour::nPreMode = tapsmith::eGameMode::NOTHING;
  tapsmith::CSceneChanger::Current = nullptr;
  tapsmith::CInput::bEnable = true;
  runner::RunnerOptions options;
  options.drawEveryFrame = drawEveryFrame;
  options.autoplay = 1.0f;
  runner::GameRunner runner(options);
  engine::PlayerPrefs::SetInt("Tutorial", 1);
  Played run;
  const tapsmith::CaptureSceneChanger* overlay = nullptr;
  for (int frame = 1; frame <= frames; ++frame) {
    const bool read = frame % every == 0;
    if (read && !drawEveryFrame) runner.Render().RequestFrame();
    runner.Step();
    if (runner.Render().DrewLastPass()) ++run.drawnPasses;
    const auto* now = runner.Engine().FindObjectOfType<tapsmith::CaptureSceneChanger>(true);
    const bool captured = now && now != overlay;
    overlay = now;
    run.switches += captured;
    run.readOrCaptured += read || captured;
    if (read) {
      auto shot = runner.Render().CaptureFrame();
      run.shots.push_back(shot ? shot->Pixels() : std::vector<uint8_t>{});
    }
  }
  return run;
}

TEST(GameRunnerTest, FramesReadHeadlessAreThoseOfDrawingEveryFrame) {
  constexpr int kFrames = 60 * 5, kEvery = 4;
  const Played onRead = Play(false, kFrames, kEvery);
  const Played eager = Play(true, kFrames, kEvery);
  ASSERT_GE(eager.switches, 1) << "the run reaches a scene transition";
  EXPECT_EQ(eager.drawnPasses, kFrames);
  EXPECT_EQ(onRead.drawnPasses, onRead.readOrCaptured) << "only the frames read or captured are drawn";
  ASSERT_EQ(onRead.shots.size(), eager.shots.size());
  for (size_t i = 0; i < onRead.shots.size(); ++i) {
    ASSERT_FALSE(eager.shots[i].empty());
    EXPECT_TRUE(onRead.shots[i] == eager.shots[i]) << "frame " << (i + 1) * kEvery;
  }
}

}  // namespace
