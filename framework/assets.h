#pragma once
// The catalogue of purchasable equipment (rifles, special items, scopes),
// read from "Assets.xml" in the streaming-assets folder, with the player's
// current rifle and scope kept in the stored texts "rifle" and "scope".
//
// The file: a root "Assets" of "asset" elements, each with the attribute
// "type" and the child elements "id", "category", "unlock" and "price".
// Loading appends to the lists (a second load lists every asset twice).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"

namespace tapsmith {

enum class AssetType { NOTHING = 0, RIFLE = 1, SPECIAL = 2, SCOPE = 3, END = 4 };
enum class AssetCategory { NOTHING = 0, SNIPER = 1, PISTOL = 2, SHOTGUN = 3, RIFLE = 4, CHARACTER = 5, END = 6 };

struct tagAsset {
  std::string sID;
  AssetType nType = AssetType::NOTHING;
  AssetCategory nCategory = AssetCategory::NOTHING;
  int nUnlock = 0;
  int nPrice = 0;
  int nReserved = 0;

  // "<id> (tagAsset)", or "tagAsset" without an id.
  std::string ToString() const;
};
using AssetPtr = std::shared_ptr<tagAsset>;
using AssetList = std::vector<AssetPtr>;

class CAssets : public engine::Behaviour {
  ENGINE_COMPONENT(CAssets)
 public:
  static constexpr const char* kFileName = "Assets.xml";
  static constexpr const char* kPurchasePrefix = "Assets.Purchase.";

  AssetList m_assets;
  AssetList m_rifles;
  AssetList m_specials;
  AssetList m_scopes;
  AssetPtr m_currentRifle;
  AssetPtr m_currentScope;

  // Reads the catalogue file: over the web when the streaming-assets path
  // is a web address, from the disk otherwise. A failure is logged and
  // leaves the catalogue as it was.
  engine::Routine LoadRoutine();
  // Appends the assets of a catalogue text.
  void Parse(std::string_view text);

  static std::string GetPath(const AssetPtr& asset);
  const AssetList& GetRifles() const { return m_rifles; }
  const AssetList& GetSpecials() const { return m_specials; }
  const AssetList& GetScopes() const { return m_scopes; }
  // The list of that type; every asset for any other value.
  const AssetList& GetList(AssetType type) const;
  int Count(AssetType type) const;
  int Count(AssetCategory category) const;
  AssetPtr Get(int index, AssetType type) const;
  AssetPtr Get(int index, AssetCategory category) const;
  // Position among the assets of its own category; 0 when not listed.
  int GetIndex(const AssetPtr& asset) const;
  AssetPtr Find(std::string_view id) const;
  void SetRifle(const AssetPtr& asset);
  void SetScope(const AssetPtr& asset);
  AssetPtr GetCurrentRifle();
  AssetPtr GetCurrentScope();
  static void Purchase(const AssetPtr& asset);

  // Case-insensitive names; NOTHING for anything else ("END" included).
  static AssetType ToAssetType(std::string_view name);
  static AssetCategory ToAssetCategory(std::string_view name);
};

}  // namespace tapsmith
