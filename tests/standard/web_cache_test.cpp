// The web cache against a loopback server: cached texts, images and videos
// (a cache hit sends nothing), the bounded fetch retries and the loads that
// end when they give up, image kinds and the size cap, cache writes that
// never follow a planted link, cache names that cannot leave the folder,
// and the shared text, date, enumeration and colour helpers.
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/application.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "standard/managers/data_manager.h"
#include "standard/managers/video_player.h"
#include "tests/standard/web_fixture.h"

using standard::DataManager;

namespace {

// Drives the static loads of `DataManager` against a loopback server, where the scripted answers
// decide what each try receives and the hit counts show what was really requested. The usual path
// is to script a route, start a load, step frames until a callback, a file or a routine handle
// reports the end, and then compare hits, cached bytes and the component that received the result.
// The server answers in real time while the loads advance with the stepped frames, so a test has
// to step before it can expect an answer. `SetUp` creates the manager before a test body runs, and
// the base fixture points the cache at a path cleared for that test. The last tests cover helpers
// that need no network.
class WebCacheTest : public standard_test::WebFixture {
 protected:
  // A fatal assertion here makes GoogleTest skip the test body, so no test runs without a server
  // or with a null `manager_`.
  void SetUp() override {
    ASSERT_TRUE(server_.Ok());
    manager_ = MakeDataManager();
  }
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // next load looks for them. Binary mode keeps them unchanged. The folder must already exist, and
  // a failed write is not reported.
  static void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }
  // Borrowed pointer to the component made in `SetUp`. Tests use it to start routines themselves,
  // mostly where they need the handle; the static loads are called without it.
  DataManager* manager_ = nullptr;
};

TEST_F(WebCacheTest, CachedTextIsFetchedOnceThenReadFromTheFileEvenOffline) {
  server_.Route("/texts/a.txt", {200, "first\tline\n"});
  const std::string local = CacheFile("sub/a.txt");  // the folder is made for texts
  // The old value matters: no frame is stepped before the emptiness check below, so the load must
  // clear the result at once and not only when the answer arrives.
  auto result = std::make_shared<std::string>("stale");
  DataManager::LoadCachedWebText(result, local, server_.Url("/texts/a.txt"));
  EXPECT_TRUE(result->empty());
  // The wait is on the file but the text is checked next, so the text has to be in place by the
  // time the file exists.
  ASSERT_TRUE(StepUntil([&] { return std::filesystem::exists(local); }));
  EXPECT_EQ(*result, "first\tline\n");
  EXPECT_EQ(DataManager::ReadFileText(local), "first\tline\n");

  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  auto again = std::make_shared<std::string>();
  DataManager::LoadCachedWebText(again, local, server_.Url("/texts/a.txt"));
  EXPECT_EQ(*again, "first\tline\n");  // at once, from the file
  // Half a second of frames gives a stray request time to show up in the hit count, which must
  // stay at the one from the first load.
  Run(0.5f);
  EXPECT_EQ(server_.Hits("/texts/a.txt"), 1);
}

TEST_F(WebCacheTest, FetchAndParseRetriesAfterErrorsAndTimeOutsThenGivesUpAfterEleven) {
  // Starts from the fixture's defaults so that the other options stay as they are. The shorter
  // limit replaces 2000 ms, so the stalled answer costs little of the 15 s of wall time that
  // `StepUntil` allows.
  engine::WebRequestOptions quick = engine::Web::DefaultOptions();
  quick.timeoutMs = 200;
  engine::Web::SetDefaultOptions(quick);
  const web_test::HttpResponse stall{200, "", true};
  // One failure of each sort comes before the success: an error status, a time-out, then a server
  // error. The fourth request brings the text, hence four hits and a single call of the parser.
  server_.Route("/flaky", {{404, "no"}, stall, {500, "later"}, {200, "v1\tpayload"}});
  server_.Route("/gone", {404, "never"});
  std::vector<std::string> parsed;
  int goneParsed = 0;
  manager_->StartCoroutine(
      DataManager::LoadWebTextAndParseRoutine(server_.Url("/flaky"), [&](const std::string& t) { parsed.push_back(t); }));
  // The parser must never run for this route, so the handle is the only sign that the routine has
  // ended. Both lambdas hold references to locals, which have to outlive the routines' use of
  // them.
  auto gone = manager_->StartCoroutine(
      DataManager::LoadWebTextAndParseRoutine(server_.Url("/gone"), [&](const std::string&) { ++goneParsed; }));
  ASSERT_TRUE(StepUntil([&] { return !parsed.empty() && gone.IsDone(); }));
  EXPECT_EQ(parsed, std::vector<std::string>{"v1\tpayload"});
  EXPECT_EQ(server_.Hits("/flaky"), 4);
  EXPECT_EQ(goneParsed, 0);
  // Eleven counts all the requests: the first one and ten retries.
  EXPECT_EQ(server_.Hits("/gone"), 11);
}

