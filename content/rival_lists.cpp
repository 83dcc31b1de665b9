/*
 * Supplies the countries and names a simulated rival can have, and turns a country name into a
 * code or three flag colours, all from tables fixed at compile time. The name columns of the two
 * country tables are copied out during compilation, so callers get plain spans without any
 * start-up work or call order. The country name is the key that joins the tables, and lookups scan
 * them for an exact match. A name without authored colours falls back to a hash that picks from a
 * small palette, which gives it the same flag on each run.
 */
#include "content/rival_lists.h"

#include <algorithm>
#include <cstddef>

namespace content {
namespace {

// One row of the country table. Both views point at string literals, so they stay valid for the
// whole process and can be returned to callers without a copy.
struct Country {
  // Compared byte for byte, so "france" does not find "France".
  std::string_view name;
  // Must be upper case, because CountryFromRegion raises its input to upper case before comparing.
  std::string_view code;
};

// A new row is enough to add a country: the name column and its span grow with the table, and a
// name that is not in kPreferred gets hashed flag colours. Both lookups scan from the top, so they
// do not depend on the sort order and would stop at the first of two equal rows.
// ConfigureIoGameManager joins the names with newlines, one entry a line, so a name must not
// contain a newline.
constexpr Country kCountries[] = {
    {"Afghanistan", "AF"},
    {"Albania", "AL"},
    {"Algeria", "DZ"},
    {"Andorra", "AD"},
    {"Angola", "AO"},
    {"Antigua and Barbuda", "AG"},
    {"Argentina", "AR"},
    {"Armenia", "AM"},
    {"Australia", "AU"},
    {"Austria", "AT"},
    {"Azerbaijan", "AZ"},
    {"Bahamas", "BS"},
    {"Bahrain", "BH"},
    {"Bangladesh", "BD"},
    {"Barbados", "BB"},
    {"Belarus", "BY"},
    {"Belgium", "BE"},
    {"Belize", "BZ"},
    {"Benin", "BJ"},
    {"Bhutan", "BT"},
    {"Bolivia", "BO"},
    {"Bosnia and Herzegovina", "BA"},
    {"Botswana", "BW"},
    {"Brazil", "BR"},
    {"Brunei", "BN"},
    {"Bulgaria", "BG"},
    {"Burkina Faso", "BF"},
    {"Burundi", "BI"},
    {"Cambodia", "KH"},
    {"Cameroon", "CM"},
    {"Canada", "CA"},
    {"Cape Verde", "CV"},
    {"Central African Republic", "CF"},
    {"Chad", "TD"},
    {"Chile", "CL"},
    {"China", "CN"},
    {"Colombia", "CO"},
    {"Comoros", "KM"},
    {"Congo", "CG"},
    {"Costa Rica", "CR"},
    {"Cote d’Ivoire", "CI"},
    {"Croatia", "HR"},
    {"Cuba", "CU"},
    {"Cyprus", "CY"},
    {"Czechia", "CZ"},
    {"Denmark", "DK"},
    {"Djibouti", "DJ"},
    {"Dominica", "DM"},
    {"Dominican Republic", "DO"},
    {"DR Congo", "CD"},
    {"Ecuador", "EC"},
    {"Egypt", "EG"},
    {"El Salvador", "SV"},
    {"Equatorial Guinea", "GQ"},
    {"Eritrea", "ER"},
    {"Estonia", "EE"},
    {"Eswatini", "SZ"},
    {"Ethiopia", "ET"},
    {"Fiji", "FJ"},
    {"Finland", "FI"},
    {"France", "FR"},
    {"Gabon", "GA"},
    {"Gambia", "GM"},
    {"Georgia", "GE"},
    {"Germany", "DE"},
    {"Ghana", "GH"},
    {"Greece", "GR"},
    {"Grenada", "GD"},
    {"Guatemala", "GT"},
    {"Guinea", "GN"},
    {"Guinea-Bissau", "GW"},
    {"Guyana", "GY"},
    {"Haiti", "HT"},
    {"Honduras", "HN"},
    {"Hong Kong", "HK"},
    {"Hungary", "HU"},
    {"Iceland", "IS"},
    {"India", "IN"},
    {"Indonesia", "ID"},
    {"Iran", "IR"},
    {"Iraq", "IQ"},
    {"Ireland", "IE"},
    {"Israel", "IL"},
    {"Italy", "IT"},
    {"Jamaica", "JM"},
    {"Japan", "JP"},
    {"Jordan", "JO"},
    {"Kazakhstan", "KZ"},
    {"Kenya", "KE"},
    {"Kiribati", "KI"},
    {"Kuwait", "KW"},
    {"Kyrgyzstan", "KG"},
    {"Laos", "LA"},
    {"Latvia", "LV"},
    {"Lebanon", "LB"},
    {"Lesotho", "LS"},
    {"Liberia", "LR"},
    {"Libya", "LY"},
    {"Liechtenstein", "LI"},
    {"Lithuania", "LT"},
    {"Luxembourg", "LU"},
    {"Macau", "MO"},
    {"Madagascar", "MG"},
    {"Malawi", "MW"},
    {"Malaysia", "MY"},
    {"Maldives", "MV"},
    {"Mali", "ML"},
    {"Malta", "MT"},
    {"Marshall Islands", "MH"},
    {"Mauritania", "MR"},
    {"Mauritius", "MU"},
    {"Mexico", "MX"},
    {"Micronesia", "FM"},
    {"Moldova", "MD"},
    {"Monaco", "MC"},
    {"Mongolia", "MN"},
    {"Montenegro", "ME"},
    {"Morocco", "MA"},
    {"Mozambique", "MZ"},
    {"Myanmar", "MM"},
    {"Namibia", "NA"},
    {"Nauru", "NR"},
    {"Nepal", "NP"},
    {"Netherlands", "NL"},
    {"New Zealand", "NZ"},
    {"Nicaragua", "NI"},
    {"Niger", "NE"},
    {"Nigeria", "NG"},
    {"North Korea", "KP"},
    {"North Macedonia", "MK"},
    {"Norway", "NO"},
    {"Oman", "OM"},
    {"Pakistan", "PK"},
    {"Palau", "PW"},
    {"Palestine", "PS"},
    {"Panama", "PA"},
    {"Papua New Guinea", "PG"},
    {"Paraguay", "PY"},
    {"Peru", "PE"},
    {"Philippines", "PH"},
    {"Poland", "PL"},
    {"Portugal", "PT"},
    {"Puerto Rico", "PR"},
    {"Qatar", "QA"},
    {"Reunion", "RE"},
    {"Romania", "RO"},
    {"Russia", "RU"},
    {"Rwanda", "RW"},
    {"Saint Kitts and Nevis", "KN"},
    {"Saint Lucia", "LC"},
    {"Saint Vincent and the Grenadines", "VC"},
    {"Samoa", "WS"},
    {"San Marino", "SM"},
    {"Sao Tome and Principe", "ST"},
    {"Saudi Arabia", "SA"},
    {"Senegal", "SN"},
    {"Serbia", "RS"},
    {"Seychelles", "SC"},
    {"Sierra Leone", "SL"},
    {"Singapore", "SG"},
    {"Slovakia", "SK"},
    {"Slovenia", "SI"},
    {"Solomon Islands", "SB"},
    {"Somalia", "SO"},
    {"South Africa", "ZA"},
    {"South Korea", "KR"},
    {"South Sudan", "SS"},
    {"Spain", "ES"},
    {"Sri Lanka", "LK"},
    {"Sudan", "SD"},
    {"Suriname", "SR"},
    {"Sweden", "SE"},
    {"Switzerland", "CH"},
    {"Syria", "SY"},
    {"Taiwan", "TW"},
    {"Tajikistan", "TJ"},
    {"Tanzania", "TZ"},
    {"Thailand", "TH"},
    {"Timor-Leste", "TL"},
    {"Togo", "TG"},
    {"Tonga", "TO"},
    {"Trinidad and Tobago", "TT"},
    {"Tunisia", "TN"},
    {"Turkey", "TR"},
    {"Turkmenistan", "TM"},
    {"Tuvalu", "TV"},
    {"Uganda", "UG"},
    {"Ukraine", "UA"},
    {"United Arab Emirates", "AE"},
    {"United Kingdom", "GB"},
    {"United States", "US"},
    {"Uruguay", "UY"},
    {"Uzbekistan", "UZ"},
    {"Vanuatu", "VU"},
    {"Vatican City", "VA"},
    {"Venezuela", "VE"},
    {"Vietnam", "VN"},
    {"Yemen", "YE"},
    {"Zambia", "ZM"},
    {"Zimbabwe", "ZW"},
};

// Flag likenesses as three bands; a flag of two main colours repeats one.
struct PreferredCountry {
  // Must be spelled exactly as in kCountries: FlagOf in rival_setup.cpp asks CountryCode for the
  // name first and gives no flag when the code comes back empty.
  std::string_view name;
  // Packed as 0xRRGGBB, so 0xB22234 is red 178, green 34 and blue 52.
  std::array<uint32_t, 3> colours;
};

// This table does two jobs: its names are the list behind CountryNamesHigh(), and its colours take
// precedence over the hashed palette in FlagColours. A row added just for its colours therefore
// also makes that country a preferred one. Unlike hashed flags, neighbouring bands may be equal
// here, as in Poland's white, red, red.
constexpr PreferredCountry kPreferred[] = {
    {"United States", {0xB22234, 0xFFFFFF, 0x3C3B6E}},
    {"Brazil", {0x009C3B, 0xFFDF00, 0x002776}},
    {"India", {0xFF9933, 0xFFFFFF, 0x138808}},
    {"Indonesia", {0xCE1126, 0xFFFFFF, 0xFFFFFF}},
    {"Russia", {0xFFFFFF, 0x0039A6, 0xD52B1E}},
    {"Mexico", {0x006847, 0xFFFFFF, 0xCE1126}},
    {"Japan", {0xFFFFFF, 0xBC002D, 0xFFFFFF}},
    {"South Korea", {0xFFFFFF, 0xCD2E3A, 0x0047A0}},
    {"Germany", {0x000000, 0xDD0000, 0xFFCE00}},
    {"United Kingdom", {0x012169, 0xFFFFFF, 0xC8102E}},
    {"France", {0x0055A4, 0xFFFFFF, 0xEF4135}},
    {"Italy", {0x009246, 0xFFFFFF, 0xCE2B37}},
    {"Spain", {0xAA151B, 0xF1BF00, 0xAA151B}},
    {"Turkey", {0xE30A17, 0xFFFFFF, 0xE30A17}},
    {"Philippines", {0x0038A8, 0xFFFFFF, 0xCE1126}},
    {"Vietnam", {0xDA251D, 0xFFFF00, 0xDA251D}},
    {"Thailand", {0xA51931, 0xF4F5F8, 0x2D2A4A}},
    {"Canada", {0xD52B1E, 0xFFFFFF, 0xD52B1E}},
    {"Australia", {0x00008B, 0xFFFFFF, 0xFF0000}},
    {"Malaysia", {0xCC0001, 0xFFFFFF, 0x010066}},
    {"Saudi Arabia", {0x006C35, 0xFFFFFF, 0x006C35}},
    {"Egypt", {0xCE1126, 0xFFFFFF, 0x000000}},
    {"Argentina", {0x74ACDF, 0xFFFFFF, 0x74ACDF}},
    {"Colombia", {0xFCD116, 0x003893, 0xCE1126}},
    {"Poland", {0xFFFFFF, 0xDC143C, 0xDC143C}},
    {"Ukraine", {0x0057B7, 0xFFD700, 0xFFD700}},
    {"Taiwan", {0xFE0000, 0x000095, 0xFFFFFF}},
    {"Pakistan", {0xFFFFFF, 0x01411C, 0x01411C}},
};

// The name column of a table, so the lists can be handed out as spans.
template <auto& kTable>
constexpr auto NameColumn() {
  // The table is a template parameter taken by reference, so its length is a compile-time constant
  // and the array gets exactly one slot for each row.
  std::array<std::string_view, std::size(kTable)> names{};
  // Row i becomes entry i, so callers see the names in the order the rows are written.
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kTable[i].name;
  return names;
}

// These columns stand at namespace scope because the accessors below return spans over them. An
// ordinary local array would be gone by the time the caller read the span.
constexpr auto kCountryNames = NameColumn<kCountries>();
constexpr auto kPreferredNames = NameColumn<kPreferred>();

// The entries are already plain views, so this list needs no NameColumn pass. The limits given in
// the header are kept by hand: "Christopher" sits exactly at the maximum of 11 letters.
constexpr std::string_view kNamesMake[] = {
    "James", "John", "Robert", "Michael", "William", "David", "Richard",
    "Joseph", "Thomas", "Charles", "Christopher", "Daniel", "Matthew",
    "Anthony", "Mark", "Donald", "Steven", "Paul", "Andrew", "Joshua",
    "Kenneth", "Kevin", "Brian", "George", "Timothy", "Ronald", "Edward",
    "Jason", "Jeffrey", "Ryan", "Jacob", "Gary", "Nicholas", "Eric",
    "Jonathan", "Stephen", "Larry", "Justin", "Scott", "Brandon", "Benjamin",
    "Samuel", "Gregory", "Alexander", "Frank", "Patrick", "Raymond", "Jack",
    "Dennis", "Jerry", "Tyler", "Aaron", "Jose", "Adam", "Nathan", "Henry",
    "Douglas", "Zachary", "Peter", "Kyle", "Ethan", "Walter", "Noah", "Jeremy",
    "Christian", "Keith", "Roger", "Terry", "Gerald", "Harold", "Sean",
    "Austin", "Carl", "Arthur", "Lawrence", "Dylan", "Jesse", "Jordan",
    "Bryan", "Billy", "Joe", "Bruce", "Gabriel", "Logan", "Albert", "Willie",
    "Alan", "Juan", "Wayne", "Elijah", "Randy", "Roy", "Vincent", "Ralph",
    "Eugene", "Russell", "Bobby", "Mason", "Philip", "Louis", "Liam", "Oliver",
    "Lucas", "Leo", "Owen", "Caleb", "Isaac", "Luke", "Hunter", "Connor",
    "Evan", "Gavin", "Ian", "Miles", "Oscar", "Felix", "Hugo", "Max", "Theo",
    "Julian", "Adrian", "Marcus", "Victor", "Simon", "Martin", "Dominic",
    "Xavier", "Diego", "Carlos", "Mateo", "Rafael", "Marco", "Luca", "Enzo",
    "Kai", "Finn", "Jasper", "Silas", "Rowan", "Ezra", "Asher", "Levi", "Milo",
    "Ronan", "Tobias", "Elliot", "Declan", "Jude", "Rhys", "Callum", "Aiden",
    "Colton", "Brody", "Cooper", "Wyatt", "Carter", "Grayson", "Landon",
    "Easton", "Jace", "Nolan", "Micah", "Jonah", "Ahmed", "Omar", "Yusuf",
    "Hassan", "Ali", "Ravi", "Arjun", "Rohan", "Kenji", "Hiro", "Yuki",
    "Minho", "Jin", "Tariq", "Andre", "Pablo", "Javier", "Sergio", "Emil",
    "Lars", "Sven", "Nils", "Anton", "Ivan", "Dmitri", "Pavel", "Marek",
    "Tomas", "Mary", "Patricia", "Jennifer", "Linda", "Elizabeth", "Barbara",
    "Susan", "Jessica", "Sarah", "Karen", "Lisa", "Nancy", "Betty", "Margaret",
    "Sandra", "Ashley", "Kimberly", "Emily", "Donna", "Michelle", "Carol",
    "Amanda", "Dorothy", "Melissa", "Deborah", "Stephanie", "Rebecca",
    "Sharon", "Laura", "Cynthia", "Kathleen", "Amy", "Angela", "Shirley",
    "Anna", "Brenda", "Pamela", "Emma", "Nicole", "Helen", "Samantha",
    "Katherine", "Christine", "Debra", "Rachel", "Carolyn", "Janet",
    "Catherine", "Maria", "Heather", "Diane", "Ruth", "Julie", "Olivia",
    "Joyce", "Virginia", "Victoria", "Kelly", "Lauren", "Christina", "Joan",
    "Evelyn", "Judith", "Megan", "Andrea", "Cheryl", "Hannah", "Jacqueline",
    "Martha", "Gloria", "Teresa", "Ann", "Sara", "Madison", "Frances",
    "Kathryn", "Janice", "Jean", "Abigail", "Alice", "Judy", "Sophia", "Grace",
    "Denise", "Amber", "Doris", "Marilyn", "Danielle", "Beverly", "Isabella",
    "Theresa", "Diana", "Natalie", "Brittany", "Charlotte", "Marie", "Kayla",
    "Alexis", "Lori", "Ava", "Mia", "Chloe", "Zoe", "Lily", "Ella", "Aria",
    "Nora", "Luna", "Stella", "Hazel", "Violet", "Aurora", "Ruby", "Ivy",
    "Iris", "Clara", "Eva", "Lucy", "Alicia", "Nina", "Sofia", "Elena",
    "Camila", "Lena", "Freya", "Maya", "Leah", "Sienna", "Jade", "Willow",
    "Piper", "Quinn", "Sadie", "Paige", "Tessa", "Molly", "Daisy", "Poppy",
    "Holly", "Naomi", "Ellie", "Harper", "Riley", "Avery", "Layla", "Skylar",
    "Bella", "Gemma", "Imogen", "Esme", "Mila", "Ines", "Yara", "Leila",
    "Amira", "Fatima", "Priya", "Ananya", "Sakura", "Hana", "Yuna", "Mei",
    "Lin", "Ingrid", "Astrid", "Greta", "Katya", "Olga", "Lucia", "Carmen",
    "Rosa", "Paula",
};

// Kept apart from kNamesMake because ConfigureIoGameManager joins each list into a text of its
// own. The same limits hold, so handles made of two words are written without a space, as in
// "NullPointer" with its 11 letters.
constexpr std::string_view kNamesGenerated[] = {
    "Blaze", "Viper", "Ghost", "Raven", "Falcon", "Phoenix", "Titan", "Nova",
    "Comet", "Rocket", "Zephyr", "Bolt", "Spike", "Ace", "Maverick", "Rogue",
    "Sniper", "Ranger", "Drifter", "Nomad", "Vortex", "Cipher", "Glitch",
    "Pixel", "Turbo", "Nitro", "Blitz", "Havoc", "Chaos", "Fury", "Onyx",
    "Jinx", "Echo", "Frost", "Ember", "Cinder", "Shadow", "Storm", "Thunder",
    "Tempest", "Cyclone", "Tornado", "Blizzard", "Avalanche", "Meteor",
    "Quasar", "Pulsar", "Nebula", "Galaxy", "Orbit", "Zenith", "Apex",
    "Vertex", "Prism", "Quartz", "Cobalt", "Chrome", "Neon", "Laser", "Photon",
    "Plasma", "Quantum", "Vector", "Matrix", "Binary", "Kernel", "Byte",
    "Circuit", "Sprocket", "Gizmo", "Widget", "Noodle", "Pickle", "Waffle",
    "Muffin", "Biscuit", "Pretzel", "Nacho", "Taco", "Burrito", "Mango",
    "Kiwi", "Coconut", "Peanut", "Pumpkin", "Cupcake", "Donut", "Sushi",
    "Wasabi", "Pepper", "Cookie", "Brownie", "Toffee", "Caramel", "Mocha",
    "Latte", "Espresso", "ShadowFox", "NightOwl", "IronWolf", "PixelKing",
    "TurboCat", "NeonNinja", "FrostByte", "StormRider", "DarkKnight",
    "SilverHawk", "GoldenEagle", "RedDragon", "BlueShark", "GreenViper",
    "BlackCat", "IceQueen", "FireStorm", "SkyDiver", "StarChaser", "MoonBeam",
    "SunBurst", "RainDrop", "SnowFlake", "WildCard", "LuckyStar", "HappyPanda",
    "SleepyCat", "CrazyMonkey", "SneakyFox", "QuickSilver", "TinyTiger",
    "BigBear", "MegaBot", "UltraZap", "SuperNova", "CosmicRay", "LunarWolf",
    "SolarFlare", "AstroKid", "RocketPup", "BeatMaster", "TapKing",
    "RhythmAce", "DrumLord", "BassBoss", "HammerFist", "AnvilKing",
    "SmithMaster", "ForgeLord", "SparkPlug", "IronFist", "NoobSlayer",
    "ProGamer", "EpicWin", "LagMaster", "GameOver", "HighScore", "ComboKing",
    "TapTap", "TapStar", "BeatBox", "MrTap", "MissClick", "FastFinger",
    "QuickTap", "LuckyTap", "SwiftHand", "TapWizard", "NoteNinja", "BeatHero",
    "CoolCat", "HotShot", "MadHatter", "SillyGoose", "GrumpyBear",
    "ChillPanda", "FunkyMonk", "JollyRoger", "DizzyDuck", "WackyWolf",
    "SassyFox", "CheekyMonk", "LazyLion", "BraveHeart", "BoldEagle",
    "DaringDuck", "MightyMoose", "NimbleNed", "ZippyZebra", "PeppyPug",
    "Dragonfly", "Firefly", "Hornet", "Mantis", "Scorpion", "Cobra", "Python",
    "Mamba", "Jaguar", "Panther", "Lynx", "Puma", "Cheetah", "Leopard",
    "Wolverine", "Badger", "Otter", "Beaver", "Walrus", "Penguin", "Dolphin",
    "Orca", "Kraken", "Hydra", "Griffin", "Pegasus", "Unicorn", "Chimera",
    "Sphinx", "Goblin", "Troll", "Ogre", "Wizard", "Warlock", "Paladin",
    "Druid", "Ninja", "Samurai", "Ronin", "Shogun", "Viking", "Pirate",
    "Corsair", "Bandit", "Outlaw", "Cowboy", "Sheriff", "Marshal", "Knight",
    "Squire", "Baron", "Duke", "Count", "Jester", "Joker", "Mystic", "Oracle",
    "Prophet", "Sage", "Monk", "Hermit", "Scout", "Archer", "Gunner", "Pilot",
    "Captain", "Major", "Colonel", "Admiral", "General", "Rusty", "Sparky",
    "Buzzy", "Fuzzy", "Dusty", "Smoky", "Stormy", "Sunny", "Lucky", "Happy",
    "Snappy", "Zappy", "Jumpy", "Bouncy", "Wiggly", "Giggles", "Chuckles",
    "Dimples", "Sprinkles", "Bubbles", "Noodles", "Pebbles", "Nugget",
    "Nibbles", "Whiskers", "Patches", "Socks", "Boots", "Buttons", "Pickles",
    "XenoBeam", "ZeroGravity", "NullPointer", "HexCode", "BytePirate",
    "BitRunner", "DataDiver", "CodeMonkey", "PixelPunk", "RetroRay",
    "ArcadeAce", "JoyStick", "PowerUp", "LevelUp", "ExtraLife", "OneUp",
    "CheckPoint", "BossFight", "SideQuest", "LootGoblin", "ThunderPaw",
    "FlameThrow", "IceBreaker", "RockSolid", "SteelNerve", "IronClad",
    "GoldRush", "SilverLine", "BronzeAge", "CopperTop", "PlatinumX", "ZincBoy",
    "NickelKid", "NightGlider", "DawnBreaker", "DuskWalker", "MidnightX",
    "TwilightFox", "StarDust", "MoonWalker", "SunChaser", "CloudNine",
    "SkyHigh", "DeepBlue", "RedShift", "GreenLight", "BlueMoon", "PinkPanda",
    "PurpleFox", "OrangeJuice", "YellowJack", "GreyGhost", "WhiteTiger",
};

// Colours common on national flags, for countries without a likeness.
constexpr uint32_t kFlagPalette[] = {
    0xC8102E, 0xFFFFFF, 0x003DA5, 0x009A44, 0xFFD100,
    0x000000, 0xFF8200, 0x6CACE4, 0x7A263A,
};

// 32-bit FNV-1a: fixed across platforms and runs, unlike std::hash.
uint32_t Fnv1a(std::string_view text) {
  // The standard 32-bit FNV offset basis. Changing it, or the prime below, would recolour the
  // flags that FlagColours derives from the hash.
  uint32_t h = 2166136261u;
  for (char c : text) {
    // Whether plain char is signed depends on the platform. Without the cast, the byte 0xE2 that
    // starts the apostrophe in "Cote d’Ivoire" could be widened to 0xFFFFFFE2 and give a different
    // hash there.
    h ^= static_cast<unsigned char>(c);
    // XOR first and multiply second is what makes this the 1a variant. The product wraps modulo
    // 2^32, which is well defined for unsigned values; the text "a" gives 0xE40C292C.
    h *= 16777619u;
  }
  return h;
}

// Changes just a to z and ignores the locale, unlike std::toupper: 'u' is 117, and 117 - 97 + 65
// is 85, which is 'U'. Other bytes, including those of UTF-8 sequences, come back as they are.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// Returns a view over the constant array without copying. The span carries its own length, so
// callers need no separate count.
std::span<const std::string_view> CountryNames() { return kCountryNames; }
std::span<const std::string_view> CountryNamesHigh() { return kPreferredNames; }
// The name lists convert straight from the built-in arrays, whose lengths the span takes from
// their types.
std::span<const std::string_view> EnglishNamesMake() { return kNamesMake; }
std::span<const std::string_view> EnglishNamesGenerated() { return kNamesGenerated; }

// The match is exact, with no trimming or case folding, so "United States" gives "US" and "united
// states" gives an empty view.
std::string_view CountryCode(std::string_view countryName) {
  const auto it = std::find_if(std::begin(kCountries), std::end(kCountries),
                               [&](const Country& c) { return c.name == countryName; });
  // The end iterator must not be dereferenced, so a miss becomes an empty view. FlagOf tests for
  // that to tell authored countries from other text.
  return it == std::end(kCountries) ? std::string_view{} : it->code;
}

// The reverse of CountryCode, except that the input may be in either case: "us" and "US" both give
// "United States".
std::string_view CountryFromRegion(std::string_view alpha2) {
  // This check must come before the two characters are read, since indexing an empty or one-letter
  // view would run past its end. It also turns away longer text, so a whole locale such as "en_US"
  // has to be cut down to its region first.
  if (alpha2.size() != 2) return {};
  const char upper[2] = {AsciiUpper(alpha2[0]), AsciiUpper(alpha2[1])};
  // The array has no terminating zero, so the length is passed explicitly. The view refers to a
  // local array and serves the comparison alone.
  const std::string_view code(upper, 2);
  const auto it = std::find_if(std::begin(kCountries), std::end(kCountries),
                               [&](const Country& c) { return c.code == code; });
  // What is returned is the table's own name, not a view into the local buffer, so it outlives the
  // call.
  return it == std::end(kCountries) ? std::string_view{} : it->name;
}

// Gives three colours for whatever text it receives, so callers have no failure to handle. Whether
// a country is known at all is decided by CountryCode.
std::array<uint32_t, 3> FlagColours(std::string_view countryName) {
  for (const PreferredCountry& p : kPreferred) {
    // Authored colours win, and the hash is not computed for these names.
    if (p.name == countryName) return p.colours;
  }
  // Each band after the first steps forward 1 .. n-1 places in the palette,
  // so it never repeats the band before it.
  constexpr uint32_t n = std::size(kFlagPalette);
  // One hash supplies all three choices, each taking a remainder and then dividing it away so that
  // the next uses a fresh part. With the 9 palette entries and h = 1000, i0 is 1 and h becomes
  // 111; 111 % 8 is 7, so i1 is (1 + 1 + 7) % 9 = 0 and h becomes 13; 13 % 8 is 5, so i2 is 6. The
  // bands are 0xFFFFFF, 0xC8102E and 0xFF8200.
  uint32_t h = Fnv1a(countryName);
  // The choice depends on the palette's length and order, so adding, removing or moving a colour
  // there changes the flags of countries without authored colours.
  uint32_t i0 = h % n;
  h /= n;
  // The remainder is 0 to 7 for 9 colours, so the step is 1 to 8 and cannot make a full turn back
  // to i0. The palette needs at least two entries, or n - 1 would be a zero divisor.
  uint32_t i1 = (i0 + 1 + h % (n - 1)) % n;
  h /= n - 1;
  // The step is counted from i1, so the third band differs from the second but may equal the
  // first: steps of 4 and 5 add up to a full turn of 9.
  uint32_t i2 = (i1 + 1 + h % (n - 1)) % n;
  return {kFlagPalette[i0], kFlagPalette[i1], kFlagPalette[i2]};
}

}  // namespace content
