#pragma once
// The game's synthesised sounds as audio clip assets.

namespace content {

// Registers every name of SoundNames() (such as "Sounds/hammer_hit") as an
// engine::AudioClip asset with the current engine; each clip is synthesised
// on its first load.
void RegisterSoundAssets();

}  // namespace content
