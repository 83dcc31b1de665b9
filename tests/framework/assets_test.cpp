// The equipment catalogue and the XML helpers behind it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "framework/assets.h"
#include "framework/util.h"
#include "framework/xml.h"

namespace {

using tapsmith::AssetCategory;
using tapsmith::AssetType;
using tapsmith::CAssets;
using tapsmith::CXml;

// Seven assets whose order matters to the index checks. Letter case varies on purpose, some
// elements are missing, and some numbers or names are unusable, so one parse covers both the
// normal path and the defaults.
constexpr const char* kCatalogue = R"(<?xml version="1.0"?>
<Assets>
  <asset type="RIFLE"><id>m4</id><category>rifle</category><unlock>1</unlock><price>100</price></asset>
  <asset type="scope"><id>x4</id><category>NOTHING</category><unlock>2</unlock><price>50</price></asset>
  <asset type="Rifle"><id>awp</id><category>SNIPER</category><unlock>5</unlock><price>9x</price></asset>
  <asset type="special"><id>p1</id><category>pistol</category></asset>
  <asset type="END"><id>odd</id><category>laser</category><unlock> </unlock></asset>
  <asset type="rifle"><id>p2</id><category>PISTOL</category><unlock>-3</unlock><price>+7</price></asset>
  <asset type="rifle"><id>p3</id><category>Pistol</category></asset>
</Assets>)";

class AssetsTest : public ::testing::Test {
 protected:
  // The engine is built in the initializer list, before the body creates an object that needs it.
  AssetsTest() : engine_(Config()) {
    assets = engine::GameObject::Create("Assets")->AddComponent<CAssets>();
  }
  static engine::EngineConfig Config() {
    engine::EngineConfig c;
    c.memoryPrefs = true;
    return c;
  }
  engine::Engine engine_;
  CAssets* assets = nullptr;
};

TEST_F(AssetsTest, ParsesTypesAndCategoriesByNameIgnoringCase) {
  assets->Parse(kCatalogue);
  // NOTHING as an argument means no filter: it counts all 7 assets, although only "odd" has that
  // type. Its type text END is not accepted as a type and ends up as NOTHING.
  ASSERT_EQ(assets->Count(AssetType::NOTHING), 7);
  EXPECT_EQ(assets->Count(AssetType::RIFLE), 4);
  EXPECT_EQ(assets->Count(AssetType::SCOPE), 1);
  EXPECT_EQ(assets->Count(AssetType::SPECIAL), 1);
  EXPECT_EQ(assets->GetScopes()[0]->sID, "x4") << "lower-case type";
  struct Row {
    const char* id;
    AssetType type;
    AssetCategory category;
    int unlock, price;
  };
  // A number must fill its element: "9x" gives 0 and not 9, and a blank or missing element gives 0
  // too. Signs are read, so "-3" stays negative and "+7" is 7.
  const Row rows[] = {
      {"m4", AssetType::RIFLE, AssetCategory::RIFLE, 1, 100},
      {"awp", AssetType::RIFLE, AssetCategory::SNIPER, 5, 0},  // "9x" is no integer
      {"p1", AssetType::SPECIAL, AssetCategory::PISTOL, 0, 0},  // missing elements
      {"odd", AssetType::NOTHING, AssetCategory::NOTHING, 0, 0},
      {"p2", AssetType::RIFLE, AssetCategory::PISTOL, -3, 7},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    auto a = assets->Find(r.id);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->nType, r.type);
    EXPECT_EQ(a->nCategory, r.category);
    EXPECT_EQ(a->nUnlock, r.unlock);
    EXPECT_EQ(a->nPrice, r.price);
  }
  // The id goes in front of the type name; an asset with an empty id shows the name alone.
  EXPECT_EQ(assets->Find("odd")->ToString(), "odd (tagAsset)");
  EXPECT_EQ(tapsmith::tagAsset{}.ToString(), "tagAsset");
  EXPECT_EQ(CAssets::GetPath(assets->Find("x4")), "Weapons/Scopes/x4");
  // An asset without a usable type has no folder, so its path is empty.
  EXPECT_EQ(CAssets::GetPath(assets->Find("odd")), "");
  EXPECT_FALSE(assets->Find(""));

  assets->Parse(kCatalogue);
  EXPECT_EQ(assets->Count(AssetType::NOTHING), 14) << "a second parse appends";
}

