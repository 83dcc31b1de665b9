#pragma once
// Identities for simulated rivals: a display name and a country with its flag.
//
// Half of the names are generated ("Player" and five letters or digits); the
// rest come from two authored name lists (A and B), drawn without repeats,
// also across application starts, until a list is used up, and often given a
// digit suffix. Names are at most 11 characters (code points). Countries are
// mostly the device's own and the preferred list's.
//
// The lists are authored text (one entry per line) set on the component
// before it wakes; waking loads them into the shared lists below.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/sprite.h"

namespace standard {

class IoGameManager : public engine::Behaviour {
  ENGINE_COMPONENT(IoGameManager)
 public:
  // ---- authored ----
  // The flag of a country name; none when there is no flag for it.
  std::function<engine::Ref<engine::Sprite>(std::string_view countryName)> flagAtlas;
  // Country lists: one name per line ("\n" or "\r\n").
  std::string CountryNamesFile;
  std::string CountryNamesHighFile;
  // Name lists: one record per line, tab-separated columns, the name first.
  std::string EnglishNamesMakeFile;
  std::string EnglishNamesGeneratedFile;

  static constexpr size_t kMaxNameLength = 11;  // characters (code points)

  // ---- shared state, filled when the instance wakes ----
  static IoGameManager* Instance() { return instance_.get(); }
  static const std::vector<std::string>& CountryNames() { return countryNames_; }
  static const std::vector<std::string>& CountryNamesHigh() { return countryNamesHigh_; }
  static const std::vector<std::string>& EnglishNamesMake() { return listA_.names; }
  static const std::vector<std::string>& EnglishNamesGenerated() { return listB_.names; }

  // 50 %: a generated name; 10 %: list A; 40 %: list B. List names get "_"
  // and two digits (10 %) or four digits (30 %), then are cut to 11
  // characters. An empty list gives a generated name instead.
  static std::string GetRandomName();
  // "Player" and five characters, each a lowercase letter or a digit.
  static std::string GenerateRandomName();
  // 30 %: the device's stored country; 60 %: a preferred country; 10 %: a
  // country outside the preferred list (a preferred one when every country
  // is preferred). "" when the list to draw from is empty.
  static std::string GetRandomCountryName();
  // The flag for a country name ("Reunion" and "Cote d’Ivoire" match with or
  // without accents); none for an unknown or empty name.
  static engine::Ref<engine::Sprite> GetCountryFlag(std::string_view countryName);

  // Indices of list A / B not drawn in the current cycle: built on first use
  // from the stored used indices, refilled (and the store cleared) once empty.
  static const std::vector<int>& UnusedNameMake();
  static const std::vector<int>& UnusedNameGenerated();
  // Marks an index of list A / B drawn: off the undrawn list, onto the store.
  static void AddUsedNameMake(int num);
  static void AddUsedNameGenerated(int num);
  // The stored used indices ("UsedNameMake" / "UsedNameGenerated"), as
  // decimal numbers separated by ",".
  static std::string UsedNameMake();
  static void SetUsedNameMake(std::string_view text);
  static std::string UsedNameGenerated();
  static void SetUsedNameGenerated(std::string_view text);

  // Loads the four shared lists from the authored text and starts the
  // undrawn lists afresh (rebuilt from the store on next use).
  void LoadDataFromLocal();
  // Country text: one entry per line ("\n" or "\r\n"); every line is an
  // entry, an empty one too (it has no flag).
  static std::vector<std::string> LoadCountryNames(std::string_view text);
  // Name text: the first tab-separated column of each line; the list ends
  // at the first line whose first column is empty.
  static std::vector<std::string> LoadEnglishNamesInRow(std::string_view text);
  // The first `count` characters (UTF-8 code points) of a text.
  static std::string CutToCharacters(std::string_view text, size_t count);

 protected:
  void Awake() override;

 private:
  struct NameList {
    const char* key;  // stored preference of the used indices
    std::vector<std::string> names;
    std::optional<std::vector<int>> undrawn;
  };
  static std::vector<int>& Undrawn(NameList& list, bool refillWhenEmpty);
  static void AddUsed(NameList& list, int num);
  static std::optional<std::string> Draw(NameList& list);

  static inline engine::Ref<IoGameManager> instance_;
  static inline std::vector<std::string> countryNames_;
  static inline std::vector<std::string> countryNamesHigh_;
  static inline NameList listA_{"UsedNameMake", {}, std::nullopt};
  static inline NameList listB_{"UsedNameGenerated", {}, std::nullopt};
};

}  // namespace standard
