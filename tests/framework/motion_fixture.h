#pragma once
// A fresh engine per test, stepped on a fixed 60 Hz clock.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/var.h"

namespace motion_test {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineConfig config;
    config.memoryPrefs = true;
    engine_ = std::make_unique<engine::Engine>(config);
  }
  void TearDown() override { engine_.reset(); }

  static constexpr float kFrame = 1.0f / 60.0f;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step(kFrame);
  }
  // A callback that counts its calls.
  engine::Callback Counter(int& count) {
    return engine::Callback::Lambda([&count](engine::Var, engine::Var) { ++count; });
  }

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace motion_test
