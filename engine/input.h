#pragma once
// Pointer, touch and key input. A backend (SDL window events, or a headless
// script of timed events) pushes events; they take effect at the start of the
// next frame, so both sources share one code path from there on. Positions
// are screen pixels with the origin at the lower-left corner.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/engine.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { None, Escape, Space, Return, Backspace, Left, Right, Up, Down };

struct InputEvent {
  enum class Type {
    MouseDown, MouseUp, MouseMove,
    TouchDown, TouchMove, TouchUp, TouchCancel,
    KeyDown, KeyUp,
    FocusLost, FocusGained, Quit
  };
  Type type = Type::MouseMove;
  int index = 0;  // mouse button 0-2, or finger id
  glm::vec2 position{0.0f};
  Key key = Key::None;
};

class Input : public EngineModule {
 public:
  // Backends.
  void Push(const InputEvent& event);
  void BeginFrame() override;

  // Queries on the current engine's input (false / zero without one).
  static bool GetMouseButtonDown(int button);  // went down this frame
  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonUp(int button);    // went up this frame
  static glm::vec2 MousePosition();
  static int TouchCount();
  static Touch GetTouch(int index);
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);
  static bool TouchSupported();
  static void SetTouchSupported(bool supported);  // phones: touches instead of mouse buttons
  // The primary pointer: the first mouse button, or the first touch (a
  // finger that comes down while no other finger is down). Whichever of the
  // two holds it, a press or release of the other does not count: a
  // platform that also makes a mouse event from a touch gives one press.
  static bool GetPrimaryDown();  // went down this frame
  static bool GetPrimary();      // held
  static bool GetPrimaryUp();    // went up this frame
  // The pointer id that holds the primary pointer, as the UI's pointer
  // events count them (-1 the first mouse button, else the finger id); none
  // while it is free.
  static std::optional<int> PrimaryPointerId();

 private:
  static constexpr int kButtons = 3;
  static constexpr int kKeys = static_cast<int>(Key::Down) + 1;
  struct Control {  // a button or key
    bool held = false, down = false, up = false;
  };
  static Input* Get();
  // Applies one event; false when it would make a second transition of the
  // same control in one frame (it then waits for the next frame).
  bool Apply(const InputEvent& event);
  Touch* FindFinger(int id);
  // Moves the primary pointer for its holder (kByMouse or a finger id);
  // false when it changed this frame already.
  bool MovePrimary(int holder, bool press);

  static constexpr int kByMouse = -1, kByNobody = -2;

  std::vector<InputEvent> queue_;
  std::vector<InputEvent> applying_;  // this frame's events while they apply
  Control buttons_[kButtons];
  Control keys_[kKeys];
  glm::vec2 mousePosition_{0.0f};
  std::vector<Touch> fingers_;  // in the order they touched down
  Control primary_;
  int primaryHolder_ = kByNobody;
  bool touchSupported_ = false;
};

// A script of timed events for headless runs, one per line:
//   <seconds> down|up|move [x y] [button]       mouse
//   <seconds> touch-down|touch-move|touch-up|touch-cancel <finger> <x> <y>
//   <seconds> key-down|key-up escape|space|return|...
//   <seconds> tap [x y]     down now, up one frame later
//   <seconds> focus-lost|focus-gained    the window goes away and comes back
// Blank lines and lines starting with # are skipped. On a bad line the
// parser returns false and says which line in `error`.
struct ScriptedEvent {
  double time = 0;
  InputEvent event;
};
bool ParseInputScript(std::string_view text, std::vector<ScriptedEvent>& out, std::string& error);

}  // namespace engine
