// Rival identities from any list texts and any stored used-index texts:
// sections (split at "%%" lines) are the country list, the preferred
// countries, name lists A and B, the stored "UsedNameMake" and
// "UsedNameGenerated", and the stored "CountryName". The lists load without
// broken entries, the undrawn indices stay a set within the list,
// draws come from the lists, and flags are asked by a sound key.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/rival_lists.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "fuzz/check.h"
#include "fuzz/sections.h"
#include "standard/managers/device_manager.h"
#include "standard/managers/io_game_manager.h"

using standard::IoGameManager;

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// Country lists keep empty lines as entries (without a flag); a name list
// ends at its first empty name.
void CheckEntries(const std::vector<std::string>& list, bool names) {
  for (const std::string& s : list) {
    FUZZ_CHECK(!names || !s.empty());
    // One CR before the LF ends the line; any other CR is the entry's own.
    FUZZ_CHECK(s.find('\n') == std::string::npos);
  }
}

void CheckUndrawn(const std::vector<int>& undrawn, size_t count) {
  FUZZ_CHECK(undrawn.size() <= count);
  FUZZ_CHECK(count == 0 || !undrawn.empty());
  std::set<int> seen;
  for (int i : undrawn) {
    FUZZ_CHECK(i >= 0 && static_cast<size_t>(i) < count);
    FUZZ_CHECK(seen.insert(i).second);
  }
}

// A drawn name: generated, or the start of a list entry (with a suffix).
bool FromLists(const std::string& name) {
  if (name.rfind("Player", 0) == 0 && name.size() == 11) return true;
  for (const auto* list : {&IoGameManager::EnglishNamesMake(), &IoGameManager::EnglishNamesGenerated()})
    for (const std::string& entry : *list) {
      const size_t common = static_cast<size_t>(
          std::mismatch(name.begin(), name.end(), entry.begin(), entry.end()).first - name.begin());
      if (common > 0 && (common == entry.size() || common == name.size())) return true;
    }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return -1;  // longer lists only cost time
  std::vector<std::string_view> part = FuzzSections(data, size, 7);
  part.resize(7);  // missing texts are empty
  engine::EngineConfig config;
  config.memoryPrefs = true;
  engine::Engine e(config);
  engine::PlayerPrefs::SetString("UsedNameMake", part[4]);
  engine::PlayerPrefs::SetString("UsedNameGenerated", part[5]);
  engine::PlayerPrefs::SetString("CountryName", part[6]);

  engine::GameObject* go = engine::GameObject::Create("Rivals");
  go->SetActive(false);
  auto* manager = go->AddComponent<IoGameManager>();
  manager->CountryNamesFile = part[0];
  manager->CountryNamesHighFile = part[1];
  manager->EnglishNamesMakeFile = part[2];
  manager->EnglishNamesGeneratedFile = part[3];
  go->SetActive(true);

  const auto& countries = IoGameManager::CountryNames();
  const auto& high = IoGameManager::CountryNamesHigh();
  CheckEntries(countries, false);
  CheckEntries(high, false);
  CheckEntries(IoGameManager::EnglishNamesMake(), true);
  CheckEntries(IoGameManager::EnglishNamesGenerated(), true);
  CheckUndrawn(IoGameManager::UnusedNameMake(), IoGameManager::EnglishNamesMake().size());
  CheckUndrawn(IoGameManager::UnusedNameGenerated(), IoGameManager::EnglishNamesGenerated().size());

  engine::Random::InitState(static_cast<uint32_t>(size));
  const std::string device = standard::DeviceManager::CountryName();
  for (int i = 0; i < 24; ++i) {
    const std::string name = IoGameManager::GetRandomName();
    FUZZ_CHECK(IoGameManager::CutToCharacters(name, IoGameManager::kMaxNameLength) == name);
    FUZZ_CHECK(FromLists(name));
    const std::string country = IoGameManager::GetRandomCountryName();
    FUZZ_CHECK(country == device || Contains(high, country) || Contains(countries, country) ||
               (country.empty() && high.empty()));
  }
  CheckUndrawn(IoGameManager::UnusedNameMake(), IoGameManager::EnglishNamesMake().size());
  CheckUndrawn(IoGameManager::UnusedNameGenerated(), IoGameManager::EnglishNamesGenerated().size());

  // Flags are asked by the name, or by the one spelling of the two names
  // that are matched without their accents.
  std::string asked;
  manager->flagAtlas = [&asked](std::string_view key) {
    asked = key;
    return engine::Ref<engine::Sprite>();
  };
  for (const std::string& country : countries) {
    asked.clear();
    (void)IoGameManager::GetCountryFlag(country);
    FUZZ_CHECK(asked == country || asked == "Reunion" || asked == "Cote d\u2019Ivoire");
    const std::string_view code = content::CountryCode(country);
    FUZZ_CHECK(code.empty() || code.size() == 2);
    (void)content::FlagColours(country);
    (void)content::CountryFromRegion(country);
  }
  return 0;
}
