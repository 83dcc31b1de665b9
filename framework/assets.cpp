/*
 * Loads the equipment catalogue and answers lookups over it. LoadRoutine gets the text by web
 * request or from disk and hands it to Parse, which makes one shared record per element and adds
 * it to the full list and, for a known type, to that type's list. Lookups scan these lists in file
 * order, so they find nothing until a load has filled them. The selected rifle and scope are
 * resolved on first request and stored by id in the player preferences.
 */
#include "framework/assets.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "engine/log.h"
#include "engine/player_prefs.h"
#include "engine/web.h"
#include "framework/util.h"
#include "framework/xml.h"

namespace tapsmith {

namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  // toupper is defined only for unsigned char values and EOF, so a negative plain char, as in
  // non-ASCII UTF-8 text, must not reach it.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

// The first of `names` (in value order) equal to the name, ignoring case.
template <class E, size_t N>
E FromName(std::string_view name, const char* const (&names)[N]) {
  if (name.empty()) return E::NOTHING;
  const std::string upper = Upper(name);
  for (size_t i = 0; i < N; ++i)
    if (upper == names[i]) return static_cast<E>(i);
  return E::NOTHING;
}

// Positions must match the enum values, since FromName casts the index: SCOPE at index 3 becomes
// AssetType::SCOPE.
const char* const kTypeNames[] = {"NOTHING", "RIFLE", "SPECIAL", "SCOPE"};
const char* const kCategoryNames[] = {"NOTHING", "SNIPER", "PISTOL", "SHOTGUN", "RIFLE", "CHARACTER"};

const char* WebResultName(engine::WebRequest::Result result) {
  switch (result) {
    case engine::WebRequest::Result::InProgress: return "InProgress";
    case engine::WebRequest::Result::Success: return "Success";
    case engine::WebRequest::Result::ConnectionError: return "ConnectionError";
    case engine::WebRequest::Result::ProtocolError: return "ProtocolError";
    case engine::WebRequest::Result::DataProcessingError: return "DataProcessingError";
  }
  return "Unknown";
}

}  // namespace

std::string tagAsset::ToString() const { return sID.empty() ? "tagAsset" : sID + " (tagAsset)"; }

AssetType CAssets::ToAssetType(std::string_view name) { return FromName<AssetType>(name, kTypeNames); }

AssetCategory CAssets::ToAssetCategory(std::string_view name) {
  return FromName<AssetCategory>(name, kCategoryNames);
}

engine::Routine CAssets::LoadRoutine() {
  const std::string path = CPlatform::StreamingAssetsPath(kFileName);
  if (engine::Web::IsFetchableURL(path)) {
    engine::WebRequestPtr request = engine::Web::Get(path);
    co_await request;
    if (request->Succeeded())
      Parse(request->Text());
    else
      engine::Log::Error(std::string("assets: ") + WebResultName(request->GetResult()));
    co_return;
  }
  // A folder on this device: read it straight from the disk.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    engine::Log::Error("assets: ConnectionError: cannot read " + path);
    co_return;
  }
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Parse(text);
}

void CAssets::Parse(std::string_view text) {
  if (text.empty()) return;
  std::unique_ptr<pugi::xml_document> doc = CXml::ParseXml(text);
  if (!doc) return;
  for (const pugi::xpath_node& selected : CXml::Select(*doc, "Assets/asset")) {
    const pugi::xml_node node = selected.node();
    auto asset = std::make_shared<tagAsset>();
    asset->sID = CXml::GetText(node, "id");
    asset->nType = ToAssetType(CXml::GetAttribute(node, "type"));
    asset->nCategory = ToAssetCategory(CXml::GetText(node, "category"));
    asset->nUnlock = CXml::GetInt(node, "unlock");
    asset->nPrice = CXml::GetInt(node, "price");
    // The typed lists share the record with m_assets, so a change made through one is seen in the
    // other. An unknown type goes into m_assets alone, so the full count can exceed the three
    // typed counts together.
    switch (asset->nType) {
      case AssetType::RIFLE: m_rifles.push_back(asset); break;
      case AssetType::SPECIAL: m_specials.push_back(asset); break;
      case AssetType::SCOPE: m_scopes.push_back(asset); break;
      default: break;
    }
    m_assets.push_back(asset);
  }
}

