/*
 * Gives each sound name a factory that synthesises its clip when run.
 */
#include "content/sound_assets.h"

#include <memory>

#include "content/sounds.h"
#include "engine/audio.h"
#include "engine/resources.h"

namespace content {

void RegisterSoundAssets() {
  for (const std::string& name : SoundNames()) {
    // The name is captured by copy because the temporary list dies with the loop.
    engine::Resources::RegisterAsset(name, [name]() -> std::shared_ptr<engine::Object> {
      engine::ClipPtr data = SynthesizeClip(name);
      if (!data) return nullptr;
      return std::make_shared<engine::AudioClip>(std::move(data));
    });
  }
}

}  // namespace content
