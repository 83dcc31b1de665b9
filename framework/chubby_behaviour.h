#pragma once
// A short cosine squash of the scale (icons and buttons), in real time, and
// the companion that remembers the authored scale to return to.
#include <glm/vec3.hpp>

#include "engine/game_object.h"
#include "engine/ui.h"
#include "engine/var.h"

namespace tapsmith {

class objDefaultScale : public engine::Behaviour {
  ENGINE_COMPONENT(objDefaultScale)
 public:
  glm::vec3 vDefaultScale{1.0f};
  glm::vec3 GetDefaultScale() const { return vDefaultScale; }

 protected:
  void Awake() override;
};

class ChubbyBehaviour : public engine::Behaviour {
  ENGINE_COMPONENT(ChubbyBehaviour)
 public:
  engine::Transient<engine::Ref<engine::Transform>> cachedTransform;
  engine::Transient<engine::Ref<engine::GameObject>> cachedGameObject;
  engine::Transient<engine::Ref<engine::Image>> m_image;
  glm::vec3 vDefaultScale{1.0f};
  float Power = 0.025f;  // pulse amplitude added to the scale
  float fSpeed = 1.0f;
  float time = 0.0f;     // pulse angle, 0 to π
  float delay = 0.0f;    // real seconds before the first pulse
  bool AutoStart = true;
  engine::Transient<engine::Ref<objDefaultScale>> m_objDefaultScale;
  bool is3D = false;     // pulse z as well

  // Starts a pulse; a running one restarts only with `restart`. A positive
  // delay returns without starting.
  void ON(float delay, bool restart);
  void OnClick() { ON(0.0f, false); }
  // lParam a bool: restart.
  void funcON(engine::Var wParam, engine::Var lParam);
  glm::vec3 GetDefaultScale() const;
  engine::Transform* Transform();
  engine::GameObject* _GameObject();
  engine::Image* Image() const { return m_image->get(); }
  void SetScale(glm::vec3 scale);
  void Stop() { SetEnable(false); }
  void SetEnable(bool enable);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace tapsmith
