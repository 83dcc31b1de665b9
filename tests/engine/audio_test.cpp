// Audio sources over a silent mixer: what starts, when, and what is heard.
#include "engine/audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A clip of `seconds` holding the same sample throughout.
std::shared_ptr<AudioClip> Flat(std::string name, float seconds, float value) {
  // A length of 0.25 s gives 12000 samples. Rate and channel count stay at AudioClipData's
  // defaults, so the length in seconds holds only while those mean 48000 mono.
  auto data = std::make_shared<AudioClipData>();
  data->name = std::move(name);
  data->samples.assign(static_cast<size_t>(seconds * 48000), value);
  return std::make_shared<AudioClip>(data);
}

// Runs sources over a Silent mixer, so no device moves the voices on: the tests do it themselves,
// through Step or a direct Mix.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineConfig c;
    c.memoryPrefs = true;
    engine_ = std::make_unique<Engine>(c);
    mixer_ = &engine_->AddModule(std::make_unique<AudioModule>(AudioMixer::Output::Silent))->Mixer();
    mixer_->SetRecording(true);
    beep_ = Flat("beep", 0.25f, 0.1f);
    hum_ = Flat("hum", 0.3f, 0.2f);
  }
  // The left channel of the next sample the mixer would output.
  float Heard() {
    // Mix writes left and right interleaved, so one frame takes two floats. The 9 lies outside the
    // mixer's range of -1 to 1 and would show a sample left unwritten. The call also moves the
    // voices on by one frame.
    float out[2] = {9, 9};
    mixer_->Mix(out, 1);
    return out[0];
  }
  // The same once a level change has had its ramp: a stop, a restart or a
  // volume change fades over a few milliseconds rather than clicking.
  float Settled() {
    std::vector<float> ramp(std::size_t{2} * AudioMixer::kRampFrames);
    mixer_->Mix(ramp.data(), AudioMixer::kRampFrames);
    return Heard();
  }
  AudioSource* NewSource(AudioClip* clip) {
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->clip = clip;
    return s;
  }
  std::unique_ptr<Engine> engine_;
  AudioMixer* mixer_ = nullptr;
  std::shared_ptr<AudioClip> beep_, hum_;
};

TEST_F(AudioSourceTest, PlaysOnTheFrameClockAndRecordsWhat) {
  AudioSource* s = NewSource(beep_.get());
  engine_->Step(0.1f);
  engine_->Step(0.1f);
  s->Play();
  EXPECT_TRUE(s->IsPlaying());
  engine_->Step(0.1f);
  EXPECT_NEAR(s->PlaybackTime(), 0.1f, 1e-4f);
  s->Pause();
  EXPECT_FALSE(s->IsPlaying());
  engine_->Step(0.1f);
  EXPECT_NEAR(s->PlaybackTime(), 0.1f, 1e-4f);  // paused: the clip stands still
  s->UnPause();
  engine_->Step(0.1f);
  EXPECT_TRUE(s->IsPlaying());
  engine_->Step(0.1f);  // 0.3 s played: past the end of the quarter-second clip
  EXPECT_FALSE(s->IsPlaying());

  s->loop = true;
  s->Play();
  // One second is four lengths of the 0.25 s clip, so only a looping voice can still be playing.
  for (int i = 0; i < 10; ++i) engine_->Step(0.1f);
  EXPECT_TRUE(s->IsPlaying());

  const auto& rec = mixer_->Recorded();
  ASSERT_EQ(rec.size(), 2u);
  EXPECT_EQ(rec[0].clip, "beep");
  EXPECT_NEAR(rec[0].time, 0.2, 1e-6);
  EXPECT_FALSE(rec[0].loop);
  // The clock runs on while the source is paused: the first play at 0.2 is followed by four steps
  // of 0.1, one of them paused, which gives 0.6.
  EXPECT_NEAR(rec[1].time, 0.6, 1e-6);
  EXPECT_TRUE(rec[1].loop);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndThePlayedClip) {
  AudioSource* s = NewSource(hum_.get());
  s->Play();
  s->PlayOneShot(beep_.get());
  s->PlayOneShot(beep_.get(), 0.5f);
  EXPECT_NEAR(Heard(), 0.2f + 0.1f + 0.05f, 1e-6f);
  s->Play();  // restarting the clip leaves the one-shots playing
  EXPECT_NEAR(Settled(), 0.2f + 0.1f + 0.05f, 1e-6f);
  s->volume = 0.5f;
  // The new volume reaches the voices during the step, whose 0.01 s also outlasts the ramp.
  // One-shots follow the source's volume too, so 0.35 halves to 0.175.
  engine_->Step(0.01f);
  EXPECT_NEAR(Heard(), 0.1f + 0.05f + 0.025f, 1e-6f);
  s->Stop();
  EXPECT_EQ(Settled(), 0.0f);
  // The clip, two one-shots and the restart make four entries, with the one-shots at 1 and 2.
  ASSERT_EQ(mixer_->Recorded().size(), 4u);
  EXPECT_EQ(mixer_->Recorded()[1].clip, "beep");
  EXPECT_EQ(mixer_->Recorded()[2].clip, "beep");
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStopping) {
  AudioSource* s = NewSource(hum_.get());
  s->mute = true;
  s->Play();
  s->PlayOneShot(beep_.get());
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(Heard(), 0.0f);
  s->mute = false;
  // Both voices kept running while muted, so they come back together as 0.2 + 0.1.
  engine_->Step(0.01f);
  EXPECT_NEAR(Heard(), 0.3f, 1e-6f);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndStopWhenDisabledOrDestroyed) {
  GameObject* go = GameObject::Create("speaker");
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = hum_.get();
  s->loop = true;
  s->playOnAwake = true;
  // An inactive object does not wake its component, which leaves time to set clip, loop and
  // playOnAwake before they are read.
  EXPECT_FALSE(s->IsPlaying());
  go->SetActive(true);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_NEAR(Heard(), 0.2f, 1e-6f);
  go->SetActive(false);
  EXPECT_EQ(Settled(), 0.0f);
  go->SetActive(true);
  s->PlayOneShot(beep_.get());
  // The hum is heard again beside the one-shot, so playOnAwake acts on a later activation as well
  // as the first.
  EXPECT_NEAR(Heard(), 0.3f, 1e-6f);
  Destroy(go);
  engine_->Step(0.01f);
  // The hum loops and the beep lasts 0.25 s, so this silence can come only from the destruction.
  EXPECT_EQ(Heard(), 0.0f);
}

TEST(AudioNoModuleTest, EverythingIsASilentNoOp) {
  EngineConfig c;
  c.memoryPrefs = true;
  Engine e(c);
  auto clip = Flat("beep", 0.1f, 0.5f);
  GameObject* go = GameObject::Create("speaker");
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = clip.get();
  s->playOnAwake = true;
  go->SetActive(true);
  s->Play();
  s->PlayOneShot(clip.get());
  s->PlayOneShot(nullptr);
  s->Pause();
  s->UnPause();
  e.Step(0.1f);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(s->PlaybackTime(), 0.0f);
  s->Stop();
  Destroy(go);
  e.Step(0.1f);
}

}  // namespace
