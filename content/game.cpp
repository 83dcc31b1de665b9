#include "content/game.h"

#include "content/art.h"
#include "content/test_scene.h"

namespace content {

std::vector<engine::SceneEntry> RegisterGame() {
  RegisterArtAssets();
  return {{"Test", BuildTestScene}};
}

}  // namespace content
