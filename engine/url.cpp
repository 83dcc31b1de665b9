// The URL opener: a scheme check, then xdg-open started directly with the
// address as its only argument. Children are reaped without blocking on
// later calls, so a lingering opener never holds up the frame.
#include "engine/url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/log.h"

extern char** environ;

namespace engine {

namespace {

UrlOpenerHook& Hook() {
  static UrlOpenerHook hook;
  return hook;
}

std::vector<pid_t>& Children() {
  static std::vector<pid_t> children;
  return children;
}

void ReapFinished() {
  auto& children = Children();
  std::erase_if(children, [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;  // finished, or not ours any more
  });
}

bool HasPrefixNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool IsOpenableURL(std::string_view url) {
  // A NUL would cut the argument short; other control characters have no
  // place in an address.
  if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
    return false;
  return (HasPrefixNoCase(url, "http://") && url.size() > 7) || (HasPrefixNoCase(url, "https://") && url.size() > 8) ||
         (HasPrefixNoCase(url, "mailto:") && url.size() > 7);
}

void SetOpenURLHook(UrlOpenerHook hook) { Hook() = std::move(hook); }

bool OpenURL(std::string_view url) {
  if (!IsOpenableURL(url)) {
    Log::Warning("OpenURL: refused an address that is not http, https or mailto");
    return false;
  }
  std::string address(url);
  if (Hook()) {
    Hook()(address);
    return true;
  }
  ReapFinished();
  char program[] = "xdg-open";
  char* argv[] = {program, address.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("OpenURL: could not start xdg-open");
    return false;
  }
  Children().push_back(pid);
  return true;
}

}  // namespace engine
