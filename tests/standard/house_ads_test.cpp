// House ads: parsing the data file (sound and broken), the rotation of the
// shown entry, the fetch and cache of the catalogue against a loopback
// server, and the native ad view.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/player_prefs.h"
#include "engine/ui.h"
#include "standard/managers/house_ad_manager.h"
#include "standard/managers/house_ad_native.h"
#include "standard/managers/publish_manager.h"
#include "standard/managers/video_player.h"
#include "tests/standard/web_fixture.h"

using standard::DataManager;
using standard::HouseAdManager;
using standard::HouseAdNative;

namespace {

// Line 0: video folder; line 1: titles; boost section; end line; normal
// section.
std::string DataFile(const std::string& folder) {
  // Each entry exercises another cell rule: the first is complete, the second has a package
  // without a dot, an empty store link and a full video address, and the third has a link without
  // a scheme. Lines end in CRLF except the last, so both endings are read.
  return "folder\t" + folder +
         "\r\n"
         "no\tpackage\tandroid\tios\tioslink\tvideo\tname\tcontents\r\n"
         "1\tboost.one\thttps://store/boost1\ti1\til1\tb1.mp4\tBoost One\tc1\r\n"
         "2\tboosttwo\t\ti2\til2\thttps://cdn.example/v/b2.mp4\tBoost Two\tc2\r\n"
         "end\t\r\n"
         "3\tnormal.one\tstore-without-scheme\ti3\til3\tn1.mp4\tNormal One\tc3\n";
}

// Holds what the house ad tests share: the publishing facts that point the manager at the loopback
// server, and helpers that build a manager and ask for entries as a view would.
class HouseAdsTest : public standard_test::WebFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Ok());
    // The list is static, so callbacks from another test could still be in it. It is cleared
    // before the first manager exists.
    HouseAdManager::LoadNativeDataEndAction.clear();
    MakeDataManager();
    auto* publishObject = engine::GameObject::Create("Publish");
    publish_ = publishObject->AddComponent<standard::PublishManager>();
    publish_->domain = server_.Url("");
    publish_->controllerFolder = "houseads";
    // With no date stored, the release date is what a version file is compared with. 2020 makes
    // "21.03.15" count as later and so start a download.
    publish_->releaseYear = 2020;
  }
  // The tests register callbacks that refer to their own local counters, which are gone by now, so
  // the callbacks must not stay in the static list.
  void TearDown() override { HouseAdManager::LoadNativeDataEndAction.clear(); }
  // A manager that does not start fetching before the test allows it.
  HouseAdManager* MakeManager(std::set<std::string> installed = {}) {
    auto* go = engine::GameObject::Create("HouseAds");
    // The file names and the package check can be set after this call because the manager starts
    // in the first stepped frame. No frame may be stepped before they are set.
    auto* m = go->AddComponent<HouseAdManager>();
    m->nativeVersionTextFile = "version.txt";
    m->nativeDataTextFile = "data.txt";
    // The set is copied into the callback, since the manager keeps asking after this function has
    // returned.
    m->isPackageInstalled = [installed](std::string_view p) { return installed.count(std::string(p)) > 0; };
    return m;
  }
  std::vector<std::string> PackagesOf(const std::vector<standard::HouseAdNativeData>& list) {
    std::vector<std::string> out;
    for (const auto& d : list) out.push_back(d.androidPackageName);
    return out;
  }
  // One call of the chooser as a view makes it, counting the show.
  int Show(bool& haveToLoad, std::string* link = nullptr) {
    std::string storeLink, name, contents;
    int index = HouseAdManager::LoadNativeData(nullptr, nullptr, storeLink, name, contents, haveToLoad);
    // Counting a show is the caller's part. Without this the chooser would see the same number
    // each time and the rotation would stand still.
    HouseAdManager::SetNativeShowNum(HouseAdManager::NativeShowNum() + 1);
    if (link) *link = storeLink;
    return index;
  }
  standard::PublishManager* publish_ = nullptr;
};

