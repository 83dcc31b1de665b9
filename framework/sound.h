#pragma once
// One-shot sounds: CSound plays clips once on the root's audio source at half
// the requested volume, optionally after a delay through the message queue,
// and nothing while the sound setting is off. CAudio is the static front the
// game's components call.
#include <string_view>

#include "engine/audio.h"
#include "engine/var.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

class CSound : public FrameworkBehaviour {
  ENGINE_COMPONENT(CSound)
 public:
  // The sound setting is tested now and, for a delayed sound, again when
  // it becomes due.
  void ON(engine::AudioClip* clip, float volume, float delay);
  // wParam: the clip; lParam: the boxed volume (1 when it is not a float).
  void funcON(engine::Var wParam, engine::Var lParam);

  void Awake() override;

 protected:
  engine::Transient<engine::Ref<engine::AudioSource>> m_audioSource;
};

class CAudio {
 public:
  static void Play(engine::AudioClip* clip, float volume = 1.0f, float delay = 0.0f);
  // The audio clip at a resource path; anything else counts as missing.
  static void Play(std::string_view path, float volume = 1.0f, float delay = 0.0f);
  // The progress tick of flying coins, at most one per 0.035 s of game time.
  static void PlayProgressTick();

  static double fLastTick;  // game time of the last tick
};

}  // namespace tapsmith
