#pragma once
// For targets that feed stored values to a game started once (included by
// the target's one source file: it defines LLVMFuzzerInitialize): the game
// (headless, tutorial done, brought into the stage on a fixed day) made on
// the first input and kept for the whole run, and stored ints read from
// input texts. Starting the whole game for every input would spend nearly
// all of the run starting it.
//
// The game's state lives from one input to the next, so the memory it holds
// between inputs is no leak: libFuzzer's leak check after each input is
// turned off (an explicit -detect_leaks=1 still turns it on), and the leak
// check at exit still runs.
#include <charconv>
#include <chrono>
#include <climits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/player_prefs.h"
#include "framework/input.h"
#include "fuzz/check.h"
#include "meta/local_time.h"
#include "runner/runner.h"
#include "stage/game_behaviour.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<char*> args;
  static char noLeakCheck[] = "-detect_leaks=0";
  args.assign(*argv, *argv + *argc);
  args.insert(args.begin() + (args.empty() ? 0 : 1), noLeakCheck);
  args.push_back(nullptr);
  *argc = static_cast<int>(args.size()) - 1;
  *argv = args.data();
  return 0;
}

namespace fuzzgame {

// A fixed moment, so that a run does not depend on the day.
constexpr std::chrono::sys_days kDay = std::chrono::year(2024) / 5 / 15;

// The game, started on the first call and kept; in the stage.
inline runner::GameRunner& Game() {
  static const std::unique_ptr<runner::GameRunner> game = [] {
    tapsmith::GameBehaviour::stageIndex = -1;
    tapsmith::GameBehaviour::challengeIndex = -1;
    tapsmith::CInput::bEnable = true;
    auto made = std::make_unique<runner::GameRunner>();
    made->Engine().AddModule(std::make_unique<tapsmith::LocalClock>(kDay + std::chrono::hours(12)));
    engine::PlayerPrefs::SetInt("Tutorial", 1);  // straight to the stage
    made->RunSeconds(4.0f);
    FUZZ_CHECK(made->ActiveSceneName() == "Stage");
    return made;
  }();
  return *game;
}

// A section in plain decimal within the int range is stored as an int;
// anything else as a text, which an int read takes as absent.
inline void StoreInt(const char* key, std::string_view text) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc() && end == text.data() + text.size() && value >= INT_MIN && value <= INT_MAX)
    engine::PlayerPrefs::SetInt(key, static_cast<int>(value));
  else
    engine::PlayerPrefs::SetString(key, text);
}

// The int read from a section the same way, or `fallback`.
inline int IntOf(std::string_view text, int fallback) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < INT_MIN || value > INT_MAX) return fallback;
  return static_cast<int>(value);
}

}  // namespace fuzzgame