TEST_F(WebCacheTest, FetchWaitsForTheNetworkBeforeTheFirstRequest) {
  server_.Route("/t", {200, "ok"});
  // Must come before the routine starts, or the first request could go out while the network still
  // counts as reachable.
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  std::string got;
  manager_->StartCoroutine(DataManager::LoadWebTextAndParseRoutine(server_.Url("/t"), [&](const std::string& t) { got = t; }));
  Run(2.0f);
  EXPECT_EQ(server_.Hits("/t"), 0);
  // A carrier network is enough to release the waiting fetch.
  engine::Application::SetInternetReachability(engine::NetworkReachability::ViaCarrierDataNetwork);
  ASSERT_TRUE(StepUntil([&] { return !got.empty(); }));
  EXPECT_EQ(got, "ok");
}

TEST_F(WebCacheTest, WebTextTreatsAnEmptyAnswerAsAFailure) {
  // The first answer has a success status but no body. It has to be retried like an error, which
  // gives two hits.
  server_.Route("/v", {{200, ""}, {200, "21.03.15"}});
  auto result = std::make_shared<std::string>();
  manager_->StartCoroutine(DataManager::LoadWebTextRoutine(result, server_.Url("/v")));
  ASSERT_TRUE(StepUntil([&] { return !result->empty(); }));
  EXPECT_EQ(*result, "21.03.15");
  EXPECT_EQ(server_.Hits("/v"), 2);
}