// Runs the parser directly on a text, with no server involved.
TEST_F(HouseAdsTest, DataFileEntriesFollowTheCellRules) {
  // The installed package is given by its full name, while the file says only "boosttwo". The
  // installed flag therefore also shows that the name is completed before the lookup.
  MakeManager({"com.quorvel.boosttwo"});
  HouseAdManager::LoadNativeDatas(DataFile("https://cdn.example/videos"));
  EXPECT_EQ(HouseAdManager::NativeVideoFolderUrl(), "https://cdn.example/videos");
  ASSERT_EQ(HouseAdManager::NativeBoostDatas().size(), 2u);
  ASSERT_EQ(HouseAdManager::NativeNormalDatas().size(), 1u);
  const auto& b1 = HouseAdManager::NativeBoostDatas()[0];
  EXPECT_EQ(b1.androidPackageName, "boost.one");
  EXPECT_EQ(b1.androidStoreLink, "https://store/boost1");
  EXPECT_EQ(b1.iosPackageName, "i1");
  EXPECT_EQ(b1.iosStoreLink, "il1");
  EXPECT_EQ(b1.videoFileName, "b1.mp4");
  EXPECT_EQ(b1.gameName, "Boost One");
  EXPECT_EQ(b1.contents, "c1");
  EXPECT_FALSE(b1.installed);
  const auto& b2 = HouseAdManager::NativeBoostDatas()[1];
  EXPECT_EQ(b2.androidPackageName, "com.quorvel.boosttwo");
  // An empty link is replaced by the store address built from the completed package name.
  EXPECT_EQ(b2.androidStoreLink, std::string(standard::PublishManager::AndroidStorePrefix) + "com.quorvel.boosttwo");
  EXPECT_TRUE(b2.installed);
  const auto& n1 = HouseAdManager::NativeNormalDatas()[0];
  EXPECT_EQ(n1.androidStoreLink, std::string(standard::PublishManager::AndroidStorePrefix) + "normal.one");
  EXPECT_EQ(n1.contents, "c3");
  // One of the two boost entries is installed, and the section still counts as having something to
  // show because the other is not.
  EXPECT_TRUE(HouseAdManager::HaveToShowNativeBoost());
  EXPECT_TRUE(HouseAdManager::HaveToShowNativeNormal());
}

TEST_F(HouseAdsTest, OnlyWebAddressesAreKeptAsStoreLinks) {
  const std::string store = std::string(standard::PublishManager::AndroidStorePrefix) + "a.b";
  // Several of these contain "http" somewhere other than the start, so a plain search for the word
  // would wrongly keep them.
  const std::vector<std::pair<std::string, std::string>> links = {
      {"https://store/a", "https://store/a"},
      {"HTTP://store/a", "HTTP://store/a"},
      {"mailto:x@example.com?body=http://store", store},
      {"javascript:alert('http')", store},
      {"file:///etc/http", store},
      {"xhttp://store/a", store},
      {"http://", store},
      {"", store},
  };
  for (const auto& [link, want] : links) {
    SCOPED_TRACE(link);
    auto* m = MakeManager();
    // The smallest useful file: the folder line, the title line, then one entry.
    HouseAdManager::LoadNativeDatas("f\tu\nt\n1\ta.b\t" + link + "\n");
    ASSERT_EQ(HouseAdManager::NativeBoostDatas().size(), 1u);
    EXPECT_EQ(HouseAdManager::NativeBoostDatas()[0].androidStoreLink, want);
    // Parsing adds to the lists, so each case needs a fresh manager for the count of one to hold.
    engine::DestroyImmediate(m->gameObject());
  }
}

