#pragma once
// Small shared operations: random numbers, number text, object activation,
// instancing from resource templates, scene loads with a completion
// callback, coordinate conversions and clamped frame times (CUtil); where
// the game runs (CPlatform).
#include <climits>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/scene_handle.h"
#include "engine/var.h"

namespace engine {
class Camera;
}

namespace tapsmith {

class CameraBehaviour;
class CanvasBehaviour;

class CUtil {
 public:
  // ---- random numbers, from the engine's shared generator
  // Between min(a, b) and max(a, b), both ends included.
  static float RandomRange(float a, float b);
  static int RandomRange(int a, int b);
  // A value between min(a, b) and max(a, b), negated half of the time.
  static float RandomSigned(float a, float b);
  static float RandomSigned(float x) { return RandomSigned(0.0f, x); }

  // ---- text of numbers
  // "," between groups of n characters counted from the right; a text of n
  // characters or fewer (or an empty one) comes back unchanged.
  static std::string InsertComma(std::string_view text, int n);
  static std::string InsertComma(int value);
  // "0" in front until the text is `width` characters long.
  static std::string ZeroPad(std::string_view text, int width);
  static std::string ZeroPad(int value, int width);
  static bool IsValid(std::string_view text) { return !text.empty(); }

  // ---- small conversions
  static float SafeDivide(float a, float b) { return b == 0 ? 0.0f : a / b; }
  // A 32-bit signed decimal integer: optional white space, an optional
  // sign, digits, optional white space.
  static bool IsInteger(std::string_view text);
  // The same parse; `value` is set only on success.
  static bool TryParseInt(std::string_view text, int& value);
  static int LayerBit(int layer) { return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u)); }
  // A sum or difference worked out in 64 bits, brought back into the int
  // range: stored numbers can hold any int, and arithmetic on them must not
  // overflow.
  static int ClampToInt(long long value) {
    return static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
  }
  static bool ToBool(int value) { return value != 0; }
  static int ToInt(bool flag) { return flag ? 1 : 0; }
  // Alpha replaced; 0 or less gives 0, no upper clamp.
  static engine::Color SetAlpha(engine::Color color, float alpha);

  // ---- objects
  static void Deactivate(engine::GameObject* object);
  // Cancels a pending timed activation change, then activates the object.
  static void Activate(engine::GameObject* object);
  // The template at `path` (or `original`) instantiated under `parent` (the
  // active scene's root when none) with the template's local placement.
  static engine::Transform* Create(std::string_view path);
  static engine::Transform* Create(engine::Transform* parent, std::string_view path);
  static engine::Transform* Create(engine::Transform* parent, const engine::Object* original);
  // Create from the engine's pool of `original`'s instances (world effects).
  static engine::Transform* CreatePooled(engine::Transform* parent, const engine::Object* original);

  // ---- scenes
  // The first loaded or loading scene with that build index; none otherwise.
  static engine::Scene GetScene(int buildIndex);
  static void SetActiveScene(engine::Scene scene);
  // Loads additively; `callback` (wParam, or the scene's boxed handle when
  // wParam is none, lParam) runs once the load completes, or at once when
  // the scene is already loaded. False when nothing was started or called.
  static bool LoadScene(int buildIndex, engine::Callback callback = nullptr, engine::Var wParam = nullptr,
                        engine::Var lParam = nullptr);
  // Unloads a loaded scene, calling back once that completes; a scene that
  // is not loaded calls back at once.
  static void UnloadScene(engine::Scene scene, engine::Callback callback = nullptr, engine::Var wParam = nullptr,
                          engine::Var lParam = nullptr);

  // ---- coordinates
  // The screen position (pixels) of a world point; (0, 0) without camera.
  static glm::vec2 WorldToScreenPoint(const engine::Camera* camera, glm::vec3 world);
  // A world point seen by the camera (or the rig's camera), moved onto the
  // canvas's plane; (0, 0, 0) when something is missing.
  static glm::vec3 WorldToCanvasPoint(const CameraBehaviour* rig, CanvasBehaviour* canvas, glm::vec3 world);
  static glm::vec3 WorldToCanvasPoint(const engine::Camera* camera, CanvasBehaviour* canvas, glm::vec3 world);
  // Where a screen point meets the plane of the canvas's rect, seen through
  // the canvas's camera; (0, 0, 0) when something is missing or the point
  // misses the plane. Without a canvas: the UI canvas.
  static glm::vec3 ScreenToCanvasPoint(CanvasBehaviour* canvas, glm::vec2 screen);
  static glm::vec3 ScreenToCanvasPoint(glm::vec2 screen);
  // The screen position of a world point seen by the canvas's camera.
  static glm::vec2 CanvasToScreenPoint(CanvasBehaviour* canvas, glm::vec3 world);

  // ---- frame time
  // Real frame time, at most 1/60 s when `fine`, else at most 1/30 s.
  static float UnscaledDeltaTime(bool fine);
  static float FixedUnscaledDeltaTime(bool fine);
  // Frames of the target rate the last frame took, at most 1; computed
  // once per distinct game time.
  static float FrameRatio(bool unscaled);

  static float fFrameRatio;
  static double fFrameRatioTime;
};

// The size of the default UI canvas, in canvas units; 0 without a canvas.
class CScreen {
 public:
  static float Width();
  static float Height();
};

class CPlatform {
 public:
  // No editor build exists: the game always runs as a player.
  static bool IsEditor() { return false; }
  static bool IsDesktop();
  // The streaming-assets folder ("streaming_assets" in the source tree)
  // + "/" + name.
  static std::string StreamingAssetsPath(std::string_view name);
};

}  // namespace tapsmith
