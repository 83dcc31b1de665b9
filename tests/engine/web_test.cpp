// Web requests against a loopback server in the test process: status
// checks, time-outs, the size cap, refused schemes, waiting from a routine,
// image decoding with its size cap, and the default cache folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/web.h"
#include "tests/engine/http_test_server.h"

namespace {

using engine::Web;
using engine::WebRequest;

// Gives each test an engine with in-memory prefs and its own loopback server. The server is
// declared after the engine, so it is destroyed first.
class WebTest : public ::testing::Test {
 protected:
  WebTest() : engine_(Config()) {}
  static engine::EngineConfig Config() {
    engine::EngineConfig c;
    c.memoryPrefs = true;
    return c;
  }
  // Steps frames until `done` holds or 10 s of wall time pass.
  template <class Fn>
  bool StepUntil(Fn done) {
    // Requests advance in real time, so the deadline uses the steady clock and not engine time.
    // The condition is tested before the deadline: one that already holds returns true without a
    // single step, and one that never holds returns false, so the caller's ASSERT_TRUE ends the
    // test instead of hanging.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      engine_.Step(1 / 60.f);
      // The pause leaves the server and the transfers real time between frames; without it the
      // loop would spin through frames far faster than 60 a second.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  engine::Engine engine_;
  web_test::HttpTestServer server_;
};

// Starts one request per row with the same options, steps until the last is done, then compares
// result, status, text and error with the table.
TEST_F(WebTest, StatusTimeoutSizeCapAndSchemeDecideTheResult) {
  ASSERT_TRUE(server_.Ok());
  // The body opens with the three bytes of a UTF-8 byte order mark. The row below expects the text
  // without them, so Text() has to drop the mark.
  server_.Route("/ok", {200, "\xEF\xBB\xBFhello\tworld\n"});
  server_.Route("/missing", {404, "no such page"});
  server_.Route("/server-error", {500, "oops"});
  server_.Route("/no-content", {204, ""});
  // This route outlasts the 300 ms limit set below, so its 200 is never seen: the row expects a
  // connection error with status 0.
  server_.Route("/slow", {200, "", true});
  server_.Route("/big", {200, std::string(5000, 'x')});
  server_.Route("/big-unsized", {200, std::string(5000, 'x'), false, true});
  engine::WebRequestOptions quick;
  quick.timeoutMs = 300;
  // Both big bodies hold 5000 bytes, 904 over this cap. Their rows keep status 200 but expect a
  // data processing error and an empty text, so no partial body is handed out.
  quick.maxBytes = 4096;

  struct Case {
    std::string url;
    WebRequest::Result result;
    long status;
    std::string text;
  };
  // A 404 or 500 still has a readable body and its own result, ProtocolError. A refused scheme
  // looks like a failed connection, with status 0 and no text.
  const std::vector<Case> cases = {
      {server_.Url("/ok"), WebRequest::Result::Success, 200, "hello\tworld\n"},
      {server_.Url("/no-content"), WebRequest::Result::Success, 204, ""},
      {server_.Url("/missing"), WebRequest::Result::ProtocolError, 404, "no such page"},
      {server_.Url("/server-error"), WebRequest::Result::ProtocolError, 500, "oops"},
      {server_.Url("/slow"), WebRequest::Result::ConnectionError, 0, ""},
      {server_.Url("/big"), WebRequest::Result::DataProcessingError, 200, ""},
      {server_.Url("/big-unsized"), WebRequest::Result::DataProcessingError, 200, ""},
      {"file:///etc/passwd", WebRequest::Result::ConnectionError, 0, ""},
      {"ftp://127.0.0.1/x", WebRequest::Result::ConnectionError, 0, ""},
  };
  std::vector<engine::WebRequestPtr> requests;
  // Starting the requests together lets them run side by side, and the pointers kept here are in
  // the same order as the rows, which the index loop below relies on.
  for (const Case& c : cases) requests.push_back(Web::Get(c.url, quick));
  ASSERT_TRUE(StepUntil([&] {
    for (auto& r : requests)
      if (!r->isDone) return false;
    return true;
  }));
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].url);
    EXPECT_EQ(requests[i]->GetResult(), cases[i].result);
    EXPECT_EQ(requests[i]->Succeeded(), cases[i].result == WebRequest::Result::Success);
    EXPECT_EQ(requests[i]->ResponseCode(), cases[i].status);
    EXPECT_EQ(requests[i]->Text(), cases[i].text);
    // The error text is empty exactly when the request succeeded, so a failure always has
    // something to report.
    EXPECT_EQ(requests[i]->Error().empty(), requests[i]->Succeeded());
  }
  // Refused schemes never reached the server.
  for (const std::string& path : server_.Paths()) EXPECT_EQ(path.find("passwd"), std::string::npos);
  // One Get causes one request on the server, with no repeat behind the caller's back.
  EXPECT_EQ(server_.Hits("/ok"), 1);
}

