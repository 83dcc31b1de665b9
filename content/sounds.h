#pragma once
// The game's sound clips, synthesised in code (mono, 48 kHz, deterministic).
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_mixer.h"

namespace content {

// The clip for a resource name such as "Sounds/hammer_hit"; nullptr for a
// name that is not one of SoundNames(). Each call synthesises a new clip.
engine::ClipPtr SynthesizeClip(std::string_view name);

// Every resource name SynthesizeClip knows.
std::vector<std::string> SoundNames();

}  // namespace content
