// The Screen facade over the current engine's screen state.
#include "engine/engine.h"

namespace engine {

// Reads and changes the current engine's single ScreenState; State() returns it by reference, so
// sizes a backend writes there are what the getters report from then on.
int Screen::Width() { return Engine::Current().screen().width; }
int Screen::Height() { return Engine::Current().screen().height; }
float Screen::Dpi() { return Engine::Current().screen().dpi; }
Rect Screen::SafeArea() { return Engine::Current().screen().safeArea; }
int Screen::RefreshRate() { return Engine::Current().screen().refreshRate; }
void Screen::SetNeverSleep(bool never) { Engine::Current().screen().neverSleep = never; }
ScreenState& Screen::State() { return Engine::Current().screen(); }

}  // namespace engine
