/*
 * Plays one-shot clips through the CSound held by the application root. CAudio looks that object
 * up on each call and drops the sound when there is none. A delayed sound goes through the message
 * queue and comes back by funcON.
 */
#include "framework/sound.h"

#include "engine/resources.h"
#include "engine/time.h"
#include "framework/application_behaviour.h"
#include "framework/message_queue.h"
#include "framework/config.h"

namespace tapsmith {

void CSound::Awake() {
  AwakeFramework();
  m_audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

void CSound::ON(engine::AudioClip* clip, float volume, float delay) {
  if (!clip || !CConfig::IsSound()) return;
  if (delay > 0) {
    CSchedule::Post(ENGINE_FUNC(&CSound::funcON), engine::Var(clip), engine::Var::Box(volume), delay, 0);
    return;
  }
  // The requested volume is halved: 1 plays at 0.5.
  if (engine::AudioSource* source = m_audioSource->get()) source->PlayOneShot(clip, volume * 0.5f);
}

void CSound::funcON(engine::Var wParam, engine::Var lParam) {
  auto* clip = wParam.As<engine::AudioClip>();
  if (!clip) return;
  // Passes a delay of 0, so a sound that has come due plays now instead of being queued again.
  ON(clip, lParam.Is<float>() ? lParam.Get<float>() : 1.0f, 0.0f);
}

// ---------------------------------------------------------------- CAudio

double CAudio::fLastTick = 0.0;

namespace {

CSound* RootSound() {
  ApplicationBehaviour* root = ApplicationBehaviourBase::This.get();
  return root ? root->Sound.get() : nullptr;
}

}  // namespace

void CAudio::Play(engine::AudioClip* clip, float volume, float delay) {
  CSound* sound = RootSound();
  if (sound && clip) sound->ON(clip, volume, delay);
}

void CAudio::Play(std::string_view path, float volume, float delay) {
  CSound* sound = RootSound();
  if (!sound || path.empty()) return;
  // A clip that fails to load arrives as null, which ON ignores.
  sound->ON(engine::Resources::Load<engine::AudioClip>(path), volume, delay);
}

// At a steady 60 frames a second the gap is about 0.033 s after two frames and 0.05 s after three,
// so every third frame ticks. The time is stored even when the sound setting keeps the tick
// silent.
void CAudio::PlayProgressTick() {
  double now = engine::Time::Now();
  // A game time behind the last tick belongs to a new clock.
  if (now - fLastTick > 0.035 || now < fLastTick) {
    Play("Sounds/progress_sample", 1.0f, 0.0f);
    fLastTick = now;
  }
}

}  // namespace tapsmith
