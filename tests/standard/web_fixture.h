#pragma once
// The standard fixture with a loopback HTTP server, a fresh cache folder per
// test, short web time-outs, and stepping until a condition holds (bounded
// by wall time, since the server answers in real time).
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/web.h"
#include "standard/managers/data_manager.h"
#include "tests/engine/http_test_server.h"
#include "tests/standard/standard_fixture.h"

namespace standard_test {

class WebFixture : public StandardFixture {
 protected:
  WebFixture() {
    static int counter = 0;
    cache_ = std::filesystem::temp_directory_path() /
             ("tapsmith-web-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(cache_);
    engine::Web::SetTemporaryCachePath(cache_);
    engine::WebRequestOptions quick;
    quick.connectTimeoutMs = 2000;
    quick.timeoutMs = 2000;
    engine::Web::SetDefaultOptions(quick);
    engine::Log::SetThreshold(engine::LogLevel::Error);
  }
  ~WebFixture() override {
    engine::Log::SetThreshold(engine::LogLevel::Info);
    std::error_code ec;
    std::filesystem::remove_all(cache_, ec);
  }
  standard::DataManager* MakeDataManager() {
    return engine::GameObject::Create("DataManager")->AddComponent<standard::DataManager>();
  }
  // Steps frames until `done` holds or 15 s of wall time pass.
  template <class Fn>
  bool StepUntil(Fn done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  std::string CacheFile(const std::string& name) const { return (cache_ / name).string(); }

  std::filesystem::path cache_;
  web_test::HttpTestServer server_;
};

}  // namespace standard_test
