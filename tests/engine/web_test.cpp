// Web requests against a loopback server in the test process: status
// checks, time-outs, the size cap, refused schemes, waiting from a routine,
// and image decoding.
#include <gtest/gtest.h>

#include <chrono>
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
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      engine_.Step(1 / 60.f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  engine::Engine engine_;
  web_test::HttpTestServer server_;
};

TEST_F(WebTest, StatusTimeoutSizeCapAndSchemeDecideTheResult) {
  ASSERT_TRUE(server_.Ok());
  server_.Route("/ok", {200, "\xEF\xBB\xBFhello\tworld\n"});
  server_.Route("/missing", {404, "no such page"});
  server_.Route("/server-error", {500, "oops"});
  server_.Route("/no-content", {204, ""});
  server_.Route("/slow", {200, "", true});
  server_.Route("/big", {200, std::string(5000, 'x')});
  server_.Route("/big-unsized", {200, std::string(5000, 'x'), false, true});
  engine::WebRequestOptions quick;
  quick.timeoutMs = 300;
  quick.maxBytes = 4096;

  struct Case {
    std::string url;
    WebRequest::Result result;
    long status;
    std::string text;
  };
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
    EXPECT_EQ(requests[i]->Error().empty(), requests[i]->Succeeded());
  }
  // Refused schemes never reached the server.
  for (const std::string& path : server_.Paths()) EXPECT_EQ(path.find("passwd"), std::string::npos);
  EXPECT_EQ(server_.Hits("/ok"), 1);
}

class Fetcher : public engine::Behaviour {
  ENGINE_COMPONENT(Fetcher)
 public:
  std::string url;
  std::vector<std::string> seen;
  engine::Routine Fetch() {
    auto request = Web::Get(url);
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

TEST_F(WebTest, RequestsStillInFlightEndWhenTheEngineGoes) {
  ASSERT_TRUE(server_.Ok());
  server_.Route("/slow", {200, "", true});
  engine::WebRequestPtr pending;
  {
    engine::Engine inner(Config());
    pending = Web::Get(server_.Url("/slow"));
    inner.Step(1 / 60.f);
    EXPECT_FALSE(pending->isDone);
  }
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

  std::vector<uint8_t> damaged(png.begin(), png.begin() + 12);
  EXPECT_EQ(Web::DecodeImage(damaged, error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Web::DecodeImage({}, error), nullptr);
}

}  // namespace
