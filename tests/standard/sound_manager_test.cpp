// The sound manager over a silent mixer: stored volumes and mutes, loop
// channels, delayed and timed playback, and the silent logo and pause.
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "standard/managers/sound_manager.h"
#include "tests/standard/common_ui_scene.h"
#include "tests/standard/standard_fixture.h"

using standard::SoundManager;

namespace {

// Sets up a silent mixer and three short clips but no manager. Tests call Wake when they want one,
// which lets them store volumes or start the logo beforehand.
class SoundManagerTest : public standard_test::StandardFixture {
 protected:
  SoundManagerTest() {
    mixer_ = &engine_.AddModule(std::make_unique<engine::AudioModule>(engine::AudioMixer::Output::Silent))->Mixer();
    for (const char* name : {"Sounds/beep", "Sounds/hum", "Sounds/drone"}) {
      // The factory runs later, when the clip is loaded. Capturing the bare pointer is fine
      // because it points to a string literal, which lives as long as the program.
      engine::Resources::RegisterAsset(name, [name] {
        auto data = std::make_shared<engine::AudioClipData>();
        data->name = name;
        data->samples.assign(48000, 0.1f);  // one second
        return std::make_shared<engine::AudioClip>(data);
      });
    }
  }
  // Wires the manager while its object is off, so that it wakes with its sources and clip table in
  // place. The pointer is returned even for a disabled manager, which Instance() doesn't give out.
  SoundManager* Wake(bool disabled = false) {
    engine::GameObject* go = engine::GameObject::Create("Sound");
    go->SetActive(false);
    auto* m = go->AddComponent<SoundManager>();
    m->disabled = disabled;
    m->oneShotAudioSource = engine::GameObject::Create("OneShot", go->transform())->AddComponent<engine::AudioSource>();
    m->loopAudioSource = engine::GameObject::Create("Loop", go->transform())->AddComponent<engine::AudioSource>();
    m->clipInfos = {{"beep", "Sounds/beep", "wav"}, {"hum", "Sounds/hum", "wav"}, {"drone", "Sounds/drone", "ogg"}};
    m->buttonClipIndex = 0;
    go->SetActive(true);
    Step();  // before its first frame
    return m;
  }
  // Counts the sources in use, not the size of the list, because stopped sources stay in it for
  // reuse. The null test skips entries whose source has been destroyed.
  size_t PlayingLoops() const {
    size_t n = 0;
    for (auto& s : SoundManager::Sources().LoopList) n += s && s->IsPlaying();
    return n;
  }
  engine::AudioMixer* mixer_;
};

// No manager is woken: the static getters answer by themselves, here from preferences the fixture
// has just cleared.
TEST_F(SoundManagerTest, FirstRunDefaults) {
  EXPECT_FLOAT_EQ(SoundManager::VolumeLoop(), 0.5f);
  EXPECT_FLOAT_EQ(SoundManager::VolumeOneShot(), 0.5f);
  EXPECT_FALSE(SoundManager::MuteLoop());
  EXPECT_FALSE(SoundManager::MuteOneShot());
}

TEST_F(SoundManagerTest, MuteAndUnmuteRestoreTheVolumeBeforeMuting) {
  Wake();
  SoundManager::VolumeLoop(0.8f);
  SoundManager::MuteLoop(true);
  EXPECT_FLOAT_EQ(SoundManager::VolumeLoop(), 0);
  EXPECT_FLOAT_EQ(SoundManager::Sources().LoopList[0]->volume, 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("MuteLoop"), 1);
  SoundManager::MuteLoop(true);  // again: the volume to come back to stays
  SoundManager::MuteLoop(false);
  EXPECT_FLOAT_EQ(SoundManager::VolumeLoop(), 0.8f);
  EXPECT_FLOAT_EQ(SoundManager::Sources().LoopList[0]->volume, 0.8f);
  // The fallback of 9 tells a stored 0 from a missing key: unmuting must write the flag, not
  // delete it.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("MuteLoop", 9), 0);
  SoundManager::VolumeLoop(0.3f);
  SoundManager::MuteLoop(false);  // not muted: the last change stands
  EXPECT_FLOAT_EQ(SoundManager::VolumeLoop(), 0.3f);

  SoundManager::VolumeOneShot(0.9f);
  SoundManager::MuteOneShot(true);
  // A second mute that saved the current volume again would save 0, and unmuting would then bring
  // back silence instead of 0.9.
  SoundManager::MuteOneShot(true);
  EXPECT_FLOAT_EQ(SoundManager::VolumeOneShot(), 0);
  SoundManager::MuteOneShot(false);
  EXPECT_FLOAT_EQ(SoundManager::VolumeOneShot(), 0.9f);
}

// Keeps two values apart: the stored volume, 0.7 throughout, and the volume on the source, which
// drops to 0 during the logo and during a pause.
TEST_F(SoundManagerTest, LoopsAreSilentUntilTheLogoEndsAndWhilePaused) {
  SoundManager::VolumeLoop(0.7f);
  auto s = standard_test::BuildShell();
  Wake();
  EXPECT_FLOAT_EQ(SoundManager::Sources().LoopList[0]->volume, 0);
  engine_.SendPause(true);
  engine_.SendPause(false);  // resumed while the logo shows: loops come back
  EXPECT_FLOAT_EQ(SoundManager::Sources().LoopList[0]->volume, 0.7f);
  engine_.SendPause(true);
  EXPECT_FLOAT_EQ(SoundManager::Sources().LoopList[0]->volume, 0);
  engine_.SendPause(false);
  // Silences the sources without touching the stored volume. The resume above already brought them
  // to 0.7, so without this line the check after the logo would pass even if nothing were
  // restored.
  SoundManager::SetVolumeLoop(0);
  Run(2.1f);  // the logo ends; the shell restores the stored loop volume
  EXPECT_FLOAT_EQ(SoundManager::Sources().LoopList[0]->volume, 0.7f);
}

// A loop started while another plays gets a source of its own instead of taking over the busy one.
// The new source sits under the manager's object, as the first does.
TEST_F(SoundManagerTest, SimultaneousLoopsGetTheirOwnSources) {
  SoundManager* m = Wake();
  SoundManager::PlayLoop("hum");
  SoundManager::PlayLoop("drone");
  ASSERT_EQ(SoundManager::Sources().LoopList.size(), 2u);
  engine::AudioSource* copy = SoundManager::Sources().LoopList[1].get();
  EXPECT_TRUE(copy->transform()->IsChildOf(m->transform()));
  EXPECT_EQ(PlayingLoops(), 2u);
  EXPECT_EQ(copy->clip.get(), SoundManager::GetClip("drone"));
  SoundManager::StopLoop();
  EXPECT_EQ(PlayingLoops(), 0u);
  // This overload takes an index into the clip table, where 1 is "hum".
  SoundManager::PlayLoop(1);
  EXPECT_EQ(SoundManager::Sources().LoopList.size(), 2u);  // the first idle one is reused
  EXPECT_TRUE(SoundManager::Sources().LoopList[0]->IsPlaying());
  EXPECT_TRUE(SoundManager::Sources().LoopList[0]->loop);
}

// The first call would stop the loops at 5 s; the second, made at 1 s, moves that to 4 s. Both
// still play at 3.9 s and both are silent at 4.1 s, so a timed stop ends the earlier loop along
// with its own.
TEST_F(SoundManagerTest, ATimedStopReplacesTheEarlierOne) {
  Wake();
  SoundManager::PlayLoop("hum", 5);
  Run(1);
  SoundManager::PlayLoop("drone", 3);
  Run(2.9f);
  EXPECT_EQ(PlayingLoops(), 2u);
  Run(0.2f);  // 3 s after the second call
  EXPECT_EQ(PlayingLoops(), 0u);
  // Stopping the loops also drops the pending timed stop, which would
  // otherwise cut a loop started later short.
  SoundManager::PlayLoop("hum", 2);
  SoundManager::StopLoop();
  SoundManager::PlayLoop("drone");
  // Three seconds pass the 2 s mark of the dropped stop. The clip lasts one second, so it is still
  // heard here because it loops.
  Run(3);
  EXPECT_EQ(PlayingLoops(), 1u);
}

TEST_F(SoundManagerTest, DelayedPlaybackCountsRealTimeAndCanBeCancelled) {
  Wake();
  // With game time standing still, a delay counted in scaled time would never run out.
  engine::Time::SetTimeScale(0);
  SoundManager::PlayLoop(0.5f, 0, "hum");
  SoundManager::PlayLoop(0.5f, 0, "drone");  // replaces the pending one
  Run(0.6f);
  ASSERT_EQ(PlayingLoops(), 1u);
  EXPECT_EQ(SoundManager::Sources().LoopList[0]->clip.get(), SoundManager::GetClip("drone"));
  SoundManager::StopLoop();
  SoundManager::PlayLoop(0.5f, 0, "hum");
  SoundManager::StopLoop();  // cancels the delayed loop
  Run(1);
  EXPECT_EQ(PlayingLoops(), 0u);

  // Switched on here so that the loops above aren't recorded. One entry at the end means the
  // cancelled shot stayed silent and the later one sounded.
  mixer_->SetRecording(true);
  SoundManager::DelayPlayOneShot(0.5f, "beep");
  SoundManager::StopOneShot();
  SoundManager::DelayPlayOneShot(0.5f, "beep");
  Run(0.6f);
  EXPECT_EQ(mixer_->Recorded().size(), 1u);
}

// Play calls do nothing because there is no instance to serve them, yet a volume change is stored
// and still reaches this manager's loop source.
TEST_F(SoundManagerTest, DisabledManagerPlaysNothingButStillStores) {
  SoundManager* m = Wake(true);
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  SoundManager::PlayLoop("hum");
  SoundManager::PlayButtonSound();
  EXPECT_EQ(PlayingLoops(), 0u);
  SoundManager::VolumeLoop(0.25f);
  EXPECT_FLOAT_EQ(SoundManager::VolumeLoop(), 0.25f);
  EXPECT_FLOAT_EQ(m->loopAudioSource->volume, 0.25f);
}

// No frame runs between adding the second manager and the checks, so it must give way as it wakes.
// Its sources are unset, so it has to do so before using them.
TEST_F(SoundManagerTest, SecondManagerSwitchesItselfOff) {
  SoundManager* first = Wake();
  engine::GameObject* go = engine::GameObject::Create("Sound2");
  go->AddComponent<SoundManager>();
  EXPECT_FALSE(go->ActiveSelf());
  EXPECT_EQ(SoundManager::Instance(), first);
}

}  // namespace
