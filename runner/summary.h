#pragma once
// The one-line summary a headless run ends with.
#include <string>

namespace runner {

// key=value fields: "frames=N time=T scene=NAME seed=S views=V" (T: real
// seconds, three decimals; V the open views by name, comma-separated, "-"
// for none), then " score=S level=L failures=F" while a stage is in play.
std::string GameSummary(double seconds);

}  // namespace runner