// An index counts only the assets of the category asked for, in file order and across types: p1 is
// of type SPECIAL, yet it is pistol 0, before p2 and p3.
TEST_F(AssetsTest, CategoryQueriesFollowFileOrder) {
  assets->Parse(kCatalogue);
  EXPECT_EQ(assets->Get(0, AssetCategory::SNIPER)->sID, "awp") << "after a rifle of another category";
  EXPECT_EQ(assets->Get(2, AssetCategory::PISTOL)->sID, "p3");
  // Three pistols make 0 to 2 the valid range; an index on either side of it gives an empty
  // pointer.
  EXPECT_FALSE(assets->Get(3, AssetCategory::PISTOL));
  EXPECT_FALSE(assets->Get(-1, AssetCategory::PISTOL));
  // The index is the place within the asset's own category. p3 is 2 among the pistols, while it
  // would be 3 among the rifles and 6 in the file.
  EXPECT_EQ(assets->GetIndex(assets->Find("p3")), 2);
  // An asset that is not in the catalogue also gives 0, so 0 does not prove that it was found.
  EXPECT_EQ(assets->GetIndex(std::make_shared<tapsmith::tagAsset>()), 0);
  EXPECT_EQ(assets->Count(AssetCategory::PISTOL), 3);
  EXPECT_EQ(assets->Count(AssetCategory::NOTHING), 7);
  EXPECT_FALSE(assets->Get(4, AssetType::RIFLE));
}

TEST_F(AssetsTest, CurrentRifleAndScopeComeFromStoredIdsOrTheFirstOfTheirType) {
  assets->Parse(kCatalogue);
  EXPECT_EQ(assets->GetCurrentRifle()->sID, "m4");
  // Asking for the current rifle with nothing stored picks the first one and also writes its id to
  // the prefs.
  EXPECT_EQ(engine::PlayerPrefs::GetString("rifle"), "m4");
  // A stored id that matches no asset is treated like none, and the first scope is used.
  engine::PlayerPrefs::SetString("scope", "nothing-like-it");
  EXPECT_EQ(assets->GetCurrentScope()->sID, "x4");
  engine::PlayerPrefs::SetString("rifle", "awp");
  // A second catalogue, which has not chosen a rifle yet, takes the id stored just above.
  auto fresh = engine::GameObject::Create("Other")->AddComponent<CAssets>();
  fresh->Parse(kCatalogue);
  EXPECT_EQ(fresh->GetCurrentRifle()->sID, "awp");
  CAssets::Purchase(fresh->Find("p2"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Assets.Purchase.p2"), 1);
  auto empty = engine::GameObject::Create("Empty")->AddComponent<CAssets>();
  // The prefs still name "awp" here, but a catalogue with no assets has nothing to return.
  EXPECT_FALSE(empty->GetCurrentRifle());
}

TEST_F(AssetsTest, BadTextLeavesTheCatalogueAsItWas) {
  assets->Parse(kCatalogue);
  // The second text contains one complete asset inside an unclosed root. The count must stay at 7,
  // so nothing is added from a document that fails to parse.
  for (const char* text : {"", "<Assets><asset type=\"RIFLE\"><id>x</id>", "not xml at all"}) {
    SCOPED_TRACE(text);
    assets->Parse(text);
    EXPECT_EQ(assets->Count(AssetType::NOTHING), 7);
  }
  EXPECT_FALSE(CXml::ParseXml(""));
  auto doc = CXml::ParseXml("<a k=\"v\"><b>1<c>2</c>3</b><n>12x</n><p>\n  7 \n</p></a>");
  ASSERT_TRUE(doc);
  const pugi::xml_node a = doc->child("a");
  EXPECT_EQ(CXml::GetText(a, "b"), "123") << "inner text of every descendant";
  EXPECT_EQ(CXml::GetText(a, "missing"), "");
  EXPECT_EQ(CXml::GetText(a, "]["), "") << "an invalid path selects nothing";
  // The number is read from the joined text, so 1, 2 and 3 spread over nested nodes become 123.
  EXPECT_EQ(CXml::GetInt(a, "b"), 123);
  EXPECT_EQ(CXml::GetInt(a, "n"), 0);
  EXPECT_EQ(CXml::GetInt(a, "p"), 7) << "white space around the number";
  EXPECT_EQ(CXml::GetAttribute(a, "k"), "v");
  EXPECT_EQ(CXml::GetAttribute(a, "z"), "");
  // A null node is valid input and reads like a missing attribute.
  EXPECT_EQ(CXml::GetAttribute(pugi::xml_node(), "k"), "");
}

TEST_F(AssetsTest, TheLoadRoutineReadsTheStreamingAssetsFileAndFailsQuietlyWithoutIt) {
  // The folder exists; the build has no catalogue file in it, so the load
  // ends with the catalogue empty.
  const std::string file = tapsmith::CPlatform::StreamingAssetsPath("Assets.xml");
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(file).parent_path())) << file;
  EXPECT_FALSE(std::filesystem::exists(file));
  assets->StartCoroutine(assets->LoadRoutine());
  // The routine needs frames to run; the count is looked at only after three of them.
  for (int i = 0; i < 3; ++i) engine_.Step(1.0f / 60.0f);
  EXPECT_EQ(assets->Count(AssetType::NOTHING), 0);
}

}  // namespace
