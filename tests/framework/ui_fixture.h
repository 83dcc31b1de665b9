#pragma once
// A fresh engine (60 Hz fixed clock) with input and UI events, the "MainUI"
// canvas and the play holder that points the UI facade at it.
#include <gtest/gtest.h>

#include <memory>

#include "content/mainui_canvas.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui.h"
#include "framework/canvas_behaviour.h"
#include "framework/input.h"
#include "framework/play_behaviour.h"
#include "motion_fixture.h"

namespace ui_test {

class UiTest : public motion_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    input_ = engine_->AddModule(std::make_unique<engine::Input>());
    engine_->AddModule(std::make_unique<engine::EventSystem>());
    tapsmith::CInput::bEnable = true;
  }
  void TearDown() override {
    tapsmith::CInput::bEnable = true;
    EngineTest::TearDown();
  }

  void Push(engine::InputEvent::Type type, int index, glm::vec2 at) {
    engine::InputEvent e;
    e.type = type;
    e.index = index;
    e.position = at;
    input_->Push(e);
  }
  // A mouse click at a screen point: down in one frame, up in the next.
  void Click(glm::vec2 at) {
    Push(engine::InputEvent::Type::MouseMove, 0, at);
    Push(engine::InputEvent::Type::MouseDown, 0, at);
    Push(engine::InputEvent::Type::MouseUp, 0, at);
    Frames(2);
  }

  // The "MainUI" canvas, made the UI facade's canvas.
  tapsmith::CanvasBehaviour* MainCanvas() {
    engine::GameObject* root = content::BuildMainUICanvas();
    auto* canvas = root->GetComponent<tapsmith::CanvasBehaviour>();
    engine::GameObject::Create("Play")->AddComponent<tapsmith::PlayBehaviour>();
    tapsmith::PlayBehaviourBase::This->uiCanvas = canvas;
    return canvas;
  }

  engine::Input* input_ = nullptr;
};

}  // namespace ui_test
