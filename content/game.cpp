/*
 * Registers art and sounds first, then templates, whose builders load art by name, then scenes.
 */
#include "content/game.h"

#include "content/art.h"
#include "content/scenes.h"
#include "content/sound_assets.h"

namespace content {

void RegisterGame() {
  RegisterArtAssets();
  RegisterSoundAssets();
  RegisterTemplates();
  RegisterScenes();
}

}  // namespace content
