#pragma once
// SIGTERM, SIGINT and SIGHUP as quit requests. The handler only sets a flag;
// the frame loop reads it once a frame and then quits the orderly way,
// exactly as when the window is closed (quit callbacks, preferences closed,
// a normal exit). SIGPIPE is ignored: a closed pipe or socket is an error
// of the write that met it, never the end of the game. The flag is
// process-wide, as signals are.
namespace engine {

// Installs the handlers (once; later calls do nothing).
void InstallQuitSignalHandlers();
// Whether a quit signal arrived since the handlers were installed (or the
// flag was last cleared).
bool QuitSignalled();
void ClearQuitSignal();

}  // namespace engine
