#include "engine/quit_signal.h"

#include <csignal>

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
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    return true;
  }();
  (void)installed;
}

bool QuitSignalled() { return quitSignalled != 0; }
void ClearQuitSignal() { quitSignalled = 0; }

}  // namespace engine
