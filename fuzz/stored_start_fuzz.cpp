// The whole game started headless (tutorial done) over stored texts it
// reads: sections (split at "%%" lines) are stored, in this order, under
// the keys below; keys past the last section stay absent. Whatever the
// texts hold, the game comes up and runs its first seconds into the stage
// (start-up, reward checks, menu).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "runner/runner.h"
#include "engine/player_prefs.h"
#include "fuzz/check.h"
#include "fuzz/sections.h"
#include "framework/input.h"
#include "meta/local_time.h"
#include "stage/game_behaviour.h"
#include "stage/scene_changer.h"

using tapsmith::GameBehaviour;

namespace {

constexpr const char* kKeys[] = {"LastAccess", "OfflineTime", "Weekly.Reward", "Roulette.Time", "UsedNameMake",
                                 "UsedNameGenerated", "CountryName", "Name", "rifle", "scope"};

// A fixed moment, so that a run does not depend on the day.
constexpr std::chrono::sys_days kDay = std::chrono::year(2024) / 5 / 15;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return -1;
  const std::vector<std::string_view> part = FuzzSections(data, size, std::size(kKeys));
  // The game flow keeps its place across engines; each run starts afresh.
  GameBehaviour::stageIndex = -1;
  GameBehaviour::challengeIndex = -1;
  GameBehaviour::currentScene = engine::Scene();
  GameBehaviour::nMode = GameBehaviour::nPreMode = tapsmith::eGameMode::NOTHING;
  tapsmith::CSceneChanger::Current = nullptr;
  tapsmith::CInput::bEnable = true;
  runner::GameRunner runner;
  runner.Engine().AddModule(std::make_unique<tapsmith::LocalClock>(kDay + std::chrono::hours(12)));
  engine::PlayerPrefs::SetInt("Tutorial", 1);  // straight to the stage and its reward screens
  for (size_t i = 0; i < part.size(); ++i) engine::PlayerPrefs::SetString(kKeys[i], part[i]);
  runner.RunSeconds(4.0f);
  FUZZ_CHECK(runner.ActiveSceneName() == "Stage");
  return 0;
}
