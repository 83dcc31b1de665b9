/*
 * After RegisterSoundAssets, loads each name in SoundNames through Resources, expecting a clip of
 * positive length and the same pointer on a second load.
 */
#include "content/sound_assets.h"

#include <gtest/gtest.h>

#include "content/sounds.h"
#include "engine/audio.h"

TEST(SoundAssetsTest, EverySoundLoadsAsAClip) {
  engine::EngineConfig c;
  c.memoryPrefs = true;
  engine::Engine e(c);
  content::RegisterSoundAssets();
  // Without this an empty list would pass, since the loop would check nothing.
  ASSERT_FALSE(content::SoundNames().empty());
  for (const std::string& name : content::SoundNames()) {
    auto* clip = engine::Resources::Load<engine::AudioClip>(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->Length(), 0.0f) << name;
    EXPECT_EQ(engine::Resources::Load<engine::AudioClip>(name), clip) << "loaded once: " << name;
  }
}
