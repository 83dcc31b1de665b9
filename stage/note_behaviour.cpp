/*
 * Plays one note as a pair of bars: a nail bar in which the nails pop up on their beats, then a
 * hammer bar in which the player has to strike them. Update advances fPlayTime from 0 to 1 through
 * each bar, steps the nails and lets EndOfBar switch bars or judge the result, while funcHammer
 * judges the swings in between. bHammerBar tells which bar runs, and the pass and life flags of
 * each nail carry its fate to EndOfBar. ResetNails reads bHammerBar, so it has to be called before
 * that flag changes.
 */
#include "stage/note_behaviour.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "framework/camera_behaviour.h"
#include "framework/camera_size_behaviour.h"
#include "framework/play_hold_behaviour.h"
#include "framework/motion_behaviour.h"
#include "framework/sound.h"
#include "framework/spawn.h"
#include "framework/tracking_behaviour.h"
#include "framework/translate_behaviour.h"
#include "framework/util.h"
#include "stage/beat_sound.h"
#include "stage/hammer_behaviour.h"
#include "framework/config.h"
#include "stage/hand_behaviour.h"
#include "stage/normal_stage_behaviour.h"
#include "stage/note_controller.h"
#include "stage/player_controller.h"
#include "stage/stage_behaviour.h"
#include "stage/view_tutorial.h"