// A short or damaged line costs at most the rest of its section. Missing cells read as empty and
// the parser goes on with what is there.
TEST_F(HouseAdsTest, BrokenDataFilesGiveFewerEntriesNeverAFault) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> boost, normal;
  };
  // In the fifth case "break" has no tab and ends the boost section, c.d then falls into the
  // normal one, and the blank line ends that, so e.f is not read. A line of tabs with empty cells
  // ends a section too, as the sixth case shows. The noise text is given its length because it
  // contains a zero byte.
  const std::vector<Case> cases = {
      {"empty", "", {}, {}},
      {"one cell only", "folder", {}, {}},
      {"no entries", "folder\turl\ntitles", {}, {}},
      {"short entry lines", "f\tu\nt\n1\tshort\n2\tx.y\tlink", {"com.quorvel.short", "x.y"}, {}},
      {"line without a tab ends the section", "f\tu\nt\n1\ta.b\nbreak\n2\tc.d\n\n3\te.f", {"a.b"}, {"c.d"}},
      {"stray CR and tabs", "f\tu\r\nt\r\n\t\t\t\r\n1\ta.b\r\n", {}, {"a.b"}},
      {"binary noise", std::string("\0\t\xff\n\x01\t\t\n", 8), {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* m = MakeManager();
    HouseAdManager::LoadNativeDatas(c.text);
    EXPECT_EQ(PackagesOf(HouseAdManager::NativeBoostDatas()), c.boost);
    EXPECT_EQ(PackagesOf(HouseAdManager::NativeNormalDatas()), c.normal);
    bool load = true;
    std::string link, name, contents;
    // Even with both sections empty the chooser must return an index that is not negative.
    EXPECT_EQ(HouseAdManager::LoadNativeData(nullptr, nullptr, link, name, contents, load) >= 0, true);
    engine::DestroyImmediate(m->gameObject());
  }
}

// All three entries are in the boost section, where b.two has index 1. The list wraps round, so
// after entry 2 the turn goes back to entry 0.
TEST_F(HouseAdsTest, RotationShowsEachEntryThreeTimesSixAfterAClickAndSkipsInstalled) {
  MakeManager({"b.two"});
  HouseAdManager::LoadNativeDatas("f\tu\nt\n1\tb.one\n2\tb.two\n3\tb.three\n");
  bool load = true;
  std::vector<int> shown;
  for (int i = 0; i < 7; ++i) shown.push_back(Show(load));
  // b.two is installed: skipped at once.
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 2, 2, 2, 0}));
  // A click keeps the entry for six shows.
  HouseAdManager::SetNativeClicked(true);
  // The seventh show above was already the first of this turn for entry 0. The click raises the
  // turn from three shows to six, so five more follow before entry 2 comes up.
  for (int i = 0; i < 6; ++i) shown.push_back(Show(load));
  EXPECT_EQ(std::vector<int>(shown.begin() + 7, shown.end()), (std::vector<int>{0, 0, 0, 0, 0, 2}));
  // The click counts for one turn only and is cleared when the rotation moves on.
  EXPECT_FALSE(HouseAdManager::NativeClicked());
}

// The stored index belongs to whichever section is in use: boost while it has an entry that is not
// installed, otherwise normal. It may also come from an earlier, longer list, so it can lie past
// the end.
TEST_F(HouseAdsTest, ChooserEdgeCases) {
  struct Case {
    const char* name;
    std::set<std::string> installed;
    std::string data;
    int storedIndex;
    int want;
  };
  // In some files a line with a lone tab closes the boost section, either at once, which leaves it
  // empty, or after its first entry. In the fifth case a.a is installed, so index 1 means c.c in
  // the normal list.
  const std::vector<Case> cases = {
      {"every entry installed: the stored index stays", {"a.a", "b.b"}, "f\tu\nt\n\t\n1\ta.a\n2\tb.b\n", 1, 1},
      {"stored index past the end: first entry not installed", {"a.a"}, "f\tu\nt\n1\ta.a\n2\tb.b\n", 7, 1},
      {"stored index past the end, all installed", {"a.a", "b.b"}, "f\tu\nt\n\t\n1\ta.a\n2\tb.b\n", 9, 0},
      {"boost section used while it has one not installed", {}, "f\tu\nt\n1\ta.a\n\t\n2\tb.b\n3\tc.c", 0, 0},
      {"normal section once boost is all installed", {"a.a"}, "f\tu\nt\n1\ta.a\n\t\n2\tb.b\n3\tc.c", 1, 1},
      {"no entries at all", {}, "f\tu\nt\n", 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* m = MakeManager(c.installed);
    HouseAdManager::LoadNativeDatas(c.data);
    HouseAdManager::SetNativeIndex(c.storedIndex);
    // A count of zero keeps the rotation from moving on, so the result depends only on the stored
    // index and the installed packages.
    HouseAdManager::SetNativeShowNum(0);
    bool load = true;
    EXPECT_EQ(Show(load), c.want);
    engine::DestroyImmediate(m->gameObject());
  }
}

// Follows one catalogue through four starts. Each start reads the version file, and the data file
// is requested again only when the version is later than the stored date.
TEST_F(HouseAdsTest, CatalogueIsDownloadedCachedAndRefreshedOnlyForALaterVersion) {
  server_.Route("/houseads/version.txt", {{200, "21.03.15\tnotes\n"}});
  // The answers are given in order, so the first request fails and the retry succeeds.
  server_.Route("/houseads/data.txt", {{404, "not yet"}, {200, DataFile(server_.Url("/videos"))}});
  int ends = 0;
  HouseAdManager::AddLoadNativeDataEndAction(nullptr, [&] { ++ends; });
  MakeManager();
  ASSERT_TRUE(StepUntil([&] { return ends == 1; }));
  EXPECT_TRUE(HouseAdManager::LoadedNativeData());
  EXPECT_EQ(HouseAdManager::NativeBoostDatas().size(), 2u);
  EXPECT_EQ(server_.Hits("/houseads/data.txt"), 2);  // one retry
  // A version without an hour part gives hour 0. The text after the tab in the version file is
  // ignored.
  EXPECT_EQ(HouseAdManager::LastUpdateHouseAdNative(), (DataManager::DateTime{2021, 3, 15, 0}));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("HouseAdNativeYear"), 2021);
  EXPECT_EQ(DataManager::ReadFileText(CacheFile("data.txt")), DataFile(server_.Url("/videos")));

  // The same version: the cached file is used.
  auto restart = [&] {
    // Only the manager is replaced. The stored date, the cached file and the static end action
    // remain, as in a restart of the game, so ends keeps counting across the starts.
    engine::DestroyImmediate(HouseAdManager::Instance()->gameObject());
    MakeManager();
  };
  restart();
  ASSERT_TRUE(StepUntil([&] { return ends == 2; }));
  EXPECT_EQ(server_.Hits("/houseads/data.txt"), 2);
  EXPECT_EQ(server_.Hits("/houseads/version.txt"), 2);

  // A later version downloads again.
  server_.Route("/houseads/version.txt", {200, "21.03.15.09"});
  server_.Route("/houseads/data.txt", {200, "f\tu\nt\n1\tnew.one\n"});
  restart();
  ASSERT_TRUE(StepUntil([&] { return ends == 3; }));
  EXPECT_EQ(server_.Hits("/houseads/data.txt"), 3);
  EXPECT_EQ(PackagesOf(HouseAdManager::NativeBoostDatas()), std::vector<std::string>{"new.one"});
  EXPECT_EQ(HouseAdManager::LastUpdateHouseAdNative().hour, 9);

  // A version file without a date keeps the cache and the stored date.
  server_.Route("/houseads/version.txt", {200, "garbage"});
  restart();
  ASSERT_TRUE(StepUntil([&] { return ends == 4; }));
  // The hit count is unchanged, so an unreadable version does not count as later.
  EXPECT_EQ(server_.Hits("/houseads/data.txt"), 3);
  EXPECT_EQ(HouseAdManager::LastUpdateHouseAdNative().hour, 9);
}

