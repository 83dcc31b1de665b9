#pragma once
// The chest screen's key row and the owner of its chest buttons: a chest
// costs one key (spent from the end of the row); two more keys can be added
// while the row holds at most four.
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/var.h"

namespace tapsmith {

class ChestRewardKey;

class ChestReward : public engine::Behaviour {
  ENGINE_COMPONENT(ChestReward)
 public:
  // Local x of the row's first five places.
  static constexpr float kKeyX[5] = {-300.0f, -150.0f, 0.0f, 150.0f, 300.0f};

  engine::Transient<std::vector<engine::Ref<ChestRewardKey>>> Keys;
  engine::Ref<engine::Transform> layerKeys;
  engine::Ref<engine::GameObject> keySample;

  // Some key is still active.
  bool Is() const;
  void Consume();
  // Active keys first, spent ones after.
  void Sort();
  void Expand();
  void funcExpand(engine::Var, engine::Var) { Expand(); }

 protected:
  void Awake() override;
};

}  // namespace tapsmith