// Records the outcome of one awaited request. An entry in seen is the sign that the routine ran
// past its wait, which is what the test polls for.
class Fetcher : public engine::Behaviour {
  ENGINE_COMPONENT(Fetcher)
 public:
  std::string url;
  std::vector<std::string> seen;
  engine::Routine Fetch() {
    auto request = Web::Get(url);
    // Suspends the routine until the request is done. The local pointer lives in the coroutine
    // frame, so it is still there to be read after the wait.
    co_await request;
    seen.push_back(request->Succeeded() ? request->Text() : "error");
  }
};

TEST_F(WebTest, RoutineResumesOnceTheRequestIsDone) {
  ASSERT_TRUE(server_.Ok());
  server_.Route("/text", {200, "body"});
  auto* f = engine::GameObject::Create("fetcher")->AddComponent<Fetcher>();
  f->url = server_.Url("/text");
  f->StartCoroutine(f->Fetch());
  EXPECT_TRUE(f->seen.empty());  // never inside the start
  ASSERT_TRUE(StepUntil([&] { return !f->seen.empty(); }));
  EXPECT_EQ(f->seen, std::vector<std::string>{"body"});
}

// Destroys an engine while one of its requests is waiting on /slow, and checks that the request
// ends as a failure instead of staying open for ever.
TEST_F(WebTest, RequestsStillInFlightEndWhenTheEngineGoes) {
  ASSERT_TRUE(server_.Ok());
  server_.Route("/slow", {200, "", true});
  // Declared outside the inner scope so that the request object can be inspected after its engine
  // is gone.
  engine::WebRequestPtr pending;
  {
    engine::Engine inner(Config());
    pending = Web::Get(server_.Url("/slow"));
    inner.Step(1 / 60.f);
    EXPECT_FALSE(pending->isDone);
  }
  // Code that polls isDone would otherwise wait without end, since no engine is left to finish the
  // request.
  EXPECT_TRUE(pending->isDone);
  EXPECT_FALSE(pending->Succeeded());
}

TEST(WebImageTest, DecodesPngBytesAndRefusesOthers) {
  const std::string bytes = web_test::PngBytes(3, 2);
  ASSERT_FALSE(bytes.empty());
  const std::vector<uint8_t> png(bytes.begin(), bytes.end());
  std::string error;
  auto texture = Web::DecodeImage(png, error);
  ASSERT_NE(texture, nullptr) << error;
  EXPECT_EQ(texture->Width(), 3);
  EXPECT_EQ(texture->Height(), 2);
  EXPECT_EQ(texture->GetPixel(0, 0), (engine::Color{1, 0, 0, 1}));

  // Twelve bytes are the 8-byte PNG signature and the 4-byte length of the first chunk: enough to
  // look like a PNG, too little to hold a size.
  std::vector<uint8_t> damaged(png.begin(), png.begin() + 12);
  EXPECT_EQ(Web::DecodeImage(damaged, error), nullptr);
  EXPECT_FALSE(error.empty());
  // Empty input gives no texture either. Only the pointer is checked, because error still holds
  // the text of the previous failure.
  EXPECT_EQ(Web::DecodeImage({}, error), nullptr);
}

