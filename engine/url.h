#pragma once
// Hands an address to the operating system's URL opener (a browser, a store
// page, the mail program). Only http, https and mailto addresses are opened;
// anything else is logged and refused. On Linux the address goes to
// `xdg-open` as a single argument, never through a shell.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// True when the address was handed on (to the hook, or to the opener).
bool OpenURL(std::string_view url);
// Whether OpenURL would accept the address (http, https or mailto).
bool IsOpenableURL(std::string_view url);

// Replaces the system opener (tests capture the addresses instead of
// launching anything); an empty hook restores the system opener. Addresses
// are checked before they reach the hook.
using UrlOpenerHook = std::function<void(const std::string& url)>;
void SetOpenURLHook(UrlOpenerHook hook);

}  // namespace engine
