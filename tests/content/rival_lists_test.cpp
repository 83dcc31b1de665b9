/*
 * Checks the country, name and flag lookups directly, with no game running. One helper fails on
 * blank or repeated entries and another tests membership; the latter proves the preferred
 * countries a subset of the full list and later picks which flags need differing bands. Each test
 * fetches its own lists, so order between tests doesn't matter.
 */
#include "content/rival_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace {

template <class List>
void ExpectUnique(const List& list, const char* what) {
  // Holds views, not copies, so the entries' text must outlive the loop; a repeat shows as a false
  // second from insert.
  std::set<std::string_view> seen;
  for (std::string_view entry : list) {
    EXPECT_FALSE(entry.empty()) << what;
    EXPECT_TRUE(seen.insert(entry).second) << what << " repeats " << entry;
  }
}

bool Contains(std::span<const std::string_view> list, std::string_view entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

TEST(RivalLists, CountryListsAreUniqueAndPreferredAreAmongAll) {
  const auto all = content::CountryNames();
  const auto high = content::CountryNamesHigh();
  ExpectUnique(all, "CountryNames");
  ExpectUnique(high, "CountryNamesHigh");
  for (std::string_view name : high) EXPECT_TRUE(Contains(all, name)) << name;
  // The rare-country draw keeps drawing until it leaves the preferred list.
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](std::string_view n) { return !Contains(high, n); }));
}

TEST(RivalLists, EveryCountryHasAUniqueCodeThatMapsBack) {
  std::set<std::string_view> codes;
  for (std::string_view name : content::CountryNames()) {
    const std::string_view code = content::CountryCode(name);
    // Must stop the test here, since the lines below index both characters and a shorter code
    // would be read out of bounds.
    ASSERT_EQ(code.size(), 2u) << name;
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(code[0])) && std::isupper(static_cast<unsigned char>(code[1])))
        << name << " " << code;
    EXPECT_TRUE(codes.insert(code).second) << name << " shares " << code;
    EXPECT_EQ(content::CountryFromRegion(code), name);
    // Region codes match in either case: "KR" is retried as "kr" and must give the same country.
    const std::string lower{static_cast<char>(std::tolower(code[0])), static_cast<char>(std::tolower(code[1]))};
    EXPECT_EQ(content::CountryFromRegion(lower), name);
  }
}

TEST(RivalLists, UnknownCountriesAndRegionsGiveEmptyText) {
  EXPECT_EQ(content::CountryCode(""), "");
  EXPECT_EQ(content::CountryCode("Atlantis"), "");
  EXPECT_EQ(content::CountryCode("united states"), "");
  // In turn: empty, too short, too long, two letters with no country, and a digit among the
  // letters.
  for (std::string_view region : {"", "U", "USA", "ZZ", "1S"}) {
    EXPECT_EQ(content::CountryFromRegion(region), "") << region;
  }
  EXPECT_EQ(content::CountryFromRegion("kr"), "South Korea");
  EXPECT_EQ(content::CountryFromRegion("Gb"), "United Kingdom");
}

TEST(RivalLists, NameListsHoldShortAsciiNamesWithoutRepeats) {
  for (auto list : {content::EnglishNamesMake(), content::EnglishNamesGenerated()}) {
    EXPECT_FALSE(list.empty());
    ExpectUnique(list, "name list");
    for (std::string_view name : list) {
      EXPECT_LE(name.size(), 11u) << name;
      // Explicit ranges keep the locale out and reject spaces, digits, hyphens and accented bytes.
      EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      })) << name;
    }
  }
}

TEST(RivalLists, FlagColoursAreStableRgbAndHashedBandsDiffer) {
  const auto high = content::CountryNamesHigh();
  for (std::string_view name : content::CountryNames()) {
    const std::string copy(name);  // same text in other storage
    const auto colours = content::FlagColours(name);
    EXPECT_EQ(content::FlagColours(copy), colours) << name;
    for (uint32_t c : colours) EXPECT_LE(c, 0xFFFFFFu) << name;
    // Only neighbouring bands are compared, so the first and third may match.
    if (!Contains(high, name)) {
      EXPECT_NE(colours[0], colours[1]) << name;
      EXPECT_NE(colours[1], colours[2]) << name;
    }
  }
}

}  // namespace
