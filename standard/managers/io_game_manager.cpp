#include "standard/managers/io_game_manager.h"

#include <algorithm>

#include "engine/player_prefs.h"
#include "engine/random.h"
#include "standard/managers/data_manager.h"
#include "standard/managers/device_manager.h"
#include "standard/managers/single_instance.h"

namespace standard {

namespace {

// Lines of a text whose lines end in "\n" or "\r\n".
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (true) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Next code point of a UTF-8 text at `pos` (advanced past it); a stray byte
// reads as itself.
char32_t NextCodePoint(std::string_view s, size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos++]);
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 3 ? lead & 0x07 : extra == 2 ? lead & 0x0F : extra == 1 ? lead & 0x1F : lead;
  while (extra-- > 0 && pos < s.size() && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80)
    cp = (cp << 6) | (static_cast<unsigned char>(s[pos++]) & 0x3F);
  return cp;
}

// The base letter of a Latin-1 letter with a diacritic; 0 for others.
char32_t BaseLetter(char32_t cp) {
  // U+00C0 .. U+00FF; '\0' where the character has no decomposition.
  static constexpr char kBase[] =
      "AAAAAA\0CEEEEIIII\0NOOOOO\0\0UUUUY\0\0"
      "aaaaaa\0ceeeeiiii\0nooooo\0\0uuuuy\0y";
  if (cp < 0xC0 || cp > 0xFF) return 0;
  return static_cast<unsigned char>(kBase[cp - 0xC0]);
}

// A text with its diacritic marks removed: combining marks dropped and
// accented Latin-1 letters replaced by their base letter; case is kept.
std::u32string WithoutDiacritics(std::string_view text) {
  std::u32string out;
  size_t pos = 0;
  while (pos < text.size()) {
    const char32_t cp = NextCodePoint(text, pos);
    if (cp >= 0x0300 && cp <= 0x036F) continue;  // combining diacritical marks
    const char32_t base = BaseLetter(cp);
    out.push_back(base ? base : cp);
  }
  return out;
}

bool SameIgnoringDiacritics(std::string_view a, std::string_view b) {
  return WithoutDiacritics(a) == WithoutDiacritics(b);
}

// `count` uniform decimal digits.
std::string Digits(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out.push_back(static_cast<char>('0' + engine::Random::Range(0, 10)));
  return out;
}

const std::string& UniformEntry(const std::vector<std::string>& list) {
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void IoGameManager::Awake() {
  if (!ClaimSingleInstance(instance_, this)) return;
  LoadDataFromLocal();
}

void IoGameManager::LoadDataFromLocal() {
  countryNames_ = LoadCountryNames(CountryNamesFile);
  countryNamesHigh_ = LoadCountryNames(CountryNamesHighFile);
  listA_.names = LoadEnglishNamesInRow(EnglishNamesMakeFile);
  listB_.names = LoadEnglishNamesInRow(EnglishNamesGeneratedFile);
  // Undrawn indices of earlier lists may not fit the new ones.
  listA_.undrawn.reset();
  listB_.undrawn.reset();
}

std::vector<std::string> IoGameManager::LoadCountryNames(std::string_view text) {
  // Every line is an entry, an empty one too (it has no flag).
  std::vector<std::string> out;
  for (std::string_view line : SplitLines(text)) out.emplace_back(line);
  return out;
}

std::vector<std::string> IoGameManager::LoadEnglishNamesInRow(std::string_view text) {
  // The list ends at the first line whose first column is empty.
  std::vector<std::string> out;
  for (std::string_view line : SplitLines(text)) {
    const std::string_view first = line.substr(0, line.find('\t'));
    if (first.empty()) break;
    out.emplace_back(first);
  }
  return out;
}

std::string IoGameManager::CutToCharacters(std::string_view text, size_t count) {
  size_t pos = 0;
  for (size_t n = 0; n < count && pos < text.size(); ++n) NextCodePoint(text, pos);
  return std::string(text.substr(0, pos));
}

std::string IoGameManager::GenerateRandomName() {
  std::string name = "Player";
  for (int i = 0; i < 5; ++i) {
    if (engine::Random::Range(0, 2) == 0)
      name.push_back(static_cast<char>('a' + engine::Random::Range(0, 26)));
    else
      name.push_back(static_cast<char>('0' + engine::Random::Range(0, 10)));
  }
  return name;
}

std::string IoGameManager::GetRandomName() {
  const int pick = engine::Random::Range(0, 100);
  if (pick < 50) return GenerateRandomName();
  std::optional<std::string> drawn = Draw(pick < 60 ? listA_ : listB_);
  if (!drawn) return GenerateRandomName();
  std::string name = std::move(*drawn);
  const int suffix = engine::Random::Range(0, 100);
  if (suffix < 10)
    name += "_" + Digits(2);
  else if (suffix < 40)
    name += Digits(4);
  return CutToCharacters(name, kMaxNameLength);
}

std::optional<std::string> IoGameManager::Draw(NameList& list) {
  const std::vector<int>& undrawn = Undrawn(list, true);
  if (undrawn.empty()) return std::nullopt;  // the list holds no names
  const int num = undrawn[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(undrawn.size())))];
  AddUsed(list, num);
  return list.names[static_cast<size_t>(num)];
}

