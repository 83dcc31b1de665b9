#pragma once
// Reads the tap, holds the run's score and the play camera's zoom settings.
#include <glm/vec2.hpp>

#include "framework/behaviour_bases.h"

namespace tapsmith {

class PlayerController : public FrameworkBehaviour {
  ENGINE_COMPONENT(PlayerController)
 public:
  static engine::Ref<PlayerController> This;
  static PlayerController* Get() { return This.get(); }

  // Bar position from which a tap in any phase swings: the last quarter.
  static constexpr float kEarlySwingFrom = 0.75f;

  int nScore = 0;
  glm::vec2 vCameraSizeRange{5.0f, 10.0f};  // x: hammer bar, y: nail bar
  float fCameraSizeTransit = 0.5f;
  float fCameraHitPointPosition = 4.0f;  // world x the camera glides to

  void Awake() override;
  // Score 0, the stage's Reset hook, the HUD shows 0.
  void Reset();
  void Score(int n);
  int Score() const { return nScore; }
  int GetScore() const { return nScore; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace tapsmith
