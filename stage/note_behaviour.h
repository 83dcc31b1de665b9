#pragma once
// One note: a bar of a rhythm pattern played twice. In the nail bar the
// nails pop up on their beats while the hand taps them in; in the hammer
// bar the player strikes each nail within the hit window around its beat.
// The note slides right by one bar width (its local scale x) per bar.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio.h"
#include "engine/var.h"
#include "framework/behaviour_bases.h"

namespace tapsmith {

enum class eNotePhase : int {
  NOTHING = 0,  // nail bar of a freshly begun note
  NAIL = 1,     // nail bar (left on a completed note until it is begun again)
  HAMMER = 2,   // hammer bar
  END = 3,      // hammer bar after a miss
};

// One beat slot of a pattern: its sub-beats, true where a nail stands.
struct tagBeat {
  std::vector<bool> Beats;
};

class NailBehaviour : public TransformBehaviour {
  ENGINE_COMPONENT(NailBehaviour)
 public:
  float value = 0.0f;     // bar position of the nail's beat, 0 to 1
  bool hand = false;      // hand cue given in the current bar
  bool hitRange = false;  // half-window cue given in the current bar
  bool pass = false;      // done for the current bar
  bool life = true;       // still has to be struck

  bool IsLife() const { return life; }
};

class NoteBehaviour : public TransformBehaviour {
  ENGINE_COMPONENT(NoteBehaviour)
 public:
  static engine::Ref<NoteBehaviour> This;
  static NoteBehaviour* Get() { return This.get(); }

  // Local y of a standing (re-armed) nail and of a struck one.
  static constexpr float kNailStandY = 1.39f;
  static constexpr float kNailStruckY = 0.0f;
  // Delay of the hammer's judgement after a swing, seconds of game time.
  static constexpr float kJudgeDelay = 0.1f;

  engine::Transient<engine::Ref<NailBehaviour>> m_nailSample;
  engine::Transient<engine::Ref<engine::AudioSource>> m_audioSource;
  float fTime = 1.0f;  // bar length, seconds of game time
  std::vector<tagBeat> Beats;
  std::vector<engine::Ref<NailBehaviour>> Nails;
  float fPlayTime = 0.0f;  // bar clock, 0 to 1
  float fSpeed = 1.0f;     // bar fraction per second
  float fBeatTime = 0.125f;
  engine::Ref<engine::AudioClip> nailClip;
  engine::Ref<engine::AudioClip> hammerClip;
  float fDelay = 0.0f;  // lead-in seconds left
  eNotePhase ePhase = eNotePhase::NOTHING;
  float fHitRange = 0.15f;
  int nDifficulty = 0;
  // The bar now running is the hammer bar. The phase alone cannot say so:
  // a swing judged late in a nail bar misses and sets `END` there too, and
  // the rest of that nail bar must still pop its nails up, not judge them.
  bool bHammerBar = false;

  void Awake() override;

  // Starts the note's first bar; delayed adds a one-bar lead-in.
  void Begin(bool delayed);
  // The hammer judgement (arguments ignored).
  void funcHammer(engine::Var wParam, engine::Var lParam);
  // Every nail has `pass` set.
  bool IsComplete() const;
  // One metronome step.
  void BeatSoundUpdate();
  // The music (the current note's loop) follows the stored MUSIC setting:
  // silent while it is off.
  static void FollowBgsound();

  float GetPlayTime() const { return fPlayTime; }
  float GetTime() const { return fTime; }
  engine::AudioSource* GetAudioSource() const { return m_audioSource->get(); }
  eNotePhase Phase() const { return ePhase; }
  void Phase(eNotePhase phase) { ePhase = phase; }
  // Width of one bar in world units.
  float BarWidth() const;
  // The nail a judgement now would strike, or none.
  NailBehaviour* FindHitNail() const;
  bool IsAnyLife() const;
  static bool IsHammerPhase(eNotePhase p) { return p == eNotePhase::HAMMER || p == eNotePhase::END; }
  // Whether the bar now running is the hammer bar (see bHammerBar).
  bool IsHammerBar() const { return bHammerBar; }

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  void BuildBeat(float start, float slot, const tagBeat& beat);
  void AddNail(float value);
  void ResetNails();
  void Miss(glm::vec3 point);
  // The steps of one frame of a running bar, in order: for every nail
  // the hand cue, then its pop-up (nail bar) or miss check (hammer bar);
  // then the end of the bar or the camera's move to the hammer.
  void NailStep(NailBehaviour& nail);
  void HandCue(NailBehaviour& nail);
  void PopUp(NailBehaviour& nail);
  void CheckMissed(NailBehaviour& nail);
  void EndOfBar();
  // Once per note, early in its nail bar: the camera stops following the
  // note and zooms and glides to the hammer.
  void CameraToHammer();
  void SetWorldX(float x);
  // Whether the play is held this frame (a screen over it is open).
  bool HeldStill();
  engine::Transient<bool> bHeld;  // held in the last frame
};

}  // namespace tapsmith