std::vector<int>& IoGameManager::Undrawn(NameList& list, bool refillWhenEmpty) {
  const int count = static_cast<int>(list.names.size());
  if (!list.undrawn) {
    std::vector<int> used = DataManager::StringToIntList(engine::PlayerPrefs::GetString(list.key, ""));
    std::vector<int> undrawn;
    for (int i = 0; i < count; ++i) {
      auto it = std::find(used.begin(), used.end(), i);
      if (it != used.end())
        used.erase(it);  // one stored occurrence leaves out one index
      else
        undrawn.push_back(i);
    }
    list.undrawn = std::move(undrawn);
  }
  // A cycle that ended in an earlier run (every index stored) starts afresh
  // here as well, so a draw never meets an empty list while names exist.
  if (refillWhenEmpty && list.undrawn->empty() && count > 0) {
    engine::PlayerPrefs::SetString(list.key, "");
    for (int i = 0; i < count; ++i) list.undrawn->push_back(i);
  }
  return *list.undrawn;
}

void IoGameManager::AddUsed(NameList& list, int num) {
  std::vector<int>& undrawn = Undrawn(list, false);
  if (auto it = std::find(undrawn.begin(), undrawn.end(), num); it != undrawn.end()) undrawn.erase(it);
  const std::string used = engine::PlayerPrefs::GetString(list.key, "");
  engine::PlayerPrefs::SetString(list.key, used.empty() ? std::to_string(num) : used + "," + std::to_string(num));
}

const std::vector<int>& IoGameManager::UnusedNameMake() { return Undrawn(listA_, true); }
const std::vector<int>& IoGameManager::UnusedNameGenerated() { return Undrawn(listB_, true); }
void IoGameManager::AddUsedNameMake(int num) { AddUsed(listA_, num); }
void IoGameManager::AddUsedNameGenerated(int num) { AddUsed(listB_, num); }
std::string IoGameManager::UsedNameMake() { return engine::PlayerPrefs::GetString(listA_.key, ""); }
void IoGameManager::SetUsedNameMake(std::string_view text) { engine::PlayerPrefs::SetString(listA_.key, text); }
std::string IoGameManager::UsedNameGenerated() { return engine::PlayerPrefs::GetString(listB_.key, ""); }
void IoGameManager::SetUsedNameGenerated(std::string_view text) {
  engine::PlayerPrefs::SetString(listB_.key, text);
}

std::string IoGameManager::GetRandomCountryName() {
  const int pick = engine::Random::Range(0, 100);
  if (pick < 30) return DeviceManager::CountryName();
  if (pick < 90) return countryNamesHigh_.empty() ? std::string() : UniformEntry(countryNamesHigh_);
  std::vector<std::string> others;
  for (const std::string& name : countryNames_)
    if (std::find(countryNamesHigh_.begin(), countryNamesHigh_.end(), name) == countryNamesHigh_.end())
      others.push_back(name);
  if (!others.empty()) return UniformEntry(others);
  return countryNamesHigh_.empty() ? std::string() : UniformEntry(countryNamesHigh_);
}

engine::Ref<engine::Sprite> IoGameManager::GetCountryFlag(std::string_view countryName) {
  IoGameManager* self = Instance();
  if (countryName.empty() || !self || !self->flagAtlas) return {};
  static constexpr std::string_view kReunion = "Reunion";
  static constexpr std::string_view kIvoryCoast = "Cote d\u2019Ivoire";
  std::string_view key = countryName;
  if (SameIgnoringDiacritics(key, kReunion)) key = kReunion;
  if (SameIgnoringDiacritics(key, kIvoryCoast)) key = kIvoryCoast;
  return self->flagAtlas(key);
}

}  // namespace standard
