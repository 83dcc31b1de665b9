/*
 * Fetches the house-ad catalogue, parses it into two static lists and picks the entry an ad view
 * shows next. Awake clears the catalogue and Start launches a routine that compares the server's
 * version date with the stored one, takes the cached or the downloaded data file, parses it and
 * then calls the subscribed end actions. From then on LoadNativeData works from those lists and
 * from the index, show count and click mark in PlayerPrefs, so the rotation carries on across
 * runs. It needs the instance for the show limits and to run the video download.
 */
#include "standard/managers/house_ad_manager.h"

#include <memory>
#include <optional>

#include "engine/log.h"
#include "engine/player_prefs.h"
#include "engine/web.h"
#include "standard/extensions/time_extensions.h"
#include "standard/managers/device_manager.h"
#include "standard/managers/publish_manager.h"
#include "standard/managers/single_instance.h"

namespace standard {

namespace {

// Gives a reference into `cells`, or to a lasting empty string when the row is too short, so the
// parser can ask for cell 7 of a three-cell row. The reference must not outlive `cells`.
const std::string& Cell(const std::vector<std::string>& cells, size_t i) {
  static const std::string kEmpty;
  return i < cells.size() ? cells[i] : kEmpty;
}

// Used where no update date has been stored yet. Without a PublishManager the DateTime keeps its
// own defaults.
HouseAdManager::DateTime ReleaseDate() {
  HouseAdManager::DateTime d;
  if (const PublishManager* p = PublishManager::Instance()) {
    d.year = p->releaseYear;
    d.month = p->releaseMonth;
    d.day = p->releaseDay;
    d.hour = p->releaseHour;
  }
  return d;
}

// The four preference keys that together hold one date. Renaming a key loses touch with the value
// stored under the old name, and that field then reads as the release date's.
struct DateKeys {
  const char* year;
  const char* month;
  const char* day;
  const char* hour;
};
constexpr DateKeys kNativeKeys{"HouseAdNativeYear", "HouseAdNativeMonth", "HouseAdNativeDay", "HouseAdNativeHour"};
constexpr DateKeys kPopupKeys{"HouseAdPopupYear", "HouseAdPopupMonth", "HouseAdPopupDay", "HouseAdPopupHour"};

// The fallback works field by field: with a stored year but no stored hour, the hour alone comes
// from the release date.
HouseAdManager::DateTime ReadDate(const DateKeys& keys) {
  const HouseAdManager::DateTime release = ReleaseDate();
  HouseAdManager::DateTime d;
  d.year = engine::PlayerPrefs::GetInt(keys.year, release.year);
  d.month = engine::PlayerPrefs::GetInt(keys.month, release.month);
  d.day = engine::PlayerPrefs::GetInt(keys.day, release.day);
  d.hour = engine::PlayerPrefs::GetInt(keys.hour, release.hour);
  return d;
}

void WriteDate(const DateKeys& keys, const HouseAdManager::DateTime& d) {
  engine::PlayerPrefs::SetInt(keys.year, d.year);
  engine::PlayerPrefs::SetInt(keys.month, d.month);
  engine::PlayerPrefs::SetInt(keys.day, d.day);
  engine::PlayerPrefs::SetInt(keys.hour, d.hour);
}

}  // namespace

// ---------------------------------------------------------------- preferences

int HouseAdManager::NativeIndex() { return engine::PlayerPrefs::GetInt("NativeIndex", 0); }
void HouseAdManager::SetNativeIndex(int index) { engine::PlayerPrefs::SetInt("NativeIndex", index); }
int HouseAdManager::NativeShowNum() { return engine::PlayerPrefs::GetInt("NativeShowNum", 0); }
void HouseAdManager::SetNativeShowNum(int shows) { engine::PlayerPrefs::SetInt("NativeShowNum", shows); }
bool HouseAdManager::NativeClicked() { return engine::PlayerPrefs::GetInt("NativeClicked", 0) != 0; }
void HouseAdManager::SetNativeClicked(bool clicked) { engine::PlayerPrefs::SetInt("NativeClicked", clicked ? 1 : 0); }
// A stored 1 alone reads as on here, while NativeClicked takes anything but 0 as set: a stored 2
// would be false here and true there.
bool HouseAdManager::HouseAdPopupState() { return engine::PlayerPrefs::GetInt("HouseAdPopupState", 1) == 1; }
void HouseAdManager::SetHouseAdPopupState(bool state) {
  engine::PlayerPrefs::SetInt("HouseAdPopupState", state ? 1 : 0);
}
HouseAdManager::DateTime HouseAdManager::LastUpdateHouseAdNative() { return ReadDate(kNativeKeys); }
HouseAdManager::DateTime HouseAdManager::LastUpdateHouseAdPopup() { return ReadDate(kPopupKeys); }
void HouseAdManager::UpdateLastHouseAdNativeDate(const DateTime& dateTime) { WriteDate(kNativeKeys, dateTime); }
void HouseAdManager::UpdateLastHouseAdPopupDate(const DateTime& dateTime) { WriteDate(kPopupKeys, dateTime); }

// `owned` is recorded now because later an empty Ref looks the same for an owner that was
// destroyed and for one never given. The first kind is dropped, the second kept.
void HouseAdManager::AddLoadNativeDataEndAction(engine::Object* owner, std::function<void()> action) {
  LoadNativeDataEndAction.push_back({engine::Ref<engine::Object>(owner), owner != nullptr, std::move(action)});
}

std::string HouseAdManager::ServerUrl(std::string_view fileName) {
  return PublishManager::Domain() + "/" + PublishManager::ControllerFolder() + "/" + std::string(fileName);
}

// ---------------------------------------------------------------- lifecycle

void HouseAdManager::Awake() {
  // A manager that does not get the instance must leave before the reset: the lists are static, so
  // clearing them would empty the catalogue of the one in charge.
  if (!ClaimSingleInstance(instance_, this)) return;
  // LoadNativeDataEndAction is not cleared with the rest, so a view that woke before the manager
  // stays subscribed.
  nativeBoostDatas_.clear();
  nativeNormalDatas_.clear();
  nativeVideoFolderUrl_.clear();
  haveToShowNativeBoost_ = haveToShowNativeNormal_ = loadedNativeData_ = false;
}

void HouseAdManager::Start() {
  if (!DeviceManager::InternetEnabled()) LoadLocalNativeDataRoutine();
  StartCoroutine(LoadNativeDataRoutine());
}

// An ordinary call despite its name: it reads and parses within Start, before the waiting routine
// begins. With no cached file the catalogue and loadedNativeData_ stay as they are.
void HouseAdManager::LoadLocalNativeDataRoutine() {
  if (nativeDataTextFile.empty()) return;
  if (auto text = DataManager::ReadFileText(DataManager::CachePath(nativeDataTextFile))) {
    LoadNativeDatas(*text);
    loadedNativeData_ = true;
  }
}

engine::Routine HouseAdManager::LoadNativeDataRoutine() {
  while (!DeviceManager::InternetEnabled()) co_await TimeExtensions::WaitForSecondsRealtime(1.0f);
  // The fetches are awaited, not watched: each ends, with the builder
  // empty, once it has given up, and this routine goes on with what it has.
  auto builder = std::make_shared<std::string>();
  engine::Routine version = DataManager::LoadWebTextRoutine(builder, ServerUrl(nativeVersionTextFile));
  co_await std::move(version);
  // A version file that could not be fetched, or has no readable date,
  // says nothing about freshness: the cached copy is kept when there is
  // one, and no date is stored.
  const std::optional<DateTime> serverDate = DataManager::GetDateTime(*builder);
  if (serverDate) nativeUpdateDate_ = *serverDate;
  // The same builder receives the data file next, and an empty builder is the sign of a failed
  // fetch. Version text left in it could pass for a catalogue and be written to the cache.
  builder->clear();

  const std::string localPath = DataManager::CachePath(nativeDataTextFile);
  const std::optional<std::string> cached = DataManager::ReadFileText(localPath);
  std::optional<std::string> text;
  // Equal dates count as fresh. With no stored date the release date is compared instead, so a
  // cached file is kept unless the server's date is later than the release.
  if (cached && (!serverDate || LastUpdateHouseAdNative() >= *serverDate)) {
    text = cached;
  } else {
    engine::Routine data = DataManager::LoadWebTextRoutine(builder, ServerUrl(nativeDataTextFile));
    co_await std::move(data);
    if (!builder->empty()) {
      DataManager::FindAndCreateFolder(localPath);
      // The server's date is stored only once its data is on disk, so a
      // failed download or write is tried again on the next start.
      if (DataManager::WriteFileText(localPath, *builder) && serverDate) UpdateLastHouseAdNativeDate(*serverDate);
      text = *builder;
    } else if (cached) {
      engine::Log::Warning("HouseAdManager: the catalogue could not be fetched; using the cached copy");
      text = cached;
    } else {
      engine::Log::Warning("HouseAdManager: the catalogue could not be fetched");
    }
  }
  // Parsing and setting the flag come before the end actions because HouseAdNative::Init, run from
  // there, reads the flag and both HaveToShow values to decide what to display.
  if (text) {
    LoadNativeDatas(*text);
    loadedNativeData_ = true;
  }
  // Drops subscriptions whose owner is gone, then calls the rest, on every
  // path, so the views settle (an ad, or nothing to show). A call may
  // subscribe again, so the list is copied first.
  std::erase_if(LoadNativeDataEndAction, [](const EndAction& a) { return a.owned && !a.owner; });
  const std::vector<EndAction> actions = LoadNativeDataEndAction;
  for (const EndAction& a : actions)
    if (a.action && (!a.owned || a.owner)) a.action();
}

// ---------------------------------------------------------------- parsing

bool HouseAdManager::PackageInstalled(std::string_view packageName) {
  // The authored hook wins over the platform query. On a desktop without a hook no title counts as
  // installed, so the rotation skips none.
  const HouseAdManager* m = Instance();
  if (m && m->isPackageInstalled) return m->isPackageInstalled(packageName);
  return DeviceManager::IsPackageInstalled(packageName);
}

void HouseAdManager::LoadNativeDatas(std::string_view text) {
  const std::vector<std::string> rows = DataManager::SplitLines(text);
  nativeVideoFolderUrl_ = Cell(DataManager::SplitCells(rows[0]), 1);
  size_t rowIndex = 1;
  // LoadNativeDataList can set these to true but never to false, so they have to start as false.
  bool boost = false, normal = false;
  LoadNativeDataList(rows, rowIndex, nativeBoostDatas_, boost);
  haveToShowNativeBoost_ = boost;
  LoadNativeDataList(rows, rowIndex, nativeNormalDatas_, normal);
  haveToShowNativeNormal_ = normal;
}

void HouseAdManager::LoadNativeDataList(const std::vector<std::string>& rows, size_t& rowIndex,
                                        std::vector<HouseAdNativeData>& nativeDatas, bool& existNotInstalled) {
  rowIndex += 1;
  // When the rows run out without an end line, rowIndex stays at the size, and a following section
  // finds nothing to read.
  while (rowIndex < rows.size()) {
    const std::vector<std::string> cells = DataManager::SplitCells(rows[rowIndex]);
    if (Cell(cells, 1).empty()) return;  // the section end line; the next section starts after it
    ++rowIndex;
    HouseAdNativeData data;
    data.androidPackageName = Cell(cells, 1);
    // A short name without a dot is completed here, before the store link and the installed check
    // below use it.
    if (data.androidPackageName.find('.') == std::string::npos)
      data.androidPackageName = PackagePrefix + data.androidPackageName;
    // Only a web address is kept as the store link: anything else (another
    // scheme that merely contains "http", a bare word) becomes the store
    // page of the package.
    data.androidStoreLink = Cell(cells, 2);
    if (!engine::Web::IsFetchableURL(data.androidStoreLink))
      data.androidStoreLink = PublishManager::AndroidStorePrefix + data.androidPackageName;
    data.iosPackageName = Cell(cells, 3);
    data.iosStoreLink = Cell(cells, 4);
    data.videoFileName = Cell(cells, 5);
    data.gameName = Cell(cells, 6);
    data.contents = Cell(cells, 7);
    // Checked once, at parsing: a title installed later in the run keeps its old mark until the
    // catalogue is parsed again.
    data.installed = PackageInstalled(data.androidPackageName);
    if (!data.installed) existNotInstalled = true;
    nativeDatas.push_back(std::move(data));
  }
}

// ---------------------------------------------------------------- choosing

int HouseAdManager::LoadNativeData(engine::Ref<VideoPlayer> video, engine::Ref<engine::Image> /*image*/,
                                   std::string& storeLink, std::string& gameName, std::string& contents,
                                   bool& haveToLoad) {
  HouseAdManager* manager = Instance();
  if (!manager) return 0;
  // The early returns leave the caller's texts and haveToLoad untouched, so a pending load stays
  // pending.
  if ((haveToShowNativeBoost_ && nativeBoostDatas_.empty()) ||
      (haveToShowNativeNormal_ && nativeNormalDatas_.empty()))
    return 0;
  // Boost entries have priority while at least one of them is not installed. The same stored index
  // serves both lists, so it has to be checked against the size of the one chosen.
  const std::vector<HouseAdNativeData>& list = haveToShowNativeBoost_ ? nativeBoostDatas_ : nativeNormalDatas_;
  const int n = static_cast<int>(list.size());
  if (n == 0) return 0;  // nothing to show in either section
  const int stored = NativeIndex();
  // A stored index beyond the list (the catalogue shrank) moves on from the
  // list's end, i.e. to its first entry not installed.
  const bool inRange = stored >= 0 && stored < n;
  int index = inRange ? stored : n - 1;
  const int shows = NativeShowNum();
  // A click earns the entry a longer stay: with the default values it moves on after 6 shows
  // instead of 3.
  const int limit = NativeClicked() ? manager->clickedShowNum : manager->defaultShowNum;
  const bool moveOn = !inRange || shows >= limit || list[static_cast<size_t>(index)].installed;
  if (moveOn) {
    SetNativeShowNum(0);
    SetNativeClicked(false);
    index = (index + 1) % n;
    int looked = 0;
    // Looks at n entries at most, ending with the one it started from. With n = 4, index 2 and
    // entry 3 installed, it tries 3 and settles on 0 if that is not installed.
    while (looked < n && list[static_cast<size_t>(index)].installed) {
      index = (index + 1) % n;
      ++looked;
    }
    if (looked == n) index = inRange ? stored : 0;  // every entry is installed
    SetNativeIndex(index);
    haveToLoad = true;
  }
  // The caller already has this entry loaded, so its texts are left as passed and no download
  // starts.
  if (!moveOn && !haveToLoad) return index;

  const HouseAdNativeData& entry = list[static_cast<size_t>(index)];
  std::string address, localName;
  if (entry.videoFileName.find("http") != std::string::npos) {
    address = entry.videoFileName;
    localName = DataManager::GetFileNameFromUrl(entry.videoFileName);
  } else {
    address = nativeVideoFolderUrl_ + "/" + entry.videoFileName;
    localName = entry.videoFileName;
  }
  manager->StartCoroutine(DataManager::LoadCachedWebVideoRoutine(DataManager::CachePath(localName), address, video, {}));
  storeLink = entry.androidStoreLink;
  gameName = entry.gameName;
  contents = entry.contents;
  // Tells the caller that its load is under way, so the next call for the same entry returns
  // early.
  haveToLoad = false;
  return index;
}

}  // namespace standard
