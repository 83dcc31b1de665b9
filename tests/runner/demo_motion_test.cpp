// The motion demo runs its cycle: the coin eases, the rig glides and zooms,
// the camera shakes and a burst is spawned and cleared away.
#include <gtest/gtest.h>

#include "runner/demo_motion.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/particles.h"
#include "framework/camera_behaviour.h"
#include "framework/vibrate_behaviour.h"

TEST(MotionDemoTest, OneCycleShowsEveryMotion) {
  engine::EngineConfig config;
  config.memoryPrefs = true;
  engine::Engine e(config);
  runner::BuildMotionDemo();
  engine::GameObject* coin = e.Find("Coin");
  engine::GameObject* rigObject = e.Find("CameraRig");
  ASSERT_TRUE(coin && rigObject);
  auto* rig = rigObject->GetComponent<tapsmith::CameraBehaviour>();
  const glm::vec3 coinStart = coin->transform()->Position();

  bool shook = false, burst = false;
  for (int frame = 0; frame < 60 * 2; ++frame) {
    e.Step(1.0f / 60.0f);
    if (rig->m_vibrate && rig->m_vibrate->IsAction()) shook = true;
    if (e.FindObjectOfType<engine::ParticleSystem>()) burst = true;
  }
  EXPECT_NE(coin->transform()->Position(), coinStart);
  EXPECT_NE(rig->GetPosition(), glm::vec3(0.0f));
  EXPECT_EQ(rig->Get()->orthographicSize, 3.5f);
  EXPECT_TRUE(shook);
  EXPECT_TRUE(burst);
  for (int frame = 0; frame < 60 * 2; ++frame) e.Step(1.0f / 60.0f);
  EXPECT_EQ(e.FindObjectOfType<engine::ParticleSystem>(), nullptr);  // the burst removed itself
}
