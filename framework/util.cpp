/*
 * Implements static helpers that keep no state of their own, apart from the frame ratio cached in
 * two statics. The Create overloads end in CreateWith, which takes the instantiate function as a
 * parameter so that pooled and ordinary instances share one path. Scene loads and unloads hand
 * their operation and callback to the application root's Coroutine, so a deferred callback needs
 * that root to exist. The screen size comes from the canvas that CInterface supplies at the time
 * of the call.
 */
#include "framework/util.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "framework/application_behaviour.h"
#include "framework/camera_behaviour.h"
#include "framework/canvas_behaviour.h"
#include "framework/enable_behaviour.h"
#include "framework/interface_behaviour.h"

namespace tapsmith {

// The ratio as FrameRatio last computed it, before the cap at 1, with the game time it belongs to
// below. While the game time is still 0 it matches the initial value, so FrameRatio returns 0.
float CUtil::fFrameRatio = 0.0f;
double CUtil::fFrameRatioTime = 0.0;

// ---------------------------------------------------------------- random

float CUtil::RandomRange(float a, float b) { return engine::Random::Range(std::min(a, b), std::max(a, b)); }

int CUtil::RandomRange(int a, int b) {
  const int lo = std::min(a, b), hi = std::max(a, b);
  // Range excludes its upper end, hence the + 1: for a = 3 and b = 1 this draws from Range(1, 4),
  // giving 1, 2 or 3.
  if (hi < INT_MAX) return engine::Random::Range(lo, hi + 1);
  // The exclusive end hi + 1 does not fit an int: draw one below and shift.
  if (lo > INT_MIN) return engine::Random::Range(lo - 1, hi) + 1;
  // Every int: one of the two halves, then a value in it.
  return engine::Random::Range(0, 2) == 0 ? engine::Random::Range(INT_MIN, 0) : engine::Random::Range(-1, INT_MAX) + 1;
}

float CUtil::RandomSigned(float a, float b) {
  float value = RandomRange(a, b);
  // The draw is one of 0 to 99, so 50 of 100 outcomes negate. Arguments 2 and 5 give a value in 2
  // to 5 or in -5 to -2.
  return engine::Random::Range(0, 100) < 50 ? -value : value;
}

// ---------------------------------------------------------------- number text

std::string CUtil::InsertComma(std::string_view text, int n) {
  std::string out(text);
  if (n <= 0 || out.size() <= static_cast<size_t>(n)) return out;
  // Inserting from the right keeps the positions still to come valid: "1234567" with n = 3 gets a
  // comma at 4, then at 1. The min ends the loop at 0, where a plain subtraction would wrap the
  // unsigned position around.
  for (size_t at = out.size() - static_cast<size_t>(n); at > 0; at -= std::min(at, static_cast<size_t>(n)))
    out.insert(at, ",");
  return out;
}

std::string CUtil::InsertComma(int value) {
  // Widened first, because the absolute value of INT_MIN does not fit an int. The sign stays out
  // of the grouping; otherwise -123456 would come out as "-,123,456".
  int64_t wide = value;
  std::string digits = InsertComma(std::to_string(std::llabs(wide)), 3);
  return value < 0 ? "-" + digits : digits;
}

std::string CUtil::ZeroPad(std::string_view text, int width) {
  std::string out(text);
  // The width is tested before the cast, since a negative one would turn into a huge size.
  if (width > 0 && out.size() < static_cast<size_t>(width)) out.insert(0, static_cast<size_t>(width) - out.size(), '0');
  return out;
}

std::string CUtil::ZeroPad(int value, int width) { return ZeroPad(std::to_string(value), width); }

bool CUtil::IsInteger(std::string_view text) {
  int value = 0;
  return TryParseInt(text, value);
}

bool CUtil::TryParseInt(std::string_view text, int& value) {
  constexpr std::string_view kWhite = " \t\n\v\f\r";
  const size_t first = text.find_first_not_of(kWhite);
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(kWhite) - first + 1);
  // from_chars takes a leading '-' but not '+'.
  if (text.front() == '+') {
    text.remove_prefix(1);
    // from_chars would read the rest of "+-5" as -5, so a second sign is refused here.
    if (text.empty() || text.front() == '-') return false;
  }
  int32_t parsed = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // A number outside 32 bits fails through the error code, and trailing characters, as in "12a",
  // through the end pointer.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

engine::Color CUtil::SetAlpha(engine::Color color, float alpha) { return color.WithAlpha(std::max(alpha, 0.0f)); }

// ---------------------------------------------------------------- objects

void CUtil::Deactivate(engine::GameObject* object) {
  if (object && object->ActiveSelf()) object->SetActive(false);
}

void CUtil::Activate(engine::GameObject* object) {
  if (!object) return;
  if (EnableBehaviour* pending = object->GetComponent<EnableBehaviour>()) {
    // Nothing may switch the object again later: applying this one now
    // would at most activate it, which follows anyway.
    pending->Enabled = true;
    pending->SetEnabled(false);
    engine::Destroy(pending);
  }
  if (!object->ActiveSelf()) object->SetActive(true);
}

engine::Transform* CUtil::Create(std::string_view path) { return Create(nullptr, path); }

engine::Transform* CUtil::Create(engine::Transform* parent, std::string_view path) {
  if (path.empty()) return nullptr;
  return Create(parent, engine::Resources::Load(path));
}

namespace {
engine::Transform* CreateWith(engine::Transform* parent, const engine::Object* original,
                              engine::GameObject* (*instantiate)(const engine::GameObject*, engine::Transform*, bool)) {
  // The cast yields null both for a null original and for an object that is not a GameObject, so a
  // failed resource load may be passed straight in.
  const auto* tmpl = dynamic_cast<const engine::GameObject*>(original);
  if (!tmpl) return nullptr;
  engine::GameObject* instance = instantiate(tmpl, parent, false);
  if (!instance) return nullptr;
  engine::Transform* t = instance->transform();
  // Writing the template's local values gives the instance the same placement relative to its
  // parent, whichever instantiate function made it.
  t->SetLocalPosition(tmpl->transform()->LocalPosition());
  t->SetLocalRotation(tmpl->transform()->LocalRotation());
  t->SetLocalScale(tmpl->transform()->LocalScale());
  return t;
}
}  // namespace

engine::Transform* CUtil::Create(engine::Transform* parent, const engine::Object* original) {
  return CreateWith(parent, original, &engine::Instantiate);
}

engine::Transform* CUtil::CreatePooled(engine::Transform* parent, const engine::Object* original) {
  return CreateWith(parent, original, &engine::InstantiatePooled);
}

// ---------------------------------------------------------------- scenes

engine::Scene CUtil::GetScene(int buildIndex) {
  for (int i = 0, n = engine::SceneManager::SceneCount(); i < n; ++i) {
    engine::Scene scene = engine::SceneManager::GetSceneAt(i);
    if (scene.BuildIndex() == buildIndex) return scene;
  }
  // LoadScene depends on this default handle not counting as loaded: that is what sends it on to
  // start a load.
  return engine::Scene();
}

void CUtil::SetActiveScene(engine::Scene scene) {
  if (scene.IsLoaded()) engine::SceneManager::SetActiveScene(scene);
}

bool CUtil::LoadScene(int buildIndex, engine::Callback callback, engine::Var wParam, engine::Var lParam) {
  engine::Scene loaded = GetScene(buildIndex);
  if (loaded.IsLoaded()) {
    if (!callback) return false;
    // A caller that passes no wParam receives the scene handle instead, here as well as after an
    // asynchronous load.
    callback(wParam.IsNone() ? engine::Var::Box(loaded) : wParam, lParam);
    return true;
  }
  engine::AsyncOperationPtr op = engine::SceneManager::LoadSceneAsync(buildIndex, true);
  if (!op) return false;
  ApplicationBehaviour* root = ApplicationBehaviourBase::This.get();
  // Without a root the load still goes ahead and true is returned, but the callback is dropped.
  if (callback && root) {
    // The handle is boxed while the load is still under way; the callback gets it once the
    // operation completes.
    if (wParam.IsNone()) wParam = engine::Var::Box(op->scene);
    root->Coroutine(op, std::move(callback), std::move(wParam), std::move(lParam));
  }
  return true;
}

void CUtil::UnloadScene(engine::Scene scene, engine::Callback callback, engine::Var wParam, engine::Var lParam) {
  if (!scene.IsLoaded()) {
    if (callback) callback(std::move(wParam), std::move(lParam));
    return;
  }
  engine::AsyncOperationPtr op = engine::SceneManager::UnloadSceneAsync(scene);
  ApplicationBehaviour* root = ApplicationBehaviourBase::This.get();
  // The unload has already been started above, so a missing callback or root affects only the
  // notification.
  if (callback && root) root->Coroutine(op, std::move(callback), std::move(wParam), std::move(lParam));
}

// ---------------------------------------------------------------- coordinates

glm::vec2 CUtil::WorldToScreenPoint(const engine::Camera* camera, glm::vec3 world) {
  if (!camera) return glm::vec2(0.0f);
  glm::vec3 screen = camera->WorldToScreenPoint(world);
  return glm::vec2(screen.x, screen.y);
}

// ---------------------------------------------------------------- frame time

float CUtil::UnscaledDeltaTime(bool fine) {
  // The cap keeps one long frame from becoming a large step: 0.2 s counts as 1/30 s, or 1/60 s
  // when fine.
  return std::min(engine::Time::UnscaledDeltaTime(), fine ? 1.0f / 60.0f : 1.0f / 30.0f);
}

float CUtil::FixedUnscaledDeltaTime(bool fine) {
  return std::min(engine::Time::FixedUnscaledDeltaTime(), fine ? 1.0f / 60.0f : 1.0f / 30.0f);
}

float CUtil::FrameRatio(bool unscaled) {
  double now = engine::Time::Now();
  // A different game time is a new frame (or, going back, a new clock).
  if (now != fFrameRatioTime) {
    // A target rate of 0 or below is treated as 60 frames per second.
    int rate = engine::Time::TargetFrameRate();
    float target = rate > 0 ? 1.0f / static_cast<float>(rate) : 1.0f / 60.0f;
    float frame = unscaled ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    // At a target of 60, a frame of 1/120 s gives 0.5, and one of 1/30 s gives 2, which is
    // returned as 1. `unscaled` matters only to the call that computes the ratio; later calls at
    // the same game time get the stored one.
    fFrameRatio = frame / target;
    fFrameRatioTime = now;
  }
  return std::min(fFrameRatio, 1.0f);
}

// ---------------------------------------------------------------- canvas size

float CScreen::Width() {
  // Looked up on every call, so a canvas that appears later is picked up. Callers that divide by
  // the size must allow for 0.
  CanvasBehaviour* canvas = CInterface::GetCanvas();
  return canvas ? canvas->Width() : 0.0f;
}

float CScreen::Height() {
  CanvasBehaviour* canvas = CInterface::GetCanvas();
  return canvas ? canvas->Height() : 0.0f;
}

// ---------------------------------------------------------------- platform

bool CPlatform::IsDesktop() {
#ifdef _WIN32
  // Settled at compile time: only a Windows build counts as desktop.
  return true;
#else
  return false;
#endif
}

std::string CPlatform::StreamingAssetsPath(std::string_view name) {
  // Only joins the text; whether the file exists is not checked.
  return std::string(TAPSMITH_SOURCE_DIR) + "/streaming_assets/" + std::string(name);
}

}  // namespace tapsmith
