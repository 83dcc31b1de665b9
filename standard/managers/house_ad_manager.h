#pragma once
// House ads: a small catalogue of the maker's other titles, fetched from the
// house-ad server (a version file and a data file, both tab-separated
// text), with the data file cached in the temporary cache folder. The
// manager marks which titles are installed and picks the entry a native ad
// view shows, rotating through the entries by show and click counts kept in
// stored preferences.
//
// Data file layout (lines counted from 0, cells split at TAB): line 0 cell 1
// is the video folder address; line 1 is a title line; then the boost
// entries up to a line whose cell 1 is empty, then the normal entries up to
// the next such line or the end. An entry line has 8 cells (cell 0 unread).
// Missing cells read as empty, so a short or broken file gives fewer
// entries, never a fault.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui.h"
#include "standard/managers/data_manager.h"
#include "standard/managers/video_player.h"

namespace standard {

struct HouseAdNativeData {
  std::string androidPackageName;
  std::string androidStoreLink;
  std::string iosPackageName;
  std::string iosStoreLink;
  std::string videoFileName;  // a full address, or a name under the video folder
  std::string gameName;
  std::string contents;
  bool installed = false;
};

class HouseAdManager : public engine::Behaviour {
  ENGINE_COMPONENT(HouseAdManager)
 public:
  using DateTime = DataManager::DateTime;
  static constexpr const char* PackagePrefix = "com.quorvel.";

  // ---- authored ----
  std::string nativeVersionTextFile;
  std::string nativeDataTextFile;
  int defaultShowNum = 3;
  int clickedShowNum = 6;
  // Whether a package is installed; empty asks DeviceManager.
  std::function<bool(std::string_view packageName)> isPackageInstalled;

  static HouseAdManager* Instance() { return instance_.get(); }

  // ---- catalogue (static; reset when a manager takes the instance) ----
  static const std::string& NativeVideoFolderUrl() { return nativeVideoFolderUrl_; }
  static const std::vector<HouseAdNativeData>& NativeBoostDatas() { return nativeBoostDatas_; }
  static const std::vector<HouseAdNativeData>& NativeNormalDatas() { return nativeNormalDatas_; }
  static bool HaveToShowNativeBoost() { return haveToShowNativeBoost_; }
  static bool HaveToShowNativeNormal() { return haveToShowNativeNormal_; }
  static bool LoadedNativeData() { return loadedNativeData_; }
  static inline bool ExistNotInstalledNativeVideo = false;
  static inline bool ExistNotInstalledNativeImage = false;

  // Called when the data has been fetched (or read from the cache) and
  // parsed. Each subscription names its owner and is dropped once the owner
  // is destroyed; an empty owner keeps it for ever.
  struct EndAction {
    engine::Ref<engine::Object> owner;
    bool owned = false;
    std::function<void()> action;
  };
  static inline std::vector<EndAction> LoadNativeDataEndAction;
  static void AddLoadNativeDataEndAction(engine::Object* owner, std::function<void()> action);

  // ---- stored preferences ----
  static int NativeIndex();  // "NativeIndex", 0
  static void SetNativeIndex(int index);
  static int NativeShowNum();  // "NativeShowNum", 0
  static void SetNativeShowNum(int shows);
  static bool NativeClicked();  // "NativeClicked" != 0
  static void SetNativeClicked(bool clicked);
  static bool HouseAdPopupState();  // "HouseAdPopupState" == 1, default 1
  static void SetHouseAdPopupState(bool state);
  // The four stored fields; the publishing release date when absent.
  static DateTime LastUpdateHouseAdNative();
  static DateTime LastUpdateHouseAdPopup();
  static void UpdateLastHouseAdNativeDate(const DateTime& dateTime);
  static void UpdateLastHouseAdPopupDate(const DateTime& dateTime);

  // Picks the entry to show and, when it must be (re)loaded, starts its
  // video download into `video` and fills the three texts; returns the
  // entry index. `image` is not used.
  static int LoadNativeData(engine::Ref<VideoPlayer> video, engine::Ref<engine::Image> image, std::string& storeLink,
                            std::string& gameName, std::string& contents, bool& haveToLoad);

  // Parses a data file, appending to the two lists.
  static void LoadNativeDatas(std::string_view text);
  // The server address of a file: domain + "/" + controller folder + "/" + name.
  static std::string ServerUrl(std::string_view fileName);

 protected:
  void Awake() override;
  void Start() override;

 private:
  static void LoadNativeDataList(const std::vector<std::string>& rows, size_t& rowIndex,
                                 std::vector<HouseAdNativeData>& nativeDatas, bool& existNotInstalled);
  static bool PackageInstalled(std::string_view packageName);
  void LoadLocalNativeDataRoutine();
  engine::Routine LoadNativeDataRoutine();

  DateTime nativeUpdateDate_;
  static inline engine::Ref<HouseAdManager> instance_;
  static inline std::string nativeVideoFolderUrl_;
  static inline std::vector<HouseAdNativeData> nativeBoostDatas_;
  static inline std::vector<HouseAdNativeData> nativeNormalDatas_;
  static inline bool haveToShowNativeBoost_ = false;
  static inline bool haveToShowNativeNormal_ = false;
  static inline bool loadedNativeData_ = false;
};

}  // namespace standard
