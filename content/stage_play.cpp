#include "content/stage_play.h"

#include <cmath>

#include "content/art.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "framework/animator_behaviour.h"
#include "framework/destroy_behaviour.h"
#include "framework/sound_behaviour.h"
#include "stage/beat_sound.h"
#include "stage/difficulty_behaviour.h"
#include "stage/game_camera.h"
#include "stage/hammer_behaviour.h"
#include "stage/hand_behaviour.h"
#include "stage/normal_stage_behaviour.h"
#include "stage/note_controller.h"
#include "stage/player_controller.h"
#include "stage/screen_alert.h"
#include "stage/sound_controller.h"

namespace content {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;

namespace {

// ---- layout (world units; y in the note, whose origin is the middle of a bar)
constexpr float kNailScaleX = 1.4f / kBarWidth;  // undoes the note's bar-wide x scale
constexpr float kNailScaleY = 1.9f;
constexpr float kNailPx = 0.01f * kNailScaleY;  // one pixel of the nail's art (100 to a unit)
constexpr float kNailHalf = 0.5f * kNailArtHeightPx * kNailPx;
// Top of a standing nail's head above the note: its centre plus half its height.
constexpr float kNailTopY = tapsmith::NoteBehaviour::kNailStandY + kNailHalf;
// The board is as thick as a nail is long: a struck nail (centred at y 0)
// rests its head on the top face and keeps its point inside, and a standing
// one (drawn behind the board) has its point in the top face.
constexpr float kBoardTopY = kNailHalf - kNailHeadUnderPx * kNailPx;
constexpr float kBoardBottomY = kNailHalf - kNailPointPx * kNailPx - 0.1f;
static_assert(tapsmith::NoteBehaviour::kNailStandY + kNailHalf - kNailPointPx * kNailPx < kBoardTopY,
              "a standing nail's point reaches into the board");
constexpr float kBoardScaleX = 4.4f / (kBarWidth * kBoardArtSize.x * 0.01f);  // a little wider than a bar
constexpr float kBoardScaleY = (kBoardTopY - kBoardBottomY) / (kBoardArtSize.y * 0.01f);
constexpr float kHammerScale = 1.2f;
constexpr float kHammerRestAngle = -50.0f;  // degrees; the head raised
constexpr float kHandScale = 0.9f;
// The camera looks above the board, so that the play (from the board's
// underside to the raised hand) stands in the middle of the screen below
// the HUD.
constexpr float kCameraHeight = 2.3f;
// The camera looks this far right of its rig. The rig follows the note's
// middle through the nail bar, so the view centres between the hand (x 0)
// and the hammer (x W) while nails pop up; the rig glides to the hammer's
// hit point less this, so the hammer bar's view still centres on the hammer.
constexpr float kCameraLead = 2.0f;
// Orthographic sizes (half the height seen), x for the hammer bar and y for
// the nail bar. The camera glides to the hammer over 3 s from early in the
// nail bar and zooms with it (an ease that starts slowly), so it arrives
// 1.3 s into the hammer bar. A swing that finds no nail stops the glide
// where it is: the earliest one that counts, three quarters into the nail
// bar, comes a quarter of the way, and these sizes with the lead still show
// the whole hammer and its miss there, and later on. The hammer bar ends up
// showing three beats coming at the hammer; the nail bar the whole board and
// the hand.
constexpr glm::vec2 kCameraSizes{5.5f, 7.8f};

// Sorting: nails behind the board (a struck nail sinks into it), actors on top.
constexpr int kNailOrder = 1, kBoardOrder = 2, kActorOrder = 4, kEffectOrder = 6;

engine::Sprite* Art(const char* name) { return engine::Resources::Load<engine::Sprite>(name); }
engine::AudioClip* Clip(const char* name) { return engine::Resources::Load<engine::AudioClip>(name); }

engine::SpriteRenderer* AddSprite(GameObject* go, const char* art, int order) {
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = engine::Ref<engine::Sprite>(Art(art));
  r->sortingOrder = order;
  return r;
}

// A controller of named states, each a clip on one transform property;
// `next` follows the state once its clip has played.
struct StateSpec {
  const char* name;
  AnimatedProperty property;
  AnimationCurve curve;
  const char* next;
};

void AddStates(GameObject* go, const std::vector<StateSpec>& states) {
  auto controller = std::make_shared<engine::AnimatorController>();
  for (const StateSpec& s : states) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->SetCurve("", s.property, s.curve);
    std::string path = std::string("Animations/") + go->Name() + "/" + s.name;
    if (!engine::Resources::Exists(path)) engine::Resources::RegisterAsset(path, [clip] { return clip; });
    controller->AddState(s.name, engine::Resources::Load<engine::AnimationClip>(path), 1.0f, s.next);
  }
  std::string path = std::string("Animations/") + go->Name();
  if (!engine::Resources::Exists(path)) engine::Resources::RegisterAsset(path, [controller] { return controller; });
  auto* animator = go->AddComponent<engine::Animator>();
  animator->controller = engine::Ref<engine::AnimatorController>(
      engine::Resources::Load<engine::AnimatorController>(path));
  auto* behaviour = go->AddComponent<tapsmith::AnimatorBehaviour>();
  behaviour->DefaultAnimationName = states.front().name;
}

AnimationCurve Keys(std::vector<engine::Keyframe> keys) { return AnimationCurve(std::move(keys)); }

// ---- templates

GameObject* Burst(const char* name, Color a, Color b, int count, float speed, float gravity) {
  GameObject* root = GameObject::Create(name);
  auto* p = root->AddComponent<engine::ParticleSystem>();
  p->duration = 0.6f;
  p->bursts = {{0.0f, count}};
  p->startLifetime = {0.3f, 0.6f};
  p->startSpeed = {speed * 0.5f, speed};
  p->startSize = {0.08f, 0.18f};
  p->startColor = a;
  p->startColorAlt = b;
  p->gravity = gravity;
  p->spreadAngle = 150.0f;
  p->sortingOrder = kEffectOrder;
  p->sprite = engine::Ref<engine::Sprite>(Art("Art/disc"));  // round sparks
  root->AddComponent<tapsmith::DestroyBehaviour>();  // after the particles' duration
  return root;
}

GameObject* DifficultyAlert() {
  GameObject* root = GameObject::CreateUI("DifficultyAlert");
  root->rectTransform()->sizeDelta = {600.0f, 160.0f};
  root->rectTransform()->anchoredPosition = {0.0f, 280.0f};
  auto* text = root->AddComponent<engine::Text>();
  text->text = "SPEED UP!";
  text->fontSize = 72;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->color = Color::RGB(0xFFD54A);
  text->raycastTarget = false;
  root->AddComponent<tapsmith::ScreenAlert>();
  return root;
}

// A miss: a red cross that fades where the blow fell, with grey
// splinters thrown off it.
GameObject* MissEffect() {
  GameObject* root = Burst("MissEffect", Color::RGB(0xB0B6BE), Color::RGB(0x7A5230), 16, 5.0f, 10.0f);
  auto* splinters = root->GetComponent<engine::ParticleSystem>();
  splinters->startSize = {0.12f, 0.22f};
  auto* cross = GameObject::Create("Cross", root->transform())->AddComponent<engine::ParticleSystem>();
  cross->duration = 0.6f;
  cross->bursts = {{0.0f, 1}};
  cross->startLifetime = {0.6f, 0.6f};
  cross->startSpeed = {0.0f, 0.0f};
  cross->startSize = {1.1f, 1.1f};
  cross->startColor = cross->startColorAlt = Color::RGB(0xFF3B30);
  cross->sprite = engine::Ref<engine::Sprite>(Art("Art/icon_close"));
  cross->sortingOrder = kEffectOrder + 1;
  return root;
}

void RegisterStageTemplates() {
  if (!engine::Resources::Exists("Art/nail")) RegisterArtAssets();
  if (!engine::Resources::Exists("Effects/HitEffect"))
    engine::Resources::RegisterTemplate("Effects/HitEffect", [] {
      return Burst("HitEffect", Color::RGB(0xFFE27A), Color::RGB(0xFF9A2E), 18, 6.0f, 12.0f);
    });
  if (!engine::Resources::Exists("Effects/MissEffect"))
    engine::Resources::RegisterTemplate("Effects/MissEffect", MissEffect);
  if (!engine::Resources::Exists("DifficultyAlert"))
    engine::Resources::RegisterTemplate("DifficultyAlert", DifficultyAlert);
}

// ---- scene objects

void BuildNote(engine::Transform* catalogue, const NoteEntry& entry) {
  GameObject* go = GameObject::Create(std::string("Note_") + entry.name, catalogue);
  go->transform()->SetLocalScale({kBarWidth, 1.0f, 1.0f});
  go->transform()->SetLocalPosition({-0.5f * kBarWidth, 0.0f, 0.0f});
  auto* note = go->AddComponent<tapsmith::NoteBehaviour>();
  note->fTime = kBarSeconds;
  note->Beats = ParsePattern(entry.pattern);
  note->nDifficulty = entry.grade;
  note->nailClip = engine::Ref<engine::AudioClip>(Clip("Sounds/nail_pop"));
  note->hammerClip = engine::Ref<engine::AudioClip>(Clip("Sounds/hammer_hit"));

  GameObject* board = GameObject::Create("Board", go->transform());
  board->transform()->SetLocalPosition({0.0f, 0.5f * (kBoardTopY + kBoardBottomY), 0.0f});
  board->transform()->SetLocalScale({kBoardScaleX, kBoardScaleY, 1.0f});
  AddSprite(board, "Art/board", kBoardOrder);

  GameObject* nail = GameObject::Create("Nail", go->transform());
  nail->transform()->SetLocalPosition({0.0f, tapsmith::NoteBehaviour::kNailStandY, 0.0f});
  nail->transform()->SetLocalScale({kNailScaleX, kNailScaleY, 1.0f});
  nail->AddComponent<tapsmith::NailBehaviour>();
  AddSprite(nail, "Art/nail", kNailOrder);

  GameObject* loop = GameObject::Create("Loop", go->transform());
  auto* source = loop->AddComponent<engine::AudioSource>();
  source->clip = engine::Ref<engine::AudioClip>(Clip("Sounds/music_loop"));
  source->volume = 0.35f;
  source->loop = true;
}

void BuildCamera() {
  GameObject* rig = GameObject::Create("CameraRig");
  GameObject* cam = GameObject::Create("Camera", rig->transform());
  cam->tag = "MainCamera";
  cam->transform()->SetLocalPosition({kCameraLead, kCameraHeight, -10.0f});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 10.0f;
  camera->backgroundColor = Color::RGB(0x2B2F3A);
  rig->AddComponent<tapsmith::GameCamera>();
}

void BuildHammer() {
  GameObject* hammer = GameObject::Create("Hammer");
  hammer->transform()->SetPosition({kBarWidth, kNailTopY, 0.0f});
  auto* behaviour = hammer->AddComponent<tapsmith::HammerBehaviour>();
  GameObject* hit = GameObject::Create("HitPoint", hammer->transform());
  behaviour->m_hitpoint = engine::Ref<engine::Transform>(hit->transform());

  // The arm turns about the end of the handle; at angle 0 the head's face
  // rests on the hit point. The sprite stands head up, so it is laid on its
  // side with the head to the left.
  const float px = 0.01f * kHammerScale;
  const float headOffset = 37 * px, handleEnd = 58 * px, headHalf = 44 * px;
  GameObject* arm = GameObject::Create("Arm", hammer->transform());
  arm->transform()->SetLocalPosition({headOffset + handleEnd, headHalf, 0.0f});
  arm->transform()->SetLocalEulerAngles({0.0f, 0.0f, kHammerRestAngle});
  GameObject* sprite = GameObject::Create("Sprite", arm->transform());
  sprite->transform()->SetLocalPosition({-handleEnd, 0.0f, 0.0f});
  sprite->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  sprite->transform()->SetLocalScale(glm::vec3(kHammerScale));
  AddSprite(sprite, "Art/hammer", kActorOrder);
  // The blow lands 0.1 s into the swing, with the judgement.
  AddStates(arm, {
      {"Hammer_Idle", AnimatedProperty::LocalEulerZ, AnimationCurve::Constant(0.0f, 0.1f, kHammerRestAngle), ""},
      {"Hammer_Action", AnimatedProperty::LocalEulerZ,
       Keys({{0.0f, kHammerRestAngle + 15.0f}, {0.1f, 0.0f}, {0.16f, 0.0f}, {0.4f, kHammerRestAngle}}),
       "Hammer_Idle"},
  });
}

void BuildHand() {
  const float half = 0.64f * kHandScale;
  GameObject* hand = GameObject::Create("Hand");
  hand->transform()->SetPosition({0.0f, kNailTopY + half, 0.0f});
  hand->AddComponent<tapsmith::HandBehaviour>();
  GameObject* palm = GameObject::Create("Palm", hand->transform());
  palm->transform()->SetLocalScale(glm::vec3(kHandScale));
  AddSprite(palm, "Art/hand", kActorOrder)->flipY = true;  // fingers down
  AddStates(palm, {
      {"Hand_Idle", AnimatedProperty::LocalPositionY, AnimationCurve::Constant(0.0f, 0.1f, 0.5f), ""},
      {"Hand_Action", AnimatedProperty::LocalPositionY, Keys({{0.0f, 0.5f}, {0.05f, 0.0f}, {0.22f, 0.5f}}),
       "Hand_Idle"},
  });
}

void BuildSounds() {
  GameObject* root = GameObject::Create("Sounds");
  struct Named {
    const char* child;
    const char* clip;
  };
  const Named sounds[] = {{"Button", "Sounds/button"},
                          {"Fire", "Sounds/hammer_swing"},
                          {"FinalShoot", "Sounds/alert"},
                          {"Coin", "Sounds/coin"},
                          {"RewardShoot", "Sounds/coin"}};
  for (const Named& s : sounds) {
    auto* sound = GameObject::Create(s.child, root->transform())->AddComponent<tapsmith::SoundComponent>();
    sound->clip = engine::Ref<engine::AudioClip>(Clip(s.clip));
  }
  root->AddComponent<tapsmith::SoundController>();
}

}  // namespace