TEST_F(WebCacheTest, ImageRetriesUntilItIsAPictureCachesItAndReusesTheFile) {
  const std::string png = web_test::PngBytes(4, 3);
  // The second answer has status 200 but holds HTML, so the status alone cannot end the retries;
  // the bytes must be a picture as well.
  server_.Route("/img.png", {{404, "missing"}, {200, "<html>not a picture</html>"}, {200, png}});
  auto* raw = engine::GameObject::Create("raw", true)->AddComponent<engine::Image>();
  const std::string local = CacheFile("img.png");
  // The image and video tests make the folder themselves, while the first text test leaves that to
  // the load.
  std::filesystem::create_directories(cache_);
  int finished = 0;
  DataManager::LoadCachedWebImage(local, server_.Url("/img.png"), raw, [&] { ++finished; });
  ASSERT_TRUE(StepUntil([&] { return finished > 0; }));
  EXPECT_EQ(server_.Hits("/img.png"), 3);
  ASSERT_TRUE(raw->texture);
  EXPECT_EQ(raw->texture->Width(), 4);
  EXPECT_EQ(raw->texture->GetPixel(0, 0), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(DataManager::ReadFileText(local), png);
  // The same object, not an equal one: the cache hands out the texture that the component already
  // shows and does not decode a second copy.
  EXPECT_EQ(DataManager::LoadedTexture(local).get(), raw->texture.get());

  // A cache hit: decoded from the file in the start, nothing sent.
  auto* second = engine::GameObject::Create("raw2", true)->AddComponent<engine::Image>();
  DataManager::LoadCachedWebImage(local, server_.Url("/img.png"), second, [&] { ++finished; });
  // No frame has been stepped since the call, so on a cache hit the finish callback runs before
  // `LoadCachedWebImage` returns. Whatever a callback uses must be ready before the load is
  // started.
  EXPECT_EQ(finished, 2);
  EXPECT_TRUE(second->texture);
  Run(0.2f);
  EXPECT_EQ(server_.Hits("/img.png"), 3);
}

// A download cut short is a failed one: fetched again within the bounded
// retries, never cached, and the whole image is what is kept.
TEST_F(WebCacheTest, TruncatedImagesAreFetchedAgainAndNeverCached) {
  for (const bool png : {false, true}) {
    SCOPED_TRACE(png ? "PNG" : "JPEG");
    const std::string whole = web_test::VariedImage(512, png);
    const std::string path = png ? "/cut.png" : "/cut.jpg";
    // Both cut answers have status 200 and begin like a real image, so only the missing rest can
    // give them away. The third answer is complete, hence three hits.
    server_.Route(path, {{200, whole.substr(0, 700)}, {200, whole.substr(0, whole.size() * 6 / 10)}, {200, whole}});
    auto* raw = engine::GameObject::Create("raw", true)->AddComponent<engine::Image>();
    const std::string local = CacheFile(path.substr(1));
    std::filesystem::create_directories(cache_);
    bool finished = false;
    DataManager::LoadCachedWebImage(local, server_.Url(path), raw, [&] { finished = true; });
    ASSERT_TRUE(StepUntil([&] { return finished; }));
    EXPECT_EQ(server_.Hits(path), 3);
    ASSERT_TRUE(raw->texture);
    EXPECT_EQ(raw->texture->Width(), 512);
    // Comparing inside `EXPECT_TRUE` keeps a failure from printing the whole binary image.
    EXPECT_TRUE(DataManager::ReadFileText(local) == whole) << "only the whole image is cached";
  }
}

TEST_F(WebCacheTest, DamagedCachedImageIsFetchedAgainAndReplaced) {
  const std::string png = web_test::PngBytes();
  server_.Route("/p.png", {200, png});
  const std::string local = CacheFile("p.png");
  std::filesystem::create_directories(cache_);
  struct Case {
    const char* name;
    std::string cached;
  };
  // The three cases stop at different depths. Five bytes are less than the 8-byte PNG signature.
  // Thirty bytes hold the signature, the 8 bytes of length and type and the 13 data bytes of the
  // header chunk (29 in all), plus one byte of its checksum, so they look like a PNG but contain
  // no pixels.
  const std::vector<Case> cases = {
      {"not an image", "GIF89a..."},
      {"signature cut short", png.substr(0, 5)},
      {"signature with a broken body", png.substr(0, 30)},
  };
  int expectedHits = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Overwrites the good copy that the previous round left behind; without this the next round
    // would be a plain cache hit.
    WriteFile(local, c.cached);
    bool done = false;
    // A null image is allowed: the file is still fetched, cached and reported as finished.
    DataManager::LoadCachedWebImage(local, server_.Url("/p.png"), nullptr, [&] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    // All rounds share one route, so its count is a running total: 1, 2, 3.
    EXPECT_EQ(server_.Hits("/p.png"), ++expectedHits);
    EXPECT_EQ(DataManager::ReadFileText(local), png);
  }
}

TEST_F(WebCacheTest, VideoIsDownloadedOnceWithRetriesAndBecomesThePlayersSource) {
  server_.Route("/videos/intro.mp4", {{503, "busy"}, {200, "MP4DATA"}});
  auto* player = engine::GameObject::Create("video")->AddComponent<standard::VideoPlayer>();
  std::filesystem::create_directories(cache_);
  const std::string local = CacheFile("intro.mp4");
  int finished = 0;
  DataManager::LoadCachedWebVideo(local, server_.Url("/videos/intro.mp4"), player, [&] { ++finished; });
  ASSERT_TRUE(StepUntil([&] { return finished > 0; }));
  EXPECT_EQ(server_.Hits("/videos/intro.mp4"), 2);
  // The player is given the local path, not the web address.
  EXPECT_EQ(player->Url(), local);
  EXPECT_EQ(DataManager::ReadFileText(local), "MP4DATA");
  EXPECT_FALSE(std::filesystem::exists(local + ".part"));

  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  DataManager::LoadCachedWebVideo(local, server_.Url("/videos/intro.mp4"), player, [&] { ++finished; });
  // Unlike the image hit above, this check allows two frames for the callback to run.
  Step(2);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(server_.Hits("/videos/intro.mp4"), 1 + 1);
}

TEST_F(WebCacheTest, CacheNamesFromAddressesNeverLeaveTheCacheFolder) {
  // The folder exists once this returns (`TheCacheFolderIsOursOrAPrivateOneForTheRun` checks
  // that), so the download at the end has a place to land.
  const std::filesystem::path folder = engine::Web::TemporaryCachePath();
  struct Case {
    std::string name;
    bool kept;  // plain names are used as they are
  };
  // Some entries turn on a single detail. The percent-encoded name is refused as written, without
  // being decoded. The name with a NUL needs its explicit length of 12, or the string would end
  // after "nul" and be a plain name. The 200 letters are plain characters, so only their number
  // rules them out.
  const std::vector<Case> cases = {
      {"intro.mp4", true},
      {"house_ad-data.txt", true},
      {"..", false},
      {".", false},
      {"", false},
      {".hidden", false},
      {"../../etc/passwd", false},
      {"..\\..\\evil.mp4", false},
      {"a/b.mp4", false},
      {"/etc/passwd", false},
      {"%2e%2e%2fx.mp4", false},
      {"clip.mp4?token=1&x=../y", false},
      {std::string("nul\0byte.mp4", 12), false},
      {std::string(200, 'a'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string safe = DataManager::SafeCacheFileName(c.name);
    EXPECT_EQ(safe == c.name, c.kept);
    EXPECT_EQ(safe.find('/'), std::string::npos);
    EXPECT_EQ(safe.find('\\'), std::string::npos);
    // `front()` needs a non-empty string, so even the empty name must be replaced by one with
    // characters in it.
    EXPECT_NE(safe.front(), '.');
    // Normalising folds any ".." in the text of the path, so a name that climbs out changes the
    // parent and is noticed without a file being there.
    const std::filesystem::path full = std::filesystem::path(DataManager::CachePath(c.name)).lexically_normal();
    EXPECT_EQ(full.parent_path(), folder.lexically_normal());
  }
  // Names that are replaced must still differ from each other, or two addresses would share one
  // cached file.
  EXPECT_NE(DataManager::SafeCacheFileName("../a.mp4"), DataManager::SafeCacheFileName("../b.mp4"));
  EXPECT_EQ(DataManager::SafeCacheFileName("../../evil.mp4").substr(20), ".mp4");  // "web-" + 16 hex digits

  // A download through such a name lands inside the folder.
  server_.Route("/v/..%2F..%2Fescape.mp4", {200, "X"});
  const std::string url = server_.Url("/v/..%2F..%2Fescape.mp4");
  // The name is what follows the last slash, so the "../../" in front drops out and
  // "..%2F..%2Fescape.mp4" remains. That is no plain name, so `CachePath` puts a replacement in
  // its place.
  const std::string local = DataManager::CachePath(DataManager::GetFileNameFromUrl("../../" + url));
  bool done = false;
  DataManager::LoadCachedWebVideo(local, url, nullptr, [&] { done = true; });
  ASSERT_TRUE(StepUntil([&] { return done; }));
  EXPECT_EQ(std::filesystem::path(local).parent_path(), folder);
  EXPECT_EQ(DataManager::ReadFileText(local), "X");
}

// A JPEG whose first segment is an Exif APP1 in place of the JFIF APP0,
// as cameras and phones write them.
std::string ExifJpeg(int w, int h) {
  const std::string jfif = web_test::JpegBytes(w, h);
  // The size check makes the indexing below valid. An empty result tells the caller that the
  // source did not begin with the expected APP0 segment.
  if (jfif.size() < 20 || static_cast<unsigned char>(jfif[3]) != 0xE0) return {};
  // The segment length is big-endian, counts its own two bytes but not the marker, and starts at
  // offset 4. A length of 16 therefore ends the segment at offset 20. Without the casts, bytes
  // from 0x80 up could turn negative where `char` is signed.
  const size_t app0End = 4 + ((static_cast<unsigned char>(jfif[4]) << 8) | static_cast<unsigned char>(jfif[5]));
  // The literal is split after \x10 because the E of "Exif" is a hex digit and would be read as
  // part of the escape. The explicit size keeps the embedded zeros: 2 marker bytes plus a segment
  // length of 16 (2 + 6 + 8) make 18.
  const std::string app1("\xFF\xE1\x00\x10"
                         "Exif\x00\x00"
                         "II*\x00\x08\x00\x00\x00",
                         18);
  return jfif.substr(0, 2) + app1 + jfif.substr(app0End);
}

TEST_F(WebCacheTest, JpegsOfEitherHeaderAreTakenAtTheFirstFetch) {
  std::filesystem::create_directories(cache_);
  const std::vector<std::pair<const char*, std::string>> images = {
      {"jfif", web_test::JpegBytes(6, 5)},
      {"exif", ExifJpeg(6, 5)},
  };
  for (const auto& [name, bytes] : images) {
    SCOPED_TRACE(name);
    // Catches an empty result from `ExifJpeg`, which would otherwise be served as an empty answer.
    ASSERT_FALSE(bytes.empty());
    const std::string path = std::string("/") + name + ".jpg";
    server_.Route(path, {200, bytes});
    auto* raw = engine::GameObject::Create(name, true)->AddComponent<engine::Image>();
    bool done = false;
    DataManager::LoadCachedWebImage(CacheFile(std::string(name) + ".jpg"), server_.Url(path), raw, [&] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    // A header check that refused one of the kinds would show up here as retries.
    EXPECT_EQ(server_.Hits(path), 1);
    ASSERT_TRUE(raw->texture);
    EXPECT_EQ(raw->texture->Width(), 6);
    EXPECT_EQ(raw->texture->Height(), 5);
  }
}

// Downloads that never succeed stop after a bounded number of tries, with
// growing pauses, and the finish event still runs so no caller waits for
// ever. A picture declaring 12000 x 12000 counts as a failure: it is never
// decoded, cached or shown.
TEST_F(WebCacheTest, ImageAndVideoLoadsGiveUpAfterBoundedRetriesAndStillFinish) {
  std::string huge = web_test::PngBytes(4, 4);
  // A PNG keeps its width at offset 16 and its height at offset 20, four bytes each, big-endian:
  // 0x2EE0 is 46 * 256 + 224 = 12000. The explicit length is needed because the value begins with
  // zero bytes.
  for (size_t at : {16u, 20u}) huge.replace(at, 4, std::string("\x00\x00\x2e\xe0", 4));  // 12000
  server_.Route("/huge.png", {200, huge});
  server_.Route("/down.png", {503, "busy"});
  server_.Route("/down.mp4", {503, "busy"});
  std::filesystem::create_directories(cache_);
  auto* raw = engine::GameObject::Create("raw", true)->AddComponent<engine::Image>();
  auto* player = engine::GameObject::Create("video")->AddComponent<standard::VideoPlayer>();
  int finished = 0;
  // This clock follows the stepped frames: at least 30 s must pass on it although `StepUntil`
  // gives up after 15 s of wall time.
  const double start = engine::Time::RealtimeSinceStartup();
  DataManager::LoadCachedWebImage(CacheFile("huge.png"), server_.Url("/huge.png"), raw, [&] { ++finished; });
  DataManager::LoadCachedWebImage(CacheFile("down.png"), server_.Url("/down.png"), nullptr, [&] { ++finished; });
  DataManager::LoadCachedWebVideo(CacheFile("down.mp4"), server_.Url("/down.mp4"), player, [&] { ++finished; });
  // The three loads run side by side, so their pauses overlap and do not add up.
  ASSERT_TRUE(StepUntil([&] { return finished == 3; }));
  // The listed pauses sum to 31 s, and the check below asks for 30, which leaves a second of
  // margin.
  const double took = engine::Time::RealtimeSinceStartup() - start;
  for (const char* path : {"/huge.png", "/down.png", "/down.mp4"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(server_.Hits(path), DataManager::kMediaAttempts);
  }
  // The pauses between the tries grow: 1 + 2 + 4 + 8 + 16 s of game time.
  EXPECT_GE(took, 30.0);
  EXPECT_FALSE(raw->texture);
  EXPECT_TRUE(player->Url().empty());
  // Covers partial downloads too: no temporary file may remain after giving up.
  EXPECT_TRUE(std::filesystem::is_empty(cache_));
  // Longer than the 16 s pause before the last try, and than the 32 s that another doubling would
  // give, so a further retry would be counted.
  Run(60.0f);
  EXPECT_EQ(server_.Hits("/down.mp4"), DataManager::kMediaAttempts) << "no retries after giving up";
}

TEST_F(WebCacheTest, CachedTextEndsWithoutAFileWhenTheFetchGivesUp) {
  auto result = std::make_shared<std::string>();
  const std::string local = CacheFile("t.txt");
  // The routine is started directly for its handle, since neither the text nor the file will ever
  // signal the end. No route is set for "/none", yet the server counts its requests.
  auto routine = manager_->StartCoroutine(DataManager::LoadCachedWebTextRoutine(result, local, server_.Url("/none")));
  ASSERT_TRUE(StepUntil([&] { return routine.IsDone(); }));
  EXPECT_EQ(server_.Hits("/none"), 11);
  EXPECT_TRUE(result->empty());
  EXPECT_FALSE(std::filesystem::exists(local));
}

// Whatever sits in the cache folder under a name the writer might use (a
// link to another file at the target itself or at a temporary name), a
// cache write never writes through it: the file it points to is unchanged
// and the cached copy is a plain file of its own.
TEST_F(WebCacheTest, CacheWritesNeverFollowAPlantedLink) {
  // Sits beside the cache folder, not in it, so the fixture's clean-up does not reach it and the
  // test removes it itself.
  const std::filesystem::path outside = cache_.string() + "-victim";
  std::ofstream(outside) << "precious";
  std::filesystem::create_directories(cache_);
  server_.Route("/clip.mp4", {200, "VIDEO"});
  server_.Route("/t.txt", {200, "TEXT"});
  // "t.txt" is the final name itself; the others are names a writer might pick for its temporary
  // file, among them the unfilled pattern with the literal X's. "clip.mp4" is left free, so the
  // finished video adds one entry: 5 + 1 = 6.
  const std::vector<std::string> planted = {"clip.mp4.part", "t.txt.part", "t.txt.tmp", "clip.mp4.XXXXXX", "t.txt"};
  for (const std::string& name : planted) std::filesystem::create_symlink(outside, cache_ / name);

  bool done = false;
  DataManager::LoadCachedWebVideo(CacheFile("clip.mp4"), server_.Url("/clip.mp4"), nullptr, [&] { done = true; });
  ASSERT_TRUE(StepUntil([&] { return done; }));
  EXPECT_TRUE(DataManager::WriteFileText(CacheFile("t.txt"), "TEXT"));

  EXPECT_EQ(DataManager::ReadFileText(outside.string()), "precious");
  for (const char* name : {"clip.mp4", "t.txt"}) {
    SCOPED_TRACE(name);
    // Both checks are needed: `is_regular_file` follows links and would also accept a link to a
    // regular file.
    EXPECT_FALSE(std::filesystem::is_symlink(cache_ / name));
    EXPECT_TRUE(std::filesystem::is_regular_file(cache_ / name));
  }
  EXPECT_EQ(DataManager::ReadFileText(CacheFile("clip.mp4")), "VIDEO");
  EXPECT_EQ(DataManager::ReadFileText(CacheFile("t.txt")), "TEXT");
  // No temporary is left behind: the planted names (the link at t.txt now
  // replaced by the copy) and the new clip.mp4.
  const auto entries = std::distance(std::filesystem::directory_iterator(cache_), std::filesystem::directory_iterator());
  EXPECT_EQ(entries, static_cast<std::ptrdiff_t>(planted.size() + 1));
  // The overload with an error code does not throw, so a failed clean-up cannot fail the test.
  std::error_code ec;
  std::filesystem::remove(outside, ec);
}

// A link planted at a cached name is no cached copy: reading refuses it
// (it would serve any file the user can read), so the text is fetched and
// the link replaced by the real copy, and a link at a video's name is
// downloaded over.
TEST_F(WebCacheTest, CachedFilesAreNeverReadThroughAPlantedLink) {
  const std::filesystem::path secret = cache_.string() + "-secret.txt";
  std::ofstream(secret) << "secret";
  std::filesystem::create_directories(cache_);
  std::filesystem::create_symlink(secret, cache_ / "data.txt");
  std::filesystem::create_symlink(secret, cache_ / "clip.mp4");
  server_.Route("/data.txt", {200, "FRESH"});
  server_.Route("/clip.mp4", {200, "VIDEO"});

  // No value, as opposed to an empty string, tells a refused file from one that is blank.
  EXPECT_EQ(DataManager::ReadFileText(CacheFile("data.txt")), std::nullopt);
  auto result = std::make_shared<std::string>();
  DataManager::LoadCachedWebText(result, CacheFile("data.txt"), server_.Url("/data.txt"));
  // The wait ends when the name stops being a link, and the text is compared right after, so the
  // result must be set before the link is replaced.
  ASSERT_TRUE(StepUntil([&] { return !std::filesystem::is_symlink(cache_ / "data.txt"); }));
  EXPECT_EQ(*result, "FRESH");
  bool done = false;
  DataManager::LoadCachedWebVideo(CacheFile("clip.mp4"), server_.Url("/clip.mp4"), nullptr, [&] { done = true; });
  ASSERT_TRUE(StepUntil([&] { return done; }));
  EXPECT_EQ(server_.Hits("/data.txt"), 1);
  EXPECT_EQ(server_.Hits("/clip.mp4"), 1);
  EXPECT_EQ(DataManager::ReadFileText(CacheFile("data.txt")), "FRESH");
  EXPECT_EQ(DataManager::ReadFileText(CacheFile("clip.mp4")), "VIDEO");
  EXPECT_EQ(DataManager::ReadFileText(secret.string()), "secret");
  std::error_code ec;
  std::filesystem::remove(secret, ec);
}

// The cache folder is used only when it is a real folder of this user's,
// and then made private; a link or a file there gives a private folder of
// the run's own, and nothing is made through the link.
TEST_F(WebCacheTest, TheCacheFolderIsOursOrAPrivateOneForTheRun) {
  namespace fs = std::filesystem;
  const fs::path elsewhere = cache_.string() + "-elsewhere";
  // `make` builds what sits at the cache path before the folder is chosen, and `used` tells
  // whether that path must then be accepted.
  struct Case {
    const char* what;
    std::function<void()> make;
    bool used;
  };
  const std::vector<Case> cases = {
      {"a missing folder", [] {}, true},
      {"an existing folder open to everyone",
       [&] {
         fs::create_directories(cache_);
         fs::permissions(cache_, fs::perms::all);
       },
       true},
      {"a link to a folder",
       [&] {
         fs::create_directories(elsewhere);
         fs::create_symlink(elsewhere, cache_);
       },
       false},
      {"a file", [&] { std::ofstream(cache_) << "x"; }, false},
  };
  // `cases` is const, so the entry that depends on the user is added to a copy.
  std::vector<Case> all = cases;
  // Only the superuser can give a folder to another user.
  if (::geteuid() == 0) {
    all.push_back({"a folder another user owns",
                   [&] {
                     fs::create_directories(cache_);
                     // A failed assertion leaves only this lambda, not the test: the round goes
                     // on, but the failure is recorded.
                     ASSERT_EQ(::chown(cache_.c_str(), 65534, 65534), 0);
                   },
                   false});
  }
  for (const Case& c : all) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    // Removing a link does not touch its target, so the other folder is cleared on its own.
    fs::remove_all(cache_, ec);
    fs::remove_all(elsewhere, ec);
    c.make();
    // The chosen folder stays the same for the run, so the path is set again after each `make` to
    // have the new state judged.
    engine::Web::SetTemporaryCachePath(cache_);
    const fs::path folder = engine::Web::TemporaryCachePath();
    EXPECT_EQ(folder == cache_, c.used) << folder;
    // `symlink_status` does not follow links, so a link to a folder would not pass as a directory.
    EXPECT_EQ(fs::symlink_status(folder).type(), fs::file_type::directory);
    // The mask leaves just the read, write and execute bits. The folder opened to everyone has to
    // come back with the owner's bits alone.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(engine::Web::TemporaryCachePath(), folder) << "the same folder for the whole run";
    if (!c.used) {
      EXPECT_TRUE(DataManager::WriteFileText((folder / "t.txt").string(), "T"));
      EXPECT_FALSE(fs::exists(elsewhere / "t.txt"));
      // The replacement folder is not at `cache_`, so the fixture would leave it behind.
      fs::remove_all(folder, ec);
    }
  }
  std::error_code ec;
  fs::remove_all(cache_, ec);
  fs::remove_all(elsewhere, ec);
}

TEST(DataManagerHelpersTest, FileNamesDatesListsEnumsAndColours) {
  EXPECT_EQ(DataManager::GetFileNameFromUrl("https://x.example/videos/intro.mp4"), "intro.mp4");
  EXPECT_EQ(DataManager::GetFileNameFromUrl("intro.mp4"), "intro.mp4");
  // An address ending in a slash gives an empty name, which `SafeCacheFileName` then replaces.
  EXPECT_EQ(DataManager::GetFileNameFromUrl("https://x.example/"), "");

  using D = DataManager::DateTime;
  // The accepted form is yy.mm.dd with an optional .hh, at the very start of the text; a missing
  // hour becomes 0 and anything after a tab or line end is ignored. Two-digit years turn over
  // between 29 (2029) and 30 (1930). Each field needs exactly two digits and a real calendar
  // value, so 24.02.29 passes and 23.02.29 does not.
  const std::vector<std::pair<std::string, std::optional<D>>> dates = {
      {"21.03.15", D{2021, 3, 15, 0}},
      {"21.03.15.09\tignored\nnext\t1", D{2021, 3, 15, 9}},
      {"29.12.31\r\n", D{2029, 12, 31, 0}},
      {"30.01.01", D{1930, 1, 1, 0}},
      {"99.06.30.23", D{1999, 6, 30, 23}},
      {"24.02.29", D{2024, 2, 29, 0}},
      {"23.02.29", std::nullopt},
      {"21.13.01", std::nullopt},
      {"21.03.15.24", std::nullopt},
      {"2021.03.15", std::nullopt},
      {"21.3.15", std::nullopt},
      {"21.03", std::nullopt},
      {"21.03.15.09.30", std::nullopt},
      {"", std::nullopt},
      {"version\t21.03.15", std::nullopt},
  };
  for (const auto& [text, want] : dates) {
    SCOPED_TRACE(text);
    EXPECT_EQ(DataManager::GetDateTime(text), want);
  }

  EXPECT_TRUE(DataManager::StringToIntList("").empty());
  EXPECT_EQ(DataManager::StringToIntList("3,1,2"), (std::vector<int>{3, 1, 2}));
  // Spaces around a number are trimmed, and an entry that is not wholly a number is dropped, not
  // read as 0: "7z" does not give 7, so three values remain of six entries.
  EXPECT_EQ(DataManager::StringToIntList(" 4 ,-5,x,,7z,+8"), (std::vector<int>{4, -5, 8}));

  enum class Kind { first, foo, Bar };
  constexpr std::array<std::pair<std::string_view, Kind>, 3> kinds = {
      {{"first", Kind::first}, {"foo", Kind::foo}, {"Bar", Kind::Bar}}};
  // Spaces and letter case are ignored on both sides, as "BAR" matching "Bar" shows. An unknown
  // name falls back to `first` without any error.
  EXPECT_EQ(DataManager::GetEnumFromString<Kind>(" Foo ", kinds), Kind::foo);
  EXPECT_EQ(DataManager::GetEnumFromString<Kind>("BAR", kinds), Kind::Bar);
  EXPECT_EQ(DataManager::GetEnumFromString<Kind>("nothing", kinds), Kind::first);

  const engine::Color c{0.8f, 0.4f, 0.2f, 0.3f};
  // The ratio is the share taken away: 0 keeps the colour and 1 gives black. Alpha is not scaled
  // but set to 1, here from 0.3.
  EXPECT_EQ(DataManager::ReduceColorValueByRatio(c, 0), (engine::Color{0.8f, 0.4f, 0.2f, 1}));
  EXPECT_EQ(DataManager::ReduceColorValueByRatio(c, 1), engine::Color::Black());
  EXPECT_EQ(DataManager::ConvertColorValueInHalf(c), (engine::Color{0.4f, 0.2f, 0.1f, 1}));

  const std::vector<uint8_t> png = {137, 80, 78, 71, 13, 10, 26, 10, 0};
  const std::vector<uint8_t> jfif = {255, 216, 255, 224, 0, 16, 74, 70, 73, 70};
  const std::vector<uint8_t> exifJpeg = {255, 216, 255, 225, 0, 16, 69, 120, 105, 102};
  // Despite its name, the check accepts JPEGs of both header kinds as well. It reads only the
  // start of the data, so passing it does not mean that the image can be decoded.
  EXPECT_TRUE(DataManager::CheckPngFile(png));
  EXPECT_TRUE(DataManager::CheckPngFile(jfif));
  EXPECT_TRUE(DataManager::CheckPngFile(exifJpeg));
  // Too little data is refused without reading past the end: two bytes of a JPEG, seven of the
  // eight PNG signature bytes, or none.
  EXPECT_FALSE(DataManager::CheckPngFile(std::span(exifJpeg).first(2)));
  EXPECT_FALSE(DataManager::CheckPngFile(std::span(png).first(7)));
  EXPECT_FALSE(DataManager::CheckPngFile({}));
}

TEST_F(WebCacheTest, LocalTextResources) {
  // The assets are registered under "Data/" but asked for by their bare names, so the helper adds
  // the folder. A blank asset and a missing one both give "", so a caller cannot tell them apart.
  engine::Resources::RegisterAsset("Data/names", [] { return std::make_shared<standard::TextAsset>("a,b"); });
  engine::Resources::RegisterAsset("Data/blank", [] { return std::make_shared<standard::TextAsset>(""); });
  EXPECT_EQ(DataManager::GetStringFromLocalText("names"), "a,b");
  EXPECT_EQ(DataManager::GetStringFromLocalText("blank"), "");
  EXPECT_EQ(DataManager::GetStringFromLocalText("missing"), "");
}

}  // namespace
