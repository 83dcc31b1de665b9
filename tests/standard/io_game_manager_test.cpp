// Rival identities: the name-draw cycle and its store, generated names, the
// length cut, the country draw, list parsing, flags and the single-instance
// rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/rival_lists.h"
#include "content/rival_setup.h"
#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "standard/managers/io_game_manager.h"

using standard::IoGameManager;

namespace {

size_t CodePoints(const std::string& s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

class IoGameManagerTest : public ::testing::Test {
 protected:
  IoGameManagerTest() : engine_(Config()) { engine::PlayerPrefs::DeleteAll(); }
  static engine::EngineConfig Config() {
    engine::EngineConfig c;
    c.memoryPrefs = true;
    return c;
  }
  struct Lists {
    std::string countries, high, namesA, namesB;
  };
  // A manager holding the given list texts, woken.
  IoGameManager* Wake(const Lists& lists) {
    engine::GameObject* go = engine::GameObject::Create("Rivals");
    go->SetActive(false);
    auto* manager = go->AddComponent<IoGameManager>();
    manager->CountryNamesFile = lists.countries;
    manager->CountryNamesHighFile = lists.high;
    manager->EnglishNamesMakeFile = lists.namesA;
    manager->EnglishNamesGeneratedFile = lists.namesB;
    go->SetActive(true);
    return manager;
  }
  engine::Engine engine_;
};

TEST_F(IoGameManagerTest, ListANamesAreDrawnOnceEachPerCycle) {
  Wake({"France", "France", "Ann\nBob\nCy\n", "Zed"});
  const std::vector<std::string> listA = {"Ann", "Bob", "Cy"};
  ASSERT_EQ(IoGameManager::EnglishNamesMake(), listA);
  engine::Random::InitState(1234);

  // A draw from list A is the one that changes "UsedNameMake".
  std::vector<std::string> stored;  // the store after each list A draw
  for (int i = 0; i < 1000 && stored.size() < 4; ++i) {
    const std::string before = IoGameManager::UsedNameMake();
    const std::string name = IoGameManager::GetRandomName();
    const std::string after = IoGameManager::UsedNameMake();
    if (after == before) continue;
    const int index = std::stoi(after.substr(after.rfind(',') + 1));
    ASSERT_TRUE(index >= 0 && index < 3) << after;
    EXPECT_TRUE(StartsWith(name, listA[static_cast<size_t>(index)])) << name << " for " << after;
    stored.push_back(after);
  }
  ASSERT_EQ(stored.size(), 4u);
  // Three draws: the three indices, once each, in drawing order.
  std::string sorted = stored[2];
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, ",,012") << stored[2];
  EXPECT_EQ(stored[1].substr(0, stored[0].size()), stored[0]);
  EXPECT_EQ(stored[2].substr(0, stored[1].size()), stored[1]);
  // The fourth clears the store and starts a new cycle.
  EXPECT_EQ(stored[3].size(), 1u) << stored[3];
  EXPECT_EQ(IoGameManager::UnusedNameMake().size(), 2u);
}

TEST_F(IoGameManagerTest, UndrawnListIsBuiltFromTheStore) {
  IoGameManager* manager = Wake({"", "", "Ann\nBob\nCy", "Zed"});
  struct Case {
    const char* stored;
    std::vector<int> undrawn;
  };
  const Case cases[] = {
      {"", {0, 1, 2}},
      {"1,1", {0, 2}},     // one stored occurrence removes one index
      {"5,0", {1, 2}},     // an index out of range is ignored
      {"-1,2", {0, 1}},
      {"x,,1,", {0, 2}},   // damaged pieces are passed over
      {" 2, 0", {1}},      // pieces read as the data manager reads number lists
  };
  for (const Case& c : cases) {
    IoGameManager::SetUsedNameMake(c.stored);
    manager->LoadDataFromLocal();  // the next use rebuilds from the store
    EXPECT_EQ(IoGameManager::UnusedNameMake(), c.undrawn) << '"' << c.stored << '"';
  }

  // Every index stored (a cycle ended in an earlier run): the first use
  // refills and clears the store.
  IoGameManager::SetUsedNameMake("2,0,1");
  manager->LoadDataFromLocal();
  EXPECT_EQ(IoGameManager::UnusedNameMake(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(IoGameManager::UsedNameMake(), "");
  IoGameManager::AddUsedNameMake(2);
  IoGameManager::AddUsedNameMake(0);
  EXPECT_EQ(IoGameManager::UsedNameMake(), "2,0");
  EXPECT_EQ(IoGameManager::UnusedNameMake(), std::vector<int>{1});
}

TEST_F(IoGameManagerTest, GeneratedNamesArePlayerAndFiveCharacters) {
  engine::Random::InitState(7);
  bool letter = false, digit = false;
  for (int i = 0; i < 200; ++i) {
    const std::string name = IoGameManager::GenerateRandomName();
    ASSERT_EQ(name.size(), 11u);
    ASSERT_TRUE(StartsWith(name, "Player")) << name;
    for (char c : name.substr(6)) {
      ASSERT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << name;
      (c >= 'a' ? letter : digit) = true;
    }
  }
  EXPECT_TRUE(letter && digit);
}

TEST_F(IoGameManagerTest, NamesAreCutToElevenCharacters) {
  struct Case {
    std::string text, cut;
  };
  const Case cases[] = {
      {"Abcdefghi1234", "Abcdefghi12"},     // 9 letters and four digits
      {"Abcdefghij1234", "Abcdefghij1"},    // 10 letters and four digits
      {"Abcdefghij_12", "Abcdefghij_"},
      {"Ann_07", "Ann_07"},
      {"Zo\u00eblleabcd1234", "Zo\u00eblleabcd1"},  // counted in characters, not bytes
      {"\u00c5\u00c5\u00c5\u00c5\u00c5\u00c5\u00c5\u00c5\u00c5\u00c5\u00c5\u00c5",
       "\u00c5\u00c5\u00c5\u00c5\u00c5\u00c5\u00c5\u00c5\u00c5\u00c5\u00c5"},
  };
  for (const Case& c : cases) EXPECT_EQ(IoGameManager::CutToCharacters(c.text, 11), c.cut) << c.text;

  // Drawn names with a multi-byte letter keep whole characters and reach
  // eleven of them when a suffix is added.
  const std::string name = "Zo\u00eblleabcd";  // 10 characters, 11 bytes
  Wake({"", "", name, name});
  engine::Random::InitState(99);
  bool reachedEleven = false;
  for (int i = 0; i < 300; ++i) {
    const std::string drawn = IoGameManager::GetRandomName();
    if (StartsWith(drawn, "Player")) continue;
    ASSERT_TRUE(StartsWith(drawn, name)) << drawn;
    ASSERT_LE(CodePoints(drawn), 11u) << drawn;
    reachedEleven |= CodePoints(drawn) == 11u;
  }
  EXPECT_TRUE(reachedEleven);
}

TEST_F(IoGameManagerTest, CountryDrawEndsWhenEveryCountryIsPreferred) {
  engine::PlayerPrefs::SetString("CountryName", "Home");
  IoGameManager* first = Wake({"France\nJapan", "Japan\r\nFrance", "Ann", "Zed"});
  engine::Random::InitState(5);
  std::set<std::string> seen;
  for (int i = 0; i < 400; ++i) seen.insert(IoGameManager::GetRandomCountryName());
  EXPECT_EQ(seen, (std::set<std::string>{"Home", "France", "Japan"}));

  // With countries outside the preferred list, the rare branch draws them.
  engine::DestroyImmediate(first->gameObject());
  Wake({"France\nJapan\nPeru", "Japan", "Ann", "Zed"});
  seen.clear();
  for (int i = 0; i < 400; ++i) seen.insert(IoGameManager::GetRandomCountryName());
  EXPECT_EQ(seen, (std::set<std::string>{"Home", "Japan", "France", "Peru"}));
}

// Country lists keep every line, empty ones too; a name list ends at its
// first line with an empty first column.
TEST_F(IoGameManagerTest, CountryListsKeepEveryLineAndNameListsStopAtAnEmptyName) {
  using List = std::vector<std::string>;
  EXPECT_EQ(IoGameManager::LoadCountryNames("France\r\nJapan"), (List{"France", "Japan"}));
  EXPECT_EQ(IoGameManager::LoadCountryNames("France\n\nJapan\r\n"), (List{"France", "", "Japan", ""}));
  EXPECT_EQ(IoGameManager::LoadCountryNames(""), List{""});
  EXPECT_EQ(IoGameManager::LoadEnglishNamesInRow("Ann\t1\tx\r\nBea\n\tnone\nBob\n"), (List{"Ann", "Bea"}));
  EXPECT_EQ(IoGameManager::LoadEnglishNamesInRow("Ann\n\nBob"), List{"Ann"});
  EXPECT_EQ(IoGameManager::LoadEnglishNamesInRow(""), List{});
  EXPECT_EQ(IoGameManager::GetCountryFlag("").get(), nullptr) << "an empty entry has no flag";
}

TEST_F(IoGameManagerTest, ContentGivesEveryListEntryAndAFlagPerCountry) {
  IoGameManager* manager = Wake({});
  content::ConfigureIoGameManager(*manager);
  manager->LoadDataFromLocal();
  EXPECT_EQ(IoGameManager::CountryNames().size(), content::CountryNames().size());
  EXPECT_EQ(IoGameManager::CountryNamesHigh().size(), content::CountryNamesHigh().size());
  EXPECT_EQ(IoGameManager::EnglishNamesMake().size(), content::EnglishNamesMake().size());
  EXPECT_EQ(IoGameManager::EnglishNamesGenerated().size(), content::EnglishNamesGenerated().size());

  std::set<engine::Sprite*> flags;
  for (const std::string& country : IoGameManager::CountryNames()) {
    engine::Sprite* flag = IoGameManager::GetCountryFlag(country).get();
    ASSERT_NE(flag, nullptr) << country;
    EXPECT_EQ(IoGameManager::GetCountryFlag(country).get(), flag) << "drawn once: " << country;
    flags.insert(flag);
  }
  EXPECT_EQ(flags.size(), IoGameManager::CountryNames().size());
  EXPECT_EQ(IoGameManager::GetCountryFlag("R\u00e9union").get(), IoGameManager::GetCountryFlag("Reunion").get());
  EXPECT_EQ(IoGameManager::GetCountryFlag("Atlantis").get(), nullptr);
}

TEST_F(IoGameManagerTest, EmptyNameListGivesAGeneratedName) {
  Wake({"", "", "", ""});
  engine::Random::InitState(3);
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(StartsWith(IoGameManager::GetRandomName(), "Player"));
  EXPECT_EQ(IoGameManager::GetRandomCountryName(), "");  // no countries, no stored country
}

TEST_F(IoGameManagerTest, FlagsMatchReunionAndIvoryCoastWithoutAccents) {
  auto texture = std::make_shared<engine::Texture>(4, 2);
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (int i = 0; i < 3; ++i) sprites.push_back(engine::Sprite::Create(texture));
  IoGameManager* manager = Wake({});
  manager->flagAtlas = [&sprites](std::string_view name) -> engine::Ref<engine::Sprite> {
    if (name == "Reunion") return sprites[0].get();
    if (name == "Cote d\u2019Ivoire") return sprites[1].get();
    if (name == "France") return sprites[2].get();
    return {};
  };
  struct Case {
    const char* name;
    engine::Sprite* flag;
  };
  const Case cases[] = {
      {"Reunion", sprites[0].get()},
      {"R\u00e9union", sprites[0].get()},   // precomposed accent
      {"Re\u0301union", sprites[0].get()},  // combining accent
      {"C\u00f4te d\u2019Ivoire", sprites[1].get()},
      {"Cote d'Ivoire", nullptr},          // a different apostrophe
      {"France", sprites[2].get()},
      {"Fr\u00e2nce", nullptr},             // other names match exactly
      {"reunion", nullptr},
      {"", nullptr},
      {"Atlantis", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(IoGameManager::GetCountryFlag(c.name).get(), c.flag) << c.name;
}

TEST_F(IoGameManagerTest, SecondCopySwitchesItsObjectOff) {
  IoGameManager* first = Wake({"France", "France", "Ann", "Zed"});
  IoGameManager* second = Wake({"Peru", "Peru", "Bob", "Yan"});
  EXPECT_EQ(IoGameManager::Instance(), first);
  EXPECT_FALSE(second->gameObject()->ActiveSelf());
  EXPECT_EQ(IoGameManager::EnglishNamesMake(), std::vector<std::string>{"Ann"}) << "the second copy must not load";
}

}  // namespace
