// Input state, stepped once a frame from the queued events of a backend.
#include "engine/input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace engine {

// ---------------------------------------------------------------- state

Input* Input::Get() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->GetModule<Input>() : nullptr;
}

void Input::Push(const InputEvent& event) { queue_.push_back(event); }

void Input::BeginFrame() {
  primary_.down = primary_.up = false;
  for (Control& c : buttons_) c.down = c.up = false;
  for (Control& c : keys_) c.down = c.up = false;
  // A touch that ended is reported for one frame, then it is gone; the
  // others stay still unless an event moves them.
  std::erase_if(fingers_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : fingers_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }

  // Events apply in order. One that would be a second change of the same
  // control in this frame (a click whose down and up came together) waits,
  // with everything queued after it, for the next frame: so every down and
  // up is seen by the game for one whole frame.
  // The two lists trade places each frame and keep their storage.
  applying_.swap(queue_);
  size_t i = 0;
  for (; i < applying_.size(); ++i)
    if (!Apply(applying_[i])) break;
  queue_.insert(queue_.begin(), applying_.begin() + static_cast<std::ptrdiff_t>(i), applying_.end());
  applying_.clear();
}

Touch* Input::FindFinger(int id) {
  for (Touch& t : fingers_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

namespace {

// Press or release of a button or key; false when it changed this frame already.
template <class Control>
bool Transition(Control& c, bool press) {
  if (c.held == press) return true;  // repeated press, or release of a free control
  if (c.down || c.up) return false;
  c.held = press;
  (press ? c.down : c.up) = true;
  return true;
}

}  // namespace

bool Input::MovePrimary(int holder, bool press) {
  if (press ? primary_.held : primaryHolder_ != holder) return true;  // held by the other, or not by this one
  if (primary_.down || primary_.up) return false;
  primary_.held = press;
  (press ? primary_.down : primary_.up) = true;
  primaryHolder_ = press ? holder : kByNobody;
  return true;
}

bool Input::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::MouseDown:
    case T::MouseUp: {
      if (e.index < 0 || e.index >= kButtons) return true;
      const bool press = e.type == T::MouseDown;
      Control& button = buttons_[e.index];
      const bool changes = button.held != press;
      if (changes && e.index == 0 && (button.down || button.up)) return false;
      if (changes && e.index == 0 && !MovePrimary(kByMouse, press)) return false;
      if (!Transition(button, press)) return false;
      mousePosition_ = e.position;
      return true;
    }
    case T::MouseMove:
      mousePosition_ = e.position;
      return true;
    case T::TouchDown: {
      if (Touch* t = FindFinger(e.index)) {
        // The same finger ended this frame: the new touch begins next frame.
        return t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
      }
      // The first finger down takes the primary pointer (or waits a frame
      // when the pointer was let go in this one).
      const bool first = std::none_of(fingers_.begin(), fingers_.end(), [](const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
      });
      if (first && !MovePrimary(e.index, true)) return false;
      fingers_.push_back(Touch{e.index, e.position, glm::vec2(0.0f), TouchPhase::Began});
      return true;
    }
    case T::TouchMove: {
      Touch* t = FindFinger(e.index);
      if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
      if (t->phase != TouchPhase::Began) {
        t->deltaPosition += e.position - t->position;
        if (e.position != t->position) t->phase = TouchPhase::Moved;
      }
      t->position = e.position;
      return true;
    }
    case T::TouchUp:
    case T::TouchCancel: {
      Touch* t = FindFinger(e.index);
      if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
      if (t->phase == TouchPhase::Began) return false;  // seen as begun for a frame first
      if (!MovePrimary(e.index, false)) return false;
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      t->phase = e.type == T::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    }
    case T::KeyDown:
    case T::KeyUp: {
      const int k = static_cast<int>(e.key);
      if (e.key == Key::None || k < 0 || k >= kKeys) return true;
      return Transition(keys_[k], e.type == T::KeyDown);
    }
    case T::FocusLost:
    case T::FocusGained:
      if (Engine* engine = Engine::CurrentOrNull()) {
        const bool focused = e.type == T::FocusGained;
        engine->SendFocus(focused);
        engine->SendPause(!focused);
      }
      return true;
    case T::Quit:
      if (Engine* engine = Engine::CurrentOrNull()) engine->RequestQuit();
      return true;
  }
  return true;
}

// ---------------------------------------------------------------- queries

bool Input::GetMouseButtonDown(int button) {
  Input* in = Get();
  return in && button >= 0 && button < kButtons && in->buttons_[button].down;
}
bool Input::GetMouseButton(int button) {
  Input* in = Get();
  return in && button >= 0 && button < kButtons && in->buttons_[button].held;
}
bool Input::GetMouseButtonUp(int button) {
  Input* in = Get();
  return in && button >= 0 && button < kButtons && in->buttons_[button].up;
}
glm::vec2 Input::MousePosition() {
  Input* in = Get();
  return in ? in->mousePosition_ : glm::vec2(0.0f);
}
int Input::TouchCount() {
  Input* in = Get();
  return in ? static_cast<int>(in->fingers_.size()) : 0;
}
Touch Input::GetTouch(int index) {
  Input* in = Get();
  if (!in || index < 0 || index >= static_cast<int>(in->fingers_.size())) return Touch{};
  return in->fingers_[static_cast<size_t>(index)];
}
bool Input::GetKeyDown(Key key) {
  Input* in = Get();
  const int k = static_cast<int>(key);
  return in && key != Key::None && k >= 0 && k < kKeys && in->keys_[k].down;
}
bool Input::GetKey(Key key) {
  Input* in = Get();
  const int k = static_cast<int>(key);
  return in && key != Key::None && k >= 0 && k < kKeys && in->keys_[k].held;
}
bool Input::GetKeyUp(Key key) {
  Input* in = Get();
  const int k = static_cast<int>(key);
  return in && key != Key::None && k >= 0 && k < kKeys && in->keys_[k].up;
}
bool Input::GetPrimaryDown() {
  Input* in = Get();
  return in && in->primary_.down;
}
std::optional<int> Input::PrimaryPointerId() {
  Input* in = Get();
  if (!in || in->primaryHolder_ == kByNobody) return std::nullopt;
  return in->primaryHolder_;
}
bool Input::GetPrimary() {
  Input* in = Get();
  return in && in->primary_.held;
}
bool Input::GetPrimaryUp() {
  Input* in = Get();
  return in && in->primary_.up;
}
bool Input::TouchSupported() {
  Input* in = Get();
  return in && in->touchSupported_;
}
void Input::SetTouchSupported(bool supported) {
  if (Input* in = Get()) in->touchSupported_ = supported;
}