// Copies by iterator over the full length, so zero bytes inside the image data are kept.
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Data cut short (a download that ended early) is no image, however much of
// it a decoder would fill in: a JPEG cut after its header or part-way, a
// PNG cut part-way or just before its end chunk. The whole image decodes,
// and so does a JPEG with bytes after its end.
TEST(WebImageTest, TruncatedJpegAndPngAreRefused) {
  for (const bool png : {false, true}) {
    SCOPED_TRACE(png ? "PNG" : "JPEG");
    const std::vector<uint8_t> whole = Bytes(web_test::VariedImage(512, png));
    // Makes sure the cuts below differ: with more than 4000 bytes, 700 is under a fifth of the
    // file and the six-tenths cut keeps at least 2400.
    ASSERT_GT(whole.size(), 4000u);
    std::string error;
    ASSERT_NE(Web::DecodeImage(whole, error), nullptr) << error;
    // A PNG end chunk takes 12 bytes (length, type and checksum, with no data), so keeping all but
    // 12 drops just that chunk. Keeping all but one byte is the smallest possible cut.
    for (const size_t keep : {size_t{700}, whole.size() * 6 / 10, whole.size() - 12, whole.size() - 1}) {
      SCOPED_TRACE(keep);
      // Cleared so that the message found below must come from this cut and not from an earlier
      // one.
      error.clear();
      EXPECT_EQ(Web::DecodeImage(std::span(whole).first(keep), error), nullptr);
      EXPECT_NE(error.find("ends early"), std::string::npos) << error;
    }
    if (!png) {
      std::vector<uint8_t> trailing = whole;
      trailing.insert(trailing.end(), {0, 0, 0, 0});
      EXPECT_NE(Web::DecodeImage(trailing, error), nullptr) << error;
    }
  }
}

// Big-endian 32-bit value written at `at`.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  // The highest byte goes first: 12000 is 0x2EE0 and is written as 00 00 2E E0. The caller must
  // make sure that four bytes exist from the offset on.
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// The offset of the first JPEG start-of-frame marker's height field.
size_t JpegFrameSizeAt(const std::vector<uint8_t>& b) {
  // The search begins after the two-byte start marker. From FF C0 at i, two length bytes and one
  // precision byte follow, so the height is at i + 5 and the width at i + 7. The bound keeps i +
  // 8, the last width byte, inside the data. A result of 0 means no such marker was found.
  for (size_t i = 2; i + 8 < b.size(); ++i)
    if (b[i] == 0xFF && b[i + 1] == 0xC0) return i + 5;
  return 0;
}

