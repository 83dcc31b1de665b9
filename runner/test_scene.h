#pragma once
// A small scene that exercises the presentation layer: a camera over a
// vertex-coloured background, a few sprites and a particle system, and a UI
// canvas with a button that changes colour and text when clicked.
#include <cstdint>
#include <vector>

#include "engine/scene_manager.h"

namespace runner {

void BuildTestScene();
// Registers the art and gives a build list holding only the test scene.
std::vector<engine::SceneEntry> TestSceneBuildList();

// Where the test scene puts things, for probes (screen pixels at 720x1280).
struct TestSceneLayout {
  static constexpr float kButtonX = 360, kButtonY = 256;  // button centre
  static constexpr float kBoardX = 360, kBoardY = 740;    // board centre
  static constexpr uint32_t kButtonIdle = 0x2E7DD7, kButtonClicked = 0xF29A2E, kClearColor = 0x1E2A3A;
};

}  // namespace runner
