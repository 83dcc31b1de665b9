#pragma once
// Authored data for the simulated rivals of the tournament leaderboard:
// country names with their ISO 3166-1 alpha-2 codes and stand-in flag
// colours, the preferred countries, and the two lists of rival names.
//
// All lists are constant and live for the whole process. Country names are
// the keys shared by every lookup here; they are plain ASCII except
// "Cote d’Ivoire", whose apostrophe is U+2019 (UTF-8) so that it matches
// the flag key the identity generator folds that name to.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace content {

// Every country a rival can come from, alphabetical, no duplicates.
std::span<const std::string_view> CountryNames();

// Countries where casual mobile players are most common; each is also in
// CountryNames(), and CountryNames() holds names outside this list.
std::span<const std::string_view> CountryNamesHigh();

// Rival name list A: common given names.
std::span<const std::string_view> EnglishNamesMake();

// Rival name list B: nickname-style handles.
// Both name lists hold ASCII letters only, at most 11 characters per name.
std::span<const std::string_view> EnglishNamesGenerated();

// Upper-case ISO 3166-1 alpha-2 code of a name in CountryNames(); "" for any
// other text.
std::string_view CountryCode(std::string_view countryName);

// Name in CountryNames() for a two-letter region code such as the "US" of a
// locale "en_US.UTF-8", compared without regard to case; "" when unknown.
std::string_view CountryFromRegion(std::string_view alpha2);

// Three 0xRRGGBB band colours for a stand-in flag. The preferred countries get
// a rough likeness of their real flag; every other name gets a palette picked
// by a fixed hash of the name, with neighbouring bands in different colours.
std::array<uint32_t, 3> FlagColours(std::string_view countryName);

}  // namespace content
