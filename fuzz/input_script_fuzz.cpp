// The input script of headless runs (--script): any text either gives
// events in time order with sane fields, or a line-numbered error.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"
#include "fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<engine::ScriptedEvent> events;
  std::string error;
  if (!engine::ParseInputScript(text, events, error)) {
    FUZZ_CHECK(error.rfind("line ", 0) == 0);
    FUZZ_CHECK(events.empty());
    return 0;
  }
  using T = engine::InputEvent::Type;
  double last = 0;
  for (const engine::ScriptedEvent& s : events) {
    FUZZ_CHECK(std::isfinite(s.time) && s.time >= last);
    last = s.time;
    const engine::InputEvent& e = s.event;
    FUZZ_CHECK(std::isfinite(e.position.x) && std::isfinite(e.position.y));
    if (e.type == T::MouseDown || e.type == T::MouseUp) FUZZ_CHECK(e.index >= 0 && e.index <= 2);
    if (e.type == T::KeyDown || e.type == T::KeyUp) FUZZ_CHECK(e.key != engine::Key::None);
  }
  return 0;
}
