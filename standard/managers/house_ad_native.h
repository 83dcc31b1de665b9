#pragma once
// A native house-ad view: a button with the promoted title's video and name;
// a click opens the title's store page. It sets itself up when the house-ad
// data has been parsed (it subscribes when it wakes) and shows the entry the
// house-ad manager picks, counting one show each time.
#include <string>

#include <glm/vec2.hpp>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui.h"
#include "engine/var.h"
#include "standard/managers/video_player.h"

namespace standard {

class HouseAdNative : public engine::Behaviour {
  ENGINE_COMPONENT(HouseAdNative)
 public:
  // ---- authored ----
  engine::Ref<engine::GameObject> ad;     // holds the ad
  engine::Ref<engine::GameObject> noAd;   // shown instead of an ad
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> gameName;
  engine::Ref<VideoPlayer> video;
  engine::Ref<engine::Image> image;       // not used
  engine::Ref<engine::GameObject> loadingImage;
  engine::Ref<engine::GameObject> commingSoonText;

  void Init();
  void ShowAd();
  void OnClickButton();
  void funcClick(engine::Var, engine::Var) { OnClickButton(); }

  int ContentsIndex() const { return contentsIndex_; }
  const std::string& StoreLink() const { return storeLink_; }

 protected:
  void Awake() override;

 private:
  engine::Routine PlayVideoRoutine();

  glm::vec2 initVideoPos_{0.0f};
  float initVideoScale_ = 1.0f;
  std::string storeLink_;
  bool haveToLoad_ = true;
  int contentsIndex_ = 0;
  engine::Transient<engine::Coroutine> playVideoRoutine_;
};

}  // namespace standard