void BuildPlay(const PlaySetup& setup) {
  RegisterStageTemplates();
  GameObject::Create("Difficulty")->AddComponent<tapsmith::DifficultyBehaviour>()->Difficulties = setup.difficulties;
  GameObject* stage = GameObject::Create("Stage");
  if (setup.addStage) setup.addStage(stage);
  auto* player = GameObject::Create("Player")->AddComponent<tapsmith::PlayerController>();
  player->fCameraHitPointPosition = kBarWidth - kCameraLead;
  player->vCameraSizeRange = kCameraSizes;
  BuildCamera();
  GameObject::Create("Metronome")->AddComponent<tapsmith::BeatSound>()->beatClip =
      engine::Ref<engine::AudioClip>(Clip("Sounds/metronome"));
  BuildHammer();
  BuildHand();
  GameObject* catalogue = GameObject::Create("Notes");
  if (setup.notes)
    for (const NoteEntry& entry : *setup.notes) BuildNote(catalogue->transform(), entry);
  catalogue->AddComponent<tapsmith::NoteController>();
  BuildSounds();
}

void BuildStagePlay() {
  BuildPlay({DifficultyTable(), &NoteCatalogue(),
             [](GameObject* holder) { holder->AddComponent<tapsmith::NormalStageBehaviour>(); }});
}

}  // namespace content