// With the server down every fetch gives up after its tries; the manager
// then settles with the cached catalogue where there is one, and the end
// action runs on every path. A failed download never moves the stored
// date, so the next start fetches the newer data again.
TEST_F(HouseAdsTest, AServerThatIsDownEndsTheWaitWithTheCachedCatalogue) {
  // The two flags cover the four combinations of a cached copy and a version file that can be
  // fetched.
  struct Case {
    const char* name;
    bool cached;
    bool versionUp;  // the version file answers (a date later than the stored one)
    std::vector<std::string> entries;
  };
  const std::vector<Case> cases = {
      {"server down, cached copy", true, false, {"cached.one"}},
      {"server down, nothing cached", false, false, {}},
      {"data file down, cached copy", true, true, {"cached.one"}},
      {"data file down, nothing cached", false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the stored date and the cached file of the previous case, since either would change
    // which files are requested.
    engine::PlayerPrefs::DeleteAll();
    std::filesystem::remove_all(cache_);
    std::filesystem::create_directories(cache_);
    if (c.cached) DataManager::WriteFileText(CacheFile("data.txt"), "f\tu\nt\n1\tcached.one\n");
    // A new server for each case starts with no routes and no counted hits. A path without a route
    // is what makes a fetch fail here.
    web_test::HttpTestServer server;
    ASSERT_TRUE(server.Ok());
    publish_->domain = server.Url("");
    if (c.versionUp) server.Route("/houseads/version.txt", {200, "21.03.15"});
    int ends = 0;
    // The callback from the previous round refers to a counter that no longer exists, so it is
    // removed before a new one is added.
    HouseAdManager::LoadNativeDataEndAction.clear();
    HouseAdManager::AddLoadNativeDataEndAction(nullptr, [&] { ++ends; });
    auto* m = MakeManager();
    ASSERT_TRUE(StepUntil([&] { return ends > 0; }));
    // Extra time after the first end call, so that a second one would be counted before the check.
    Run(2.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(HouseAdManager::LoadedNativeData(), c.cached);
    EXPECT_EQ(PackagesOf(HouseAdManager::NativeBoostDatas()), c.entries);
    // The condition groups as (versionUp or not cached). Giving up takes 11 requests, the first
    // and ten more. With a cached copy and no version there is no reason to ask for the data at
    // all.
    EXPECT_EQ(server.Hits("/houseads/data.txt"), c.versionUp || !c.cached ? 11 : 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("HouseAdNativeYear")) << "no data written, no date stored";
    EXPECT_EQ(DataManager::ReadFileText(CacheFile("data.txt")).has_value(), c.cached);
    engine::DestroyImmediate(m->gameObject());

    // Only the cases with a version file can show that the date was left alone: had it moved, the
    // next start would find nothing newer and keep the old data.
    if (!c.versionUp) continue;
    // The server is back: the newer data is fetched, then its date stored.
    server.Route("/houseads/data.txt", {200, "f\tu\nt\n1\tnew.one\n"});
    // The end action is still registered and refers to this same variable, so it must be zero
    // again before the next manager starts.
    ends = 0;
    MakeManager();
    ASSERT_TRUE(StepUntil([&] { return ends > 0; }));
    EXPECT_EQ(DataManager::ReadFileText(CacheFile("data.txt")), "f\tu\nt\n1\tnew.one\n");
    EXPECT_EQ(HouseAdManager::LastUpdateHouseAdNative(), (DataManager::DateTime{2021, 3, 15, 0}));
    engine::DestroyImmediate(HouseAdManager::Instance()->gameObject());
  }
}

// An offline start makes the cached entries available at once but keeps the end action back until
// the online fetch has run.
TEST_F(HouseAdsTest, OfflineStartParsesTheCachedFileThenTheOnlineFetchAppends) {
  std::filesystem::create_directories(cache_);
  DataManager::WriteFileText(CacheFile("data.txt"), "f\tu\nt\n1\tcached.one\n");
  // The two-digit year must not be read as 2030, which would be later than the release date and
  // start a download.
  server_.Route("/houseads/version.txt", {200, "30.01.01"});  // older than the stored release date
  int ends = 0;
  HouseAdManager::AddLoadNativeDataEndAction(nullptr, [&] { ++ends; });
  // Set before the manager's first frame, because the start chooses between the cached file and
  // the fetch.
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  MakeManager();
  Step();  // Start
  EXPECT_TRUE(HouseAdManager::LoadedNativeData());
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(PackagesOf(HouseAdManager::NativeBoostDatas()), std::vector<std::string>{"cached.one"});
  // Long enough for a fetch to have reached the server, so zero hits means that the manager is
  // waiting for the connection.
  Run(1.5f);
  EXPECT_EQ(server_.Hits("/houseads/version.txt"), 0);
  engine::Application::SetInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
  ASSERT_TRUE(StepUntil([&] { return ends == 1; }));
  // The second parse appends to the lists instead of replacing them, so the cached entry appears
  // twice.
  EXPECT_EQ(PackagesOf(HouseAdManager::NativeBoostDatas()), (std::vector<std::string>{"cached.one", "cached.one"}));
  EXPECT_EQ(server_.Hits("/houseads/data.txt"), 0);
}

// Takes one ad from the data file to the opened store page: the view waits for the catalogue,
// fills in its texts, plays the downloaded video and handles the click.
TEST_F(HouseAdsTest, NativeViewShowsTheVideoAndOpensTheStoreOnClick) {
  server_.Route("/houseads/version.txt", {200, "21.03.15"});
  server_.Route("/houseads/data.txt",
                {200, "f\t" + server_.Url("/videos") + "\nt\n1\tgame.one\thttps://store/one\t\t\t../../escape.mp4\tGame One\tc\n"});
  server_.Route("/videos/../../escape.mp4", {200, "VIDEO"});
  server_.Route("/escape.mp4", {200, "VIDEO"});  // where a client may resolve the dots

  // Authored parts are in place before the view wakes.
  auto* viewObject = engine::GameObject::Create("HouseAdNative", true);
  viewObject->SetActive(false);
  auto make = [&](const char* name) { return engine::GameObject::Create(name, viewObject->transform(), true); };
  engine::GameObject* ad = make("ad");
  engine::GameObject* noAd = make("noAd");
  engine::GameObject* loading = make("loading");
  engine::GameObject* soon = make("soon");
  engine::GameObject* videoObject = engine::GameObject::Create("video", ad->transform(), true);
  // Position and scale differ from the defaults, so the checks after playback would notice if the
  // view had reset either of them.
  videoObject->rectTransform()->anchoredPosition = {5, 6};
  videoObject->transform()->SetLocalScale(glm::vec3(2.0f));
  auto* view = viewObject->AddComponent<HouseAdNative>();
  view->ad = ad;
  view->noAd = noAd;
  view->loadingImage = loading;
  view->commingSoonText = soon;
  view->video = videoObject->AddComponent<standard::VideoPlayer>();
  view->gameName = make("name")->AddComponent<engine::Text>();
  view->button = viewObject->AddComponent<engine::Button>();
  // The view wakes here, with its fields assigned, and attaches its click handler to the button.
  viewObject->SetActive(true);
  // Waking must attach exactly one handler. The test calls the first element later, so it has to
  // stop here if the list is empty.
  ASSERT_EQ(view->button->onClick.size(), 1u);

  MakeManager();
  ASSERT_TRUE(StepUntil([&] { return HouseAdManager::LoadedNativeData(); }));
  EXPECT_TRUE(ad->ActiveSelf());
  EXPECT_EQ(view->gameName->text, "Game One");
  EXPECT_EQ(HouseAdManager::NativeShowNum(), 1);
  // The download and the preparation take several frames, and the loading image is hidden only
  // after that, so both are waited for.
  ASSERT_TRUE(StepUntil([&] { return view->video->IsPrepared() && !loading->ActiveSelf(); }));
  Step(20);
  EXPECT_EQ(videoObject->transform()->Parent(), ad->transform());
  EXPECT_EQ(videoObject->rectTransform()->anchoredPosition, glm::vec2(5, 6));
  EXPECT_EQ(videoObject->transform()->LocalScale(), glm::vec3(2.0f));
  // The traversal-looking video name stayed inside the cache folder.
  EXPECT_EQ(std::filesystem::path(view->video->Url()).parent_path(), engine::Web::TemporaryCachePath());
  // The content shows that the path names the file that was really fetched, not just a well-formed
  // name.
  EXPECT_EQ(DataManager::ReadFileText(view->video->Url()), "VIDEO");
  for (const auto& entry : std::filesystem::directory_iterator(cache_.parent_path()))
    EXPECT_NE(entry.path().filename(), "escape.mp4");

  view->button->onClick[0](engine::Var(), engine::Var());
  EXPECT_EQ(opened_, std::vector<std::string>{"https://store/one"});
  EXPECT_TRUE(HouseAdManager::NativeClicked());
  // While the "no ad" object is showing, a click must not open a store page, so the number of
  // opened pages stays at one.
  noAd->SetActive(true);
  view->OnClickButton();
  EXPECT_EQ(opened_.size(), 1u);
}

// Views register for the end of loading when they wake, before any manager exists. One of the two
// is destroyed in between, so its entry must be dropped without being called.
TEST_F(HouseAdsTest, ViewWithNothingToShowSwitchesItselfOffAndADestroyedViewIsDropped) {
  server_.Route("/houseads/version.txt", {200, "21.03.15"});
  server_.Route("/houseads/data.txt", {200, "f\tu\nt\n1\tgame.one\n"});
  auto* gone = engine::GameObject::Create("gone", true)->AddComponent<HouseAdNative>();
  engine::DestroyImmediate(gone->gameObject());
  auto* view = engine::GameObject::Create("view", true)->AddComponent<HouseAdNative>();
  // The only entry in the data file counts as installed, so the remaining view has nothing to
  // offer and deactivates its object.
  MakeManager({"game.one"});
  ASSERT_TRUE(StepUntil([&] { return HouseAdManager::LoadedNativeData(); }));
  EXPECT_FALSE(view->gameObject()->ActiveSelf());
  EXPECT_EQ(HouseAdManager::LoadNativeDataEndAction.size(), 1u);
}

TEST_F(HouseAdsTest, StoredDatesAndPopupState) {
  // Nothing is stored yet, so the date comes from the release facts, and a change to them takes
  // effect at once. After the update below the stored date is used instead.
  publish_->releaseYear = 2019;  // read at each access
  EXPECT_EQ(HouseAdManager::LastUpdateHouseAdPopup(), (DataManager::DateTime{2019, 1, 1, 0}));
  HouseAdManager::UpdateLastHouseAdPopupDate({2022, 5, 6, 7});
  EXPECT_EQ(HouseAdManager::LastUpdateHouseAdPopup(), (DataManager::DateTime{2022, 5, 6, 7}));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("HouseAdPopupHour"), 7);
  EXPECT_TRUE(HouseAdManager::HouseAdPopupState());
  HouseAdManager::SetHouseAdPopupState(false);
  // The fallback of 1 shows that the 0 was really written and is not just a missing key.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("HouseAdPopupState", 1), 0);
}

}  // namespace
