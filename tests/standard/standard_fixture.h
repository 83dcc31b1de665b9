#pragma once
// A fresh engine per test with in-memory preferences, an input module for
// keys, and captured URL openings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/player_prefs.h"
#include "engine/url.h"

namespace standard_test {

class StandardFixture : public ::testing::Test {
 protected:
  StandardFixture() : engine_(Config()) {
    engine::PlayerPrefs::DeleteAll();
    input_ = engine_.AddModule(std::make_unique<engine::Input>());
    engine::SetOpenURLHook([this](const std::string& url) { opened_.push_back(url); });
  }
  ~StandardFixture() override { engine::SetOpenURLHook({}); }
  static engine::EngineConfig Config() {
    engine::EngineConfig c;
    c.memoryPrefs = true;
    return c;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_.Step(1 / 60.f);
  }
  // Runs frames until `seconds` of real time have passed.
  void Run(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // A key press seen in the next frame, released in the one after.
  void PressEscape() {
    engine::InputEvent down;
    down.type = engine::InputEvent::Type::KeyDown;
    down.key = engine::Key::Escape;
    engine::InputEvent up = down;
    up.type = engine::InputEvent::Type::KeyUp;
    input_->Push(down);
    input_->Push(up);
  }

  engine::Engine engine_;
  engine::Input* input_ = nullptr;
  std::vector<std::string> opened_;
};

}  // namespace standard_test