// ---------------------------------------------------------------- script

namespace {

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

bool Number(std::string_view word, double& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool Integer(std::string_view word, int& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end;
}

Key KeyNamed(std::string_view name) {
  static constexpr std::pair<std::string_view, Key> kNames[] = {
      {"escape", Key::Escape}, {"space", Key::Space}, {"return", Key::Return},
      {"backspace", Key::Backspace}, {"left", Key::Left}, {"right", Key::Right},
      {"up", Key::Up}, {"down", Key::Down}};
  for (const auto& [n, k] : kNames)
    if (n == name) return k;
  return Key::None;
}

}  // namespace

bool ParseInputScript(std::string_view text, std::vector<ScriptedEvent>& out, std::string& error) {
  using T = InputEvent::Type;
  std::vector<ScriptedEvent> events;
  glm::vec2 pointer(0.0f);  // a mouse line without x y keeps the last position
  int lineNo = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto w = Words(line);
    if (w.empty() || w[0].front() == '#') {
      if (end == text.size()) break;
      continue;
    }

    auto fail = [&](const std::string& why) {
      std::ostringstream s;
      s << "line " << lineNo << ": " << why << " in \"" << line << "\"";
      error = s.str();
      return false;
    };
    double time = 0;
    if (!Number(w[0], time) || time < 0) return fail("expected a time in seconds (0 or more)");
    if (w.size() < 2) return fail("expected an event after the time");
    const std::string_view verb = w[1];
    const size_t args = w.size() - 2;
    // Positions are floats: a number beyond their range would turn into
    // an infinite pointer position.
    auto number = [&](size_t i, float& v) {
      double d = 0;
      if (!Number(w[2 + i], d) || std::abs(d) > std::numeric_limits<float>::max()) return false;
      v = static_cast<float>(d);
      return true;
    };
    InputEvent e;

    if (verb == "down" || verb == "up" || verb == "move" || verb == "tap") {
      e.type = verb == "up" ? T::MouseUp : verb == "move" ? T::MouseMove : T::MouseDown;
      const bool takesButton = verb == "down" || verb == "up";
      const size_t maxArgs = takesButton ? 3 : 2;
      if (args > maxArgs || (!takesButton && args == 1) || (verb == "move" && args == 0))
        return fail(verb == "move" ? "expected x y" : takesButton ? "expected [x y] [button]" : "expected [x y]");
      if (args >= 2) {
        if (!number(0, pointer.x) || !number(1, pointer.y)) return fail("expected numbers for x y");
      }
      if (takesButton && (args == 1 || args == 3)) {
        if (!Integer(w[2 + args - 1], e.index) || e.index < 0 || e.index > 2)
          return fail("expected a mouse button 0, 1 or 2");
      }
      e.position = pointer;
      events.push_back({time, e});
      if (verb == "tap") {
        // The release follows at once; the input state shows it one frame
        // after the press (a press and release never share a frame).
        e.type = T::MouseUp;
        events.push_back({time + 1e-6, e});
      }
    } else if (verb == "touch-down" || verb == "touch-move" || verb == "touch-up" || verb == "touch-cancel") {
      e.type = verb == "touch-down" ? T::TouchDown
               : verb == "touch-move" ? T::TouchMove
               : verb == "touch-up"   ? T::TouchUp
                                      : T::TouchCancel;
      if (args != 3) return fail("expected <finger> <x> <y>");
      if (!Integer(w[2], e.index) || e.index < 0) return fail("expected a finger id (0 or more)");
      if (!number(1, e.position.x) || !number(2, e.position.y)) return fail("expected numbers for x y");
      events.push_back({time, e});
    } else if (verb == "key-down" || verb == "key-up") {
      e.type = verb == "key-down" ? T::KeyDown : T::KeyUp;
      if (args != 1) return fail("expected a key name");
      e.key = KeyNamed(w[2]);
      if (e.key == Key::None) return fail("unknown key");
      events.push_back({time, e});
    } else if (verb == "focus-lost" || verb == "focus-gained") {
      // The window goes away (or is minimised) and comes back.
      e.type = verb == "focus-lost" ? T::FocusLost : T::FocusGained;
      if (args != 0) return fail("expected nothing after " + std::string(verb));
      events.push_back({time, e});
    } else {
      return fail("unknown event");
    }
    if (end == text.size()) break;
  }
  // Lines need not be in time order; events at the same time keep theirs.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.time < b.time; });
  out = std::move(events);
  return true;
}

}  // namespace engine
