#pragma once
// A chest button of the chest screen: opening it spends a key and pays the
// chest's value in flying coins of 10 gold; an opened chest turns red.
#include "framework/button_behaviour.h"

namespace tapsmith {

class ChestReward;

class ChestRewardItem : public ButtonBehaviour {
  ENGINE_COMPONENT(ChestRewardItem)
 public:
  static constexpr int kMaxCoins = 20;

  int nValue = 100;  // 0 once opened

 protected:
  bool Click() override;

 private:
  ChestReward* Owner() const;
  bool HasKey() const;
  void ConsumeKey();
};

}  // namespace tapsmith
