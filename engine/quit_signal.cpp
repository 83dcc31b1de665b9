#include "engine/quit_signal.h"

#include <csignal>
#include <initializer_list>

namespace engine {

namespace {

// Written by the handler: only a lock-free atomic flag may be.
volatile std::sig_atomic_t quitSignalled = 0;

void OnQuitSignal(int) { quitSignalled = 1; }

}  // namespace

void InstallQuitSignalHandlers() {
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // A hang-up (the terminal closed, or a supervisor asking for a clean
    // stop) ends the game as SIGTERM does.
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
    return true;
  }();
  (void)installed;
}

bool QuitSignalled() { return quitSignalled != 0; }
void ClearQuitSignal() { quitSignalled = 0; }

}  // namespace engine
