// The virtual joystick on the primary pointer, driven by pushed mouse events.
#include <vector>

#include "engine/game_object.h"
#include "standard/managers/joystick_input_manager.h"
#include "tests/standard/standard_fixture.h"

using standard::JoystickInputManager;

namespace {

// Feeds mouse events to a joystick one frame at a time and reads back its state. Force is the
// pointer's distance from the touch centre over the radius, capped at 1; direction is the unit
// vector of that displacement, or zero at the centre. A width of 1000 gives a radius of 200.
class JoystickTest : public standard_test::StandardFixture {
 protected:
  JoystickTest() { engine_.screen().width = 1000; }
  JoystickInputManager* Make(bool fixed) {
    engine::GameObject* go = engine::GameObject::Create("Joystick");
    // Kept inactive so that fixedCenter is in place when the component wakes.
    go->SetActive(false);
    auto* j = go->AddComponent<JoystickInputManager>();
    j->fixedCenter = fixed;
    go->SetActive(true);
    return j;
  }
  // Runs a frame straight after the event, so two events don't share one. With y left at 500 the
  // motion is purely horizontal, which makes direction x exactly 1 or -1.
  void Mouse(engine::InputEvent::Type type, float x, float y = 500) {
    engine::InputEvent e;
    e.type = type;
    e.position = {x, y};
    input_->Push(e);
    Step();
  }
  void Down(float x) { Mouse(engine::InputEvent::Type::MouseDown, x); }
  void Move(float x) { Mouse(engine::InputEvent::Type::MouseMove, x); }
  void Up(float x) { Mouse(engine::InputEvent::Type::MouseUp, x); }
};

TEST_F(JoystickTest, FixedCentreReportsDirectionAndForceEveryFrame) {
  JoystickInputManager* j = Make(true);
  EXPECT_FLOAT_EQ(j->fixedRadius, 200.0f);
  std::vector<float> forces;
  std::vector<glm::vec3> values;
  j->ChangeForceAction = [&](float f) { forces.push_back(f); };
  j->ChangeValueAction = [&](glm::vec3 v) { values.push_back(v); };

  Down(300);
  // The press at 300 is the centre: 400 gives 100 / 200 = 0.5, 600 gives 300 / 200 capped to 1,
  // and 250 gives 50 / 200 = 0.25 pointing left.
  struct Case {
    float x, force, dirX;
  } cases[] = {{300, 0, 0}, {400, 0.5f, 1}, {600, 1, 1}, {250, 0.25f, -1}};
  for (const auto& c : cases) {
    Move(c.x);
    EXPECT_FLOAT_EQ(j->Force(), c.force) << c.x;
    EXPECT_FLOAT_EQ(j->Direction().x, c.dirX) << c.x;
    EXPECT_FLOAT_EQ(values.back().x, c.force * c.dirX) << c.x;
  }
  Up(250);
  // A frame without input; with the press, four moves and the release it makes seven reports.
  Step();
  EXPECT_EQ(j->Force(), 0.0f);
  EXPECT_EQ(j->Direction(), glm::vec3(0));
  EXPECT_EQ(forces.size(), 7u);  // one report a frame, idle frames included
  EXPECT_EQ(forces.back(), 0.0f);
}

TEST_F(JoystickTest, FixedCentreDrawsBaseAndKnob) {
  engine::GameObject* go = engine::GameObject::Create("Joystick");
  go->SetActive(false);
  auto* j = go->AddComponent<JoystickInputManager>();
  j->showUI = true;
  engine::GameObject* base = engine::GameObject::Create("Base", go->transform(), true);
  j->baseUI = base->rectTransform();
  j->joystickUI = engine::GameObject::Create("Knob", base->transform(), true)->rectTransform();
  go->SetActive(true);
  Step();
  EXPECT_FALSE(base->ActiveSelf());
  Down(300);
  EXPECT_TRUE(base->ActiveSelf());
  Move(400);
  EXPECT_NEAR(j->joystickUI->anchoredPosition.x, 100, 1e-3);
  EXPECT_EQ(j->joystickUI->anchoredPosition.y, 0);
  // The finger is 300 px from the centre, but the knob stops at the 200 px radius.
  Move(600);
  EXPECT_NEAR(j->joystickUI->anchoredPosition.x, 200, 1e-3);
}

TEST_F(JoystickTest, FollowingCentreCatchesUpThenReadsOneFrameOfRest) {
  JoystickInputManager* j = Make(false);
  Down(100);
  Move(150);
  EXPECT_FLOAT_EQ(j->Force(), 0.25f);
  Move(230);  // 130 px: past half, the centre jumps to the finger
  // Still measured from the old centre, 130 / 200; the jump only counts from the next frame.
  EXPECT_FLOAT_EQ(j->Force(), 0.65f);
  EXPECT_EQ(j->touchCenter.x, 230.0f);
  Move(250);  // the distance from the new centre is shorter: re-centred again
  EXPECT_EQ(j->touchCenter.x, 250.0f);
  EXPECT_EQ(j->Force(), 0.0f);
  EXPECT_EQ(j->Direction(), glm::vec3(0.0f));
  Move(270);  // further motion reads as itself
  EXPECT_FLOAT_EQ(j->Force(), 0.1f);
  EXPECT_FLOAT_EQ(j->Direction().x, 1.0f);
  Move(260);  // back towards the centre: the centre jumps to the finger
  EXPECT_EQ(j->touchCenter.x, 260.0f);
  EXPECT_EQ(j->Force(), 0.0f);
  Up(260);
  EXPECT_EQ(j->Force(), 0.0f);
}

TEST_F(JoystickTest, ZeroRadiusGivesFullForceForAnyDisplacement) {
  // Set before the joystick is made, so its radius is zero: no displacement must read 0 rather
  // than 0 / 0.
  engine_.screen().width = 0;
  JoystickInputManager* j = Make(true);
  Down(100);
  EXPECT_EQ(j->Force(), 0.0f);
  Move(101);
  EXPECT_EQ(j->Force(), 1.0f);
}

}  // namespace
