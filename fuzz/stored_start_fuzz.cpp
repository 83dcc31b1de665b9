// The game started once (fuzz/started_game.h); each input then stores texts
// and ints under the keys below (sections split at "%%" lines, in this
// order; keys past the last section stay absent) and runs what reads them at
// start-up and on the screens over the play: the loader's restore of the
// indices, the start-up reward checks, the weekly calendar, the roulette and
// the settings. Whatever the values, the game stays in the stage and every
// view goes again when released. (The leaderboard's stored values have a
// target of their own: stored_leaderboard.)
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "framework/application_behaviour.h"
#include "framework/interface_behaviour.h"
#include "fuzz/sections.h"
#include "fuzz/started_game.h"
#include "meta/roulette_reward.h"
#include "meta/view_config.h"
#include "meta/weekly_reward.h"
#include "stage/loader.h"

using tapsmith::GameBehaviour;

namespace {

constexpr const char* kTextKeys[] = {"LastAccess", "OfflineTime", "Weekly.Reward", "Roulette.Time", "UsedNameMake",
                                     "UsedNameGenerated", "CountryName", "Name", "rifle", "scope"};
constexpr const char* kIntKeys[] = {"StageIndex", "ChallengeIndex", "Weekly.Reward.Daily", "Gold", "NotSound",
                                    "NotBgsound", "NotVibration", "UseVibrate", "MuteOneShot", "MuteLoop"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return -1;
  runner::GameRunner& game = fuzzgame::Game();
  const std::vector<std::string_view> part = FuzzSections(data, size, std::size(kTextKeys) + std::size(kIntKeys));
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::SetInt("Tutorial", 1);
  for (size_t i = 0; i < part.size(); ++i) {
    if (i < std::size(kTextKeys))
      engine::PlayerPrefs::SetString(kTextKeys[i], part[i]);
    else
      fuzzgame::StoreInt(kIntKeys[i - std::size(kTextKeys)], part[i]);
  }

  // The loader restores the indices as at start-up (and goes: the game is
  // already up); then the start-up rewards and the views over the play.
  GameBehaviour::stageIndex = -1;
  GameBehaviour::challengeIndex = -1;
  engine::GameObject::Create("Loader")->AddComponent<tapsmith::Loader>();
  tapsmith::ApplicationBehaviourBase::This->Game->Startup();
  tapsmith::WeeklyReward::ON();
  tapsmith::RouletteReward::ON();
  tapsmith::ViewConfig::ON();
  // A frame starts them all (and the reward check, which may open a reward
  // view), the next starts what that opened.
  game.Step(2);

  for (auto* view : engine::Engine::Current().FindObjectsOfType<tapsmith::InterfaceBehaviour>(true)) view->Release();
  game.Step(1);
  FUZZ_CHECK(game.ActiveSceneName() == "Stage");
  FUZZ_CHECK(!tapsmith::CInterface::IsViewOpen());
  return 0;
}
