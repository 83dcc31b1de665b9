#include "content/rival_setup.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/art.h"
#include "content/rival_lists.h"
#include "engine/color.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "standard/managers/device_manager.h"
#include "standard/managers/io_game_manager.h"

namespace content {

namespace {

// One entry a line, as the manager's list texts are authored.
std::string JoinLines(std::span<const std::string_view> entries) {
  std::string text;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) text += '\n';
    text += entries[i];
  }
  return text;
}

// The flag of an authored country, drawn on first request and kept as an
// asset of the running engine; none for any other name.
engine::Ref<engine::Sprite> FlagOf(std::string_view countryName) {
  const std::string_view code = CountryCode(countryName);
  if (code.empty()) return {};
  const std::string path = "Flags/" + std::string(countryName);
  if (!engine::Resources::Exists(path)) {
    auto draw = [code, name = std::string(countryName)]() -> std::shared_ptr<engine::Object> {
      std::vector<engine::Color> colours;
      for (uint32_t rgb : FlagColours(name)) colours.push_back(engine::Color::RGB(rgb));
      return MakeFlagSprite(code, colours);
    };
    engine::Resources::RegisterAsset(path, draw);
  }
  return engine::Resources::Load<engine::Sprite>(path);
}

}  // namespace

void ConfigureDeviceManager(standard::DeviceManager& manager) {
  manager.countryFromRegion = [](std::string_view region) { return std::string(CountryFromRegion(region)); };
  manager.regionCountryNames.assign(CountryNames().begin(), CountryNames().end());
}

void ConfigureIoGameManager(standard::IoGameManager& manager) {
  manager.CountryNamesFile = JoinLines(CountryNames());
  manager.CountryNamesHighFile = JoinLines(CountryNamesHigh());
  manager.EnglishNamesMakeFile = JoinLines(EnglishNamesMake());
  manager.EnglishNamesGeneratedFile = JoinLines(EnglishNamesGenerated());
  manager.flagAtlas = FlagOf;
}

}  // namespace content