std::string CAssets::GetPath(const AssetPtr& asset) {
  if (!asset) return {};
  switch (asset->nType) {
    case AssetType::RIFLE: return "Weapons/Rifles/" + asset->sID;
    case AssetType::SPECIAL: return "Weapons/Specials/" + asset->sID;
    case AssetType::SCOPE: return "Weapons/Scopes/" + asset->sID;
    default: return {};
  }
}

const AssetList& CAssets::GetList(AssetType type) const {
  switch (type) {
    case AssetType::RIFLE: return m_rifles;
    case AssetType::SPECIAL: return m_specials;
    case AssetType::SCOPE: return m_scopes;
    default: return m_assets;
  }
}

int CAssets::Count(AssetType type) const { return static_cast<int>(GetList(type).size()); }

int CAssets::Count(AssetCategory category) const {
  if (category == AssetCategory::NOTHING) return static_cast<int>(m_assets.size());
  return static_cast<int>(
      std::count_if(m_assets.begin(), m_assets.end(), [&](const AssetPtr& a) { return a->nCategory == category; }));
}

AssetPtr CAssets::Get(int index, AssetType type) const {
  // Count measures the same list that GetList returns, so the bound also fits NOTHING, which
  // indexes all assets.
  if (index < 0 || index >= Count(type)) return nullptr;
  return GetList(type)[static_cast<size_t>(index)];
}

AssetPtr CAssets::Get(int index, AssetCategory category) const {
  if (index < 0) return nullptr;
  // The index drops only on a category match, because && skips the decrement otherwise. With index
  // 2, the first two matches lower it to 0 and the third is returned.
  for (const AssetPtr& asset : m_assets)
    if (asset->nCategory == category && index-- == 0) return asset;
  return nullptr;
}

// Reverses Get by category for a listed asset: in the order SNIPER, PISTOL, SNIPER, the last one
// gives 1. Records are compared by pointer, so another record with the same id does not count as
// this one. A result of 0 can also mean the first position.
int CAssets::GetIndex(const AssetPtr& asset) const {
  if (!asset) return 0;
  int index = 0;
  for (const AssetPtr& other : m_assets) {
    if (other == asset) return index;
    if (other->nCategory == asset->nCategory) ++index;
  }
  return 0;
}

AssetPtr CAssets::Find(std::string_view id) const {
  if (id.empty()) return nullptr;
  for (const AssetPtr& asset : m_assets)
    if (asset->sID == id) return asset;
  return nullptr;
}

void CAssets::SetRifle(const AssetPtr& asset) {
  if (!asset) return;
  engine::PlayerPrefs::SetString("rifle", asset->sID);
  m_currentRifle = asset;
}

void CAssets::SetScope(const AssetPtr& asset) {
  if (!asset) return;
  engine::PlayerPrefs::SetString("scope", asset->sID);
  m_currentScope = asset;
}

// SetRifle ignores null, so a stored id that is not found leaves the selection empty, and the
// first rifle is then taken and stored. With an empty catalogue the result is null and the next
// call tries again.
AssetPtr CAssets::GetCurrentRifle() {
  if (m_currentRifle) return m_currentRifle;
  SetRifle(Find(engine::PlayerPrefs::GetString("rifle", "")));
  if (!m_currentRifle) SetRifle(Get(0, AssetType::RIFLE));
  return m_currentRifle;
}

AssetPtr CAssets::GetCurrentScope() {
  if (m_currentScope) return m_currentScope;
  SetScope(Find(engine::PlayerPrefs::GetString("scope", "")));
  if (!m_currentScope) SetScope(Get(0, AssetType::SCOPE));
  return m_currentScope;
}

// Writes only a flag, under a key such as Assets.Purchase.r1 for the id r1; price and unlock value
// are not looked at here.
void CAssets::Purchase(const AssetPtr& asset) {
  if (!asset) return;
  engine::PlayerPrefs::SetInt(kPurchasePrefix + asset->sID, 1);
}

}  // namespace tapsmith