namespace tapsmith {

namespace {

// The metronome and the hand are cued this much of a bar early, so the tick
// and the tap land on the beat rather than a frame after it.
constexpr float kCueLead = 0.025f;
// The camera starts its move to the hammer this far into the nail bar.
constexpr float kCameraMoveAt = 0.15f;
constexpr float kCameraMoveSeconds = 3.0f;

void SetShown(engine::GameObject* go, bool shown) {
  if (shown)
    CUtil::Activate(go);
  else
    CUtil::Deactivate(go);
}

}  // namespace

engine::Ref<NoteBehaviour> NoteBehaviour::This;

void NoteBehaviour::Awake() {
  TransformBehaviour::Awake();
  // The template is a child nail; the note's own object is not searched.
  NailBehaviour* sample = nullptr;
  gameObject()->Walk(false, [&](const engine::GameObject& go) {
    if (&go == gameObject()) return false;
    sample = go.GetComponent<NailBehaviour>();
    return sample != nullptr;
  });
  m_nailSample = engine::Ref<NailBehaviour>(sample);
  m_audioSource = engine::Ref<engine::AudioSource>(GetComponentInChildren<engine::AudioSource>());
}

void NoteBehaviour::OnDestroy() {
  if (This.get() == this) This = nullptr;
}

void NoteBehaviour::OnEnable() {
  if (engine::AudioSource* source = m_audioSource->get()) {
    source->Stop();
    source->loop = true;
    source->mute = !CConfig::IsBgsound();
    source->Play();
  }
  // Begin sets fDelay before it enables the note, so a delayed start is not turned into an
  // immediate one here.
  if (fDelay <= 0) Begin(false);
}

void NoteBehaviour::FollowBgsound() {
  const NoteBehaviour* note = Get();
  if (engine::AudioSource* source = note ? note->GetAudioSource() : nullptr) source->mute = !CConfig::IsBgsound();
}

void NoteBehaviour::Start() {
  This = engine::Ref<NoteBehaviour>(this);
  // The share of a bar played per second: an fTime of 2 gives 0.5.
  fSpeed = CUtil::SafeDivide(1.0f, fTime);
  Build();
  if (NailBehaviour* sample = m_nailSample->get()) SetShown(sample->gameObject(), false);
  ResetNails();
}

float NoteBehaviour::BarWidth() const { return transform()->LocalScale().x; }

void NoteBehaviour::SetWorldX(float x) {
  engine::Transform* t = Transform();
  glm::vec3 p = t->Position();
  p.x = x;
  t->SetPosition(p);
}

void NoteBehaviour::Begin(bool delayed) {
  This = engine::Ref<NoteBehaviour>(this);
  ResetNails();
  if (delayed) {
    // With a width of 10 the delayed note starts at -15 and covers 10 units during its fTime of
    // delay, arriving at -5, where an undelayed note starts.
    SetWorldX(BarWidth() * -1.5f);
    fDelay = fTime;
  } else {
    SetWorldX(BarWidth() * -0.5f);
    fDelay = 0;
  }
  fPlayTime = 0;
  // Ticks belong to 0.125, 0.375, 0.625 and 0.875, the middle of each quarter of the bar.
  fBeatTime = 0.125f;
  ePhase = eNotePhase::NOTHING;
  bHammerBar = false;
  SetEnabled(true);
}

void NoteBehaviour::Build() {
  float slot = Beats.empty() ? 0.0f : 1.0f / static_cast<float>(Beats.size());
  for (size_t k = 0; k < Beats.size(); ++k) BuildBeat(static_cast<float>(k) * slot, slot, Beats[k]);
}

void NoteBehaviour::BuildBeat(float start, float slot, const tagBeat& beat) {
  float sub = beat.Beats.empty() ? 0.0f : slot / static_cast<float>(beat.Beats.size());
  // A nail sits in the middle of its part: the second of four beats, split in two, has start 0.25
  // and sub 0.125, which gives 0.3125 and 0.4375.
  for (size_t j = 0; j < beat.Beats.size(); ++j)
    if (beat.Beats[j]) AddNail(start + sub * static_cast<float>(j) + sub * 0.5f);
}

void NoteBehaviour::AddNail(float v) {
  NailBehaviour* sample = m_nailSample->get();
  if (!sample) return;
  engine::Transform* clone = CUtil::Create(Transform(), sample->gameObject());
  if (!clone) return;
  glm::vec3 local = sample->transform()->LocalPosition();
  // The note travels towards positive x, so the order is mirrored: value 0.125 sits at 0.375 and
  // arrives ahead of value 0.875 at -0.375.
  clone->SetLocalPosition(glm::vec3(0.5f - v, local.y, local.z));
  NailBehaviour* nail = clone->GetComponent<NailBehaviour>();
  if (!nail) return;
  nail->value = v;
  SetShown(nail->gameObject(), false);
  Nails.emplace_back(nail);
}

void NoteBehaviour::ResetNails() {
  // True when a hammer bar ends, and the nails are then stood up again and hidden. After a nail
  // bar only the flags are cleared, so the nails stay visible to be struck.
  bool rearm = bHammerBar;
  for (const auto& ref : Nails) {
    NailBehaviour* nail = ref.get();
    if (!nail) continue;
    if (rearm) {
      engine::Transform* t = nail->transform();
      glm::vec3 p = t->LocalPosition();
      p.y = kNailStandY;
      t->SetLocalPosition(p);
      SetShown(nail->gameObject(), false);
    }
    nail->hand = false;
    nail->hitRange = false;
    nail->pass = false;
    nail->life = true;
  }
  if (HandBehaviour* hand = HandBehaviour::Get()) SetShown(hand->gameObject(), false);
}

void NoteBehaviour::BeatSoundUpdate() {
  if (fBeatTime > fPlayTime + kCueLead) return;
  if (BeatSound* metronome = BeatSound::Get()) metronome->Beat();
  fBeatTime += 0.25f;
}

bool NoteBehaviour::HeldStill() {
  if (PlayHoldBehaviour::IsHeld()) {
    bHeld = true;
    return true;
  }
  // The flag limits the restore to the first frame after a hold, so other changes to the time
  // scale are not overwritten on every frame.
  if (*bHeld) {
    bHeld = false;
    // The play goes on at its row's speed, unless the failure view or the
    // tutorial hint freezes the game meanwhile.
    const NormalStageBehaviour* stage = NormalStageBehaviour::GetNormalStage();
    if (stage && !CInterface::IsPlayOver() && !ViewTutorial::Is()) engine::Time::SetTimeScale(stage->Difficulty.fSpeed);
  }
  return false;
}

void NoteBehaviour::Update() {
  if (HeldStill()) return;
  const float dt = engine::Time::DeltaTime();
  if (fDelay > 0) {
    fDelay -= dt;
  } else {
    fPlayTime += dt * fSpeed;
    BeatSoundUpdate();
    // The nails are stepped before EndOfBar sets the play time back to 0, so the last ones are
    // still checked against the full bar.
    for (const auto& ref : Nails)
      if (NailBehaviour* nail = ref.get()) NailStep(*nail);
    if (fPlayTime >= 1.0f)
      EndOfBar();
    else if (fPlayTime >= kCameraMoveAt && !bHammerBar)
      CameraToHammer();
  }
  SetWorldX(Transform()->Position().x + BarWidth() * dt * fSpeed);
}

void NoteBehaviour::NailStep(NailBehaviour& nail) {
  // Cued before the pass test, because a nail struck slightly early has already passed when its
  // cue falls due.
  HandCue(nail);
  if (nail.pass) return;
  if (bHammerBar)
    CheckMissed(nail);
  else
    PopUp(nail);
}

void NoteBehaviour::HandCue(NailBehaviour& nail) {
  if (nail.hand || nail.value > fPlayTime + kCueLead) return;
  // The hand taps the nails in only in the nail bar; the cue is spent in
  // every bar, so it is given once per bar.
  if (!bHammerBar) {
    if (HandBehaviour* hand = HandBehaviour::Get()) hand->Beat();
  }
  nail.hand = true;
}

void NoteBehaviour::PopUp(NailBehaviour& nail) {
  if (nail.value > fPlayTime) return;
  SetShown(nail.gameObject(), true);
  CAudio::Play(nailClip.get(), 1.0f);
  // In a nail bar pass means popped up; EndOfBar clears it so that the same nail can be judged in
  // the hammer bar.
  nail.pass = true;
}

void NoteBehaviour::CheckMissed(NailBehaviour& nail) {
  if (nail.value > fPlayTime + fHitRange) return;
  // With an fHitRange of 0.1, a nail at 0.5 is ignored before 0.4, reported once from 0.45 and
  // missed after 0.6.
  if (!nail.hitRange && nail.value <= fPlayTime + fHitRange * 0.5f) {
    nail.hitRange = true;
    if (StageBehaviour* stage = StageBehaviour::Get()) stage->OnHitRange();
  } else if (nail.value < fPlayTime - fHitRange) {
    Miss(nail.transform()->Position());
    // life stays true, which is how EndOfBar learns that a nail was left unstruck.
    nail.pass = true;
    if (StageBehaviour* stage = StageBehaviour::Get()) stage->Failed();
  }
}

void NoteBehaviour::CameraToHammer() {
  CameraBehaviour* camera = CMainCamera::GetCamera();
  // Update calls this on each later frame of the nail bar too; switching tracking off below makes
  // those calls end here.
  if (!camera || !camera->Tracking()->Is()) return;
  const PlayerController* player = PlayerController::Get();
  float size = player ? player->vCameraSizeRange.x : 5.0f;
  float target = player ? player->fCameraHitPointPosition : 4.0f;
  camera->Size()->ON(size, kCameraMoveSeconds, 0.0f, 0.0f, eMotionEnd::NOTHING);
  glm::vec3 at = camera->Transform()->Position();
  camera->Translate()->ON(glm::vec3(target, at.y, at.z), kCameraMoveSeconds, 0.0f);
  camera->Tracking()->SetEnable(false);
}

void NoteBehaviour::EndOfBar() {
  fDelay = 0;
  fPlayTime = 0;
  fBeatTime = 0.125f;
  if (!bHammerBar) {
    ResetNails();
    ePhase = eNotePhase::HAMMER;
    bHammerBar = true;
    return;
  }
  if (BeatSound* metronome = BeatSound::Get()) metronome->Reset();
  StageBehaviour* stage = StageBehaviour::Get();
  // life is tested before IsComplete because a missed nail has pass set as well and would look
  // complete.
  if (IsAnyLife()) {
    if (HammerBehaviour* hammer = HammerBehaviour::Get()) hammer->Failed();
    if (stage) stage->Failed();
  } else if (IsComplete() || (stage && stage->IsComplete(this))) {
    // bHammerBar is still true here, so this call raises and hides the nails for the coming nail
    // bar.
    ResetNails();
    ePhase = eNotePhase::NAIL;
    bHammerBar = false;
    SetWorldX(BarWidth() * -0.5f);
    if (NoteController* catalogue = NoteController::Get()) catalogue->Random(false);
  }
  // The controller may have been replaced by a hook above.
  if (StageBehaviour* current = StageBehaviour::Get()) current->NoteComplete();
}

NailBehaviour* NoteBehaviour::FindHitNail() const {
  if (fDelay > 0) return nullptr;
  // A swing judged while a nail bar still runs, in whatever phase, would
  // find nails that have not popped up yet; the player has not seen them,
  // so nothing is struck.
  if (!bHammerBar) return nullptr;
  for (const auto& ref : Nails) {
    NailBehaviour* nail = ref.get();
    if (!nail || nail->pass || !nail->life) continue;
    float d = nail->value - fPlayTime;
    // Both ends are open: with a range of 0.1, a nail at 0.5 can be hit while the play time lies
    // between 0.4 and 0.6, taken at the judgement and not at the swing.
    if (d < fHitRange && -d < fHitRange) return nail;
  }
  return nullptr;
}

void NoteBehaviour::funcHammer(engine::Var, engine::Var) {
  if (NailBehaviour* nail = FindHitNail()) {
    // Taken before the nail is pushed down, so the effect appears at its standing height.
    glm::vec3 at = nail->transform()->Position();
    CSpawn::CreateAt(at.x, at.y, at.z, "Effects/HitEffect");
    engine::Transform* t = nail->transform();
    glm::vec3 p = t->LocalPosition();
    p.y = kNailStruckY;
    t->SetLocalPosition(p);
    if (PlayerController* player = PlayerController::Get()) player->Score(1);
    // pass keeps CheckMissed from reporting this nail, and clearing life lets EndOfBar count it as
    // struck.
    nail->pass = true;
    nail->life = false;
  } else {
    if (CameraBehaviour* camera = CMainCamera::GetCamera()) {
      camera->Size()->Cancel();
      camera->Translate()->Cancel();
    }
    HammerBehaviour* hammer = HammerBehaviour::Get();
    Miss(hammer ? hammer->HitPoint() : Transform()->Position());
    if (StageBehaviour* stage = StageBehaviour::Get()) stage->Failed();
  }
  CAudio::Play(hammerClip.get(), 1.0f);
}

// False for a note without nails, which therefore ends its hammer bar as complete.
bool NoteBehaviour::IsAnyLife() const {
  for (const auto& ref : Nails)
    if (ref && ref->life) return true;
  return false;
}

bool NoteBehaviour::IsComplete() const {
  for (const auto& ref : Nails)
    if (ref && !ref->pass) return false;
  return true;
}

void NoteBehaviour::Miss(glm::vec3 point) {
  // Only the first miss shows the effect, until Begin or EndOfBar sets another phase.
  if (ePhase == eNotePhase::END) return;
  CSpawn::CreateAt(point.x, point.y, point.z, "Effects/MissEffect");
  ePhase = eNotePhase::END;
}

}  // namespace tapsmith
