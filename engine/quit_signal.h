#pragma once
// SIGTERM and SIGINT as quit requests. The handler only sets a flag; the
// frame loop reads it once a frame and then quits the orderly way, exactly
// as when the window is closed (quit callbacks, preferences closed, a
// normal exit). The flag is process-wide, as signals are.
namespace engine {

// Installs the handler for SIGTERM and SIGINT (once; later calls do nothing).
void InstallQuitSignalHandlers();
// Whether SIGTERM or SIGINT arrived since the handlers were installed (or
// the flag was last cleared).
bool QuitSignalled();
void ClearQuitSignal();

}  // namespace engine