TEST(WebImageTest, ImagesWithASideAbove4096AreRefusedFromTheirHeader) {
  std::vector<uint8_t> huge = Bytes(web_test::PngBytes(4, 4));
  ASSERT_GT(huge.size(), 24u);
  // The width follows the signature (8), the chunk length (4) and the chunk type (4), hence offset
  // 16, with the height right after it. The checksum is left as it was, so a decoder could reject
  // this image for that alone; the check for "refused" below tells the two apart.
  Put32(huge, 16, 12000);  // IHDR width
  Put32(huge, 20, 12000);  // IHDR height
  std::vector<uint8_t> jpegWide = Bytes(web_test::JpegBytes(8, 8));
  const size_t sof = JpegFrameSizeAt(jpegWide);
  ASSERT_NE(sof, 0u);
  jpegWide[sof + 2] = 0x13;  // width 0x1388 = 5000
  jpegWide[sof + 3] = 0x88;

  // An empty declared size means that the header yields none. A size can be declared and the image
  // still not decode, which is the point of the limit rows.
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    std::optional<Web::ImageSize> declared;
    bool decodes;
  };
  // The limit is inclusive and holds for each side by itself: 4096 x 1 decodes, while 4097 x 1 and
  // 1 x 4097 do not, small as their areas are.
  const std::vector<Case> cases = {
      {"png 4096 wide", Bytes(web_test::PngBytes(4096, 1)), Web::ImageSize{4096, 1}, true},
      {"png 4097 wide", Bytes(web_test::PngBytes(4097, 1)), Web::ImageSize{4097, 1}, false},
      {"png 4097 tall", Bytes(web_test::PngBytes(1, 4097)), Web::ImageSize{1, 4097}, false},
      {"png declaring 12000 x 12000", huge, Web::ImageSize{12000, 12000}, false},
      {"jpeg", Bytes(web_test::JpegBytes(5, 3)), Web::ImageSize{5, 3}, true},
      {"jpeg declaring 5000 wide", jpegWide, Web::ImageSize{5000, 8}, false},
      {"jpeg cut before its frame", std::vector<uint8_t>(jpegWide.begin(), jpegWide.begin() + 6), std::nullopt,
       false},
      {"gif", Bytes("GIF89a\x01\x00\x01\x00"), std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Web::ImageSize> size = Web::ReadImageSize(c.data);
    // An ASSERT, because the lines below read the declared size whenever a size was found.
    ASSERT_EQ(size.has_value(), c.declared.has_value());
    if (size) {
      EXPECT_EQ(size->width, c.declared->width);
      EXPECT_EQ(size->height, c.declared->height);
    }
    std::string error;
    auto texture = Web::DecodeImage(c.data, error);
    EXPECT_EQ(texture != nullptr, c.decodes) << error;
    if (texture) {
      EXPECT_EQ(texture->Width(), c.declared->width);
    } else if (size && (size->width > Web::kMaxImageSide || size->height > Web::kMaxImageSide)) {
      EXPECT_NE(error.find("refused"), std::string::npos) << error;
    }
  }
}

// The cache folder belongs to the user: XDG_CACHE_HOME when it is an
// absolute path, else ~/.cache.
TEST(WebCacheFolderTest, DefaultFolderIsPerUser) {
  struct Saved {
    const char* name;
    // Empty for a variable that was not set, which differs from one set to an empty string and is
    // restored differently.
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"XDG_CACHE_HOME", "HOME"}) {
    const char* v = std::getenv(name);
    // The value is copied at once, as a later setenv or unsetenv may invalidate the pointer that
    // getenv returned.
    saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
  }
  struct Case {
    std::optional<std::string> xdg, home;
    std::string want;
  };
  // Only an absolute XDG_CACHE_HOME counts. A relative, empty or unset one falls through to HOME,
  // where .cache is added before the application folder.
  const std::vector<Case> cases = {
      {"/x/cache", "/home/u", "/x/cache/tapsmith"},
      {"relative/cache", "/home/u", "/home/u/.cache/tapsmith"},
      {"", "/home/u", "/home/u/.cache/tapsmith"},
      {std::nullopt, "/home/u", "/home/u/.cache/tapsmith"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    if (c.xdg) ::setenv("XDG_CACHE_HOME", c.xdg->c_str(), 1);
    else ::unsetenv("XDG_CACHE_HOME");
    if (c.home) ::setenv("HOME", c.home->c_str(), 1);
    else ::unsetenv("HOME");
    EXPECT_EQ(Web::DefaultCacheFolder(), std::filesystem::path(c.want));
  }
  // Without HOME the user database names the home; never the shared temp.
  ::unsetenv("XDG_CACHE_HOME");
  ::unsetenv("HOME");
  // An empty path is an allowed answer here, since the user database may name no home either.
  const std::filesystem::path fallback = Web::DefaultCacheFolder();
  EXPECT_TRUE(fallback.empty() || fallback.filename() == "tapsmith");
  EXPECT_NE(fallback.parent_path(), std::filesystem::temp_directory_path());
  // The environment belongs to the whole process, so later tests would see these changes. The
  // checks above are EXPECTs, so a failed row still gets here.
  for (const Saved& s : saved) {
    if (s.value) ::setenv(s.name, s.value->c_str(), 1);
    else ::unsetenv(s.name);
  }
}

}  // namespace
