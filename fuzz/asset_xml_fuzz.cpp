// The equipment catalogue ("Assets.xml") and the stored "rifle" and
// "scope" texts. Sections (split at "%%" lines): the catalogue text, the
// stored rifle, the stored scope, and an XML path asked of the catalogue.
// Any text loads without a fault into lists that agree with each other, and
// the current rifle and scope are listed assets.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "framework/assets.h"
#include "framework/xml.h"
#include "fuzz/check.h"
#include "fuzz/sections.h"

using tapsmith::AssetCategory;
using tapsmith::AssetPtr;
using tapsmith::AssetType;
using tapsmith::CAssets;

namespace {

bool Listed(const tapsmith::AssetList& list, const AssetPtr& asset) {
  for (const AssetPtr& a : list)
    if (a == asset) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return -1;
  std::vector<std::string_view> part = FuzzSections(data, size, 4);
  part.resize(4);  // missing texts are empty
  engine::EngineConfig config;
  config.memoryPrefs = true;
  engine::Engine e(config);
  engine::PlayerPrefs::SetString("rifle", part[1]);
  engine::PlayerPrefs::SetString("scope", part[2]);
  auto* assets = engine::GameObject::Create("Assets")->AddComponent<CAssets>();
  assets->Parse(part[0]);

  for (AssetType type : {AssetType::RIFLE, AssetType::SPECIAL, AssetType::SCOPE}) {
    const int count = assets->Count(type);
    FUZZ_CHECK(!assets->Get(-1, type) && !assets->Get(count, type));
    for (int i = 0; i < count; ++i) {
      const AssetPtr a = assets->Get(i, type);
      FUZZ_CHECK(a && a->nType == type && Listed(assets->m_assets, a));
    }
  }
  FUZZ_CHECK(assets->Count(AssetType::NOTHING) == static_cast<int>(assets->m_assets.size()));
  for (const AssetPtr& a : assets->m_assets) {
    FUZZ_CHECK(a);
    const int index = assets->GetIndex(a);
    FUZZ_CHECK(index >= 0 && index < assets->Count(a->nCategory));
    if (a->nCategory != AssetCategory::NOTHING) FUZZ_CHECK(assets->Get(index, a->nCategory) == a);
    if (!a->sID.empty()) FUZZ_CHECK(assets->Find(a->sID) && assets->Find(a->sID)->sID == a->sID);
    (void)CAssets::GetPath(a);
    (void)a->ToString();
  }

  const AssetPtr rifle = assets->GetCurrentRifle();
  const AssetPtr scope = assets->GetCurrentScope();
  FUZZ_CHECK(!rifle || Listed(assets->m_assets, rifle));
  FUZZ_CHECK(!scope || Listed(assets->m_assets, scope));
  FUZZ_CHECK(rifle || assets->Count(AssetType::RIFLE) == 0);
  FUZZ_CHECK(scope || assets->Count(AssetType::SCOPE) == 0);

  if (std::unique_ptr<pugi::xml_document> doc = tapsmith::CXml::ParseXml(part[0])) {
    (void)tapsmith::CXml::Select(*doc, part[3]);
    (void)tapsmith::CXml::GetText(*doc, part[3]);
    (void)tapsmith::CXml::GetInt(*doc, part[3]);
  }
  return 0;
}
