#pragma once
// Web requests: asynchronous GETs of a whole resource over http or https,
// run by libcurl's multi interface and advanced once a frame on the main
// thread (the web module's BeginFrame). A request is an AsyncOperation, so a
// routine can wait for it:
//
//   auto request = engine::Web::Get(url);
//   co_await request;
//   if (request->Succeeded()) Use(request->Text());
//
// A request succeeds only when the transfer finished and the server answered
// with a status from 200 to 299; any other status is a protocol error (the
// body is kept for inspection). Addresses other than http:// and https://
// are refused before anything is sent, and redirects may lead only to http
// or https. Every request has a connect time-out, a whole-transfer time-out
// and a cap on the size of the (decoded) body.
//
// The module also holds the application's temporary cache folder, a
// per-engine setting that defaults to the user's own cache folder:
// $XDG_CACHE_HOME/tapsmith, else ~/.cache/tapsmith (private to the user).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene_manager.h"

namespace engine {

class Texture;

struct WebRequestOptions {
  long connectTimeoutMs = 10000;
  long timeoutMs = 60000;             // the whole transfer
  size_t maxBytes = size_t{64} << 20;  // a larger body fails the request
};

class WebRequest : public AsyncOperation {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

  explicit WebRequest(std::string url) : url_(std::move(url)) {}
  const std::string& Url() const { return url_; }
  Result GetResult() const { return result_; }
  bool Succeeded() const { return result_ == Result::Success; }
  // The HTTP status; 0 when no answer came.
  long ResponseCode() const { return responseCode_; }
  // Why the request failed; empty while in progress and on success.
  const std::string& Error() const { return error_; }
  // The body as received (after content decoding).
  const std::vector<uint8_t>& Bytes() const { return body_; }
  // The body as UTF-8 text, without a leading byte-order mark.
  std::string Text() const;

 private:
  friend class WebModule;
  void Finish(Result result, long code, std::string error);
  std::string url_;
  Result result_ = Result::InProgress;
  long responseCode_ = 0;
  std::string error_;
  std::vector<uint8_t> body_;
};
using WebRequestPtr = std::shared_ptr<WebRequest>;

// Per-engine web service; Web's functions add it on first use.
class WebModule : public EngineModule {
 public:
  WebModule();
  ~WebModule() override;
  WebModule(const WebModule&) = delete;
  WebModule& operator=(const WebModule&) = delete;

  void BeginFrame() override { Poll(); }
  WebRequestPtr Get(std::string url, const WebRequestOptions& options);
  // Advances every transfer and completes the finished ones.
  void Poll();
  size_t InFlight() const;

  WebRequestOptions defaults;
  std::filesystem::path cacheFolder;  // empty: the default folder

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class Web {
 public:
  // Starts a GET on the current engine with its default options.
  static WebRequestPtr Get(std::string url);
  static WebRequestPtr Get(std::string url, const WebRequestOptions& options);
  static WebRequestOptions DefaultOptions();
  static void SetDefaultOptions(const WebRequestOptions& options);
  // Whether Get would send a request for the address (http or https).
  static bool IsFetchableURL(std::string_view url);

  // The temporary cache folder, created when it does not exist yet. It is
  // used only when it is a real folder (not a link) owned by this user, and
  // its mode is made 0700; otherwise, or without a home folder, a private
  // folder is made for this run in the temp folder (with a warning).
  static std::filesystem::path TemporaryCachePath();
  // The default folder: $XDG_CACHE_HOME/tapsmith when that variable holds
  // an absolute path, else $HOME/.cache/tapsmith (the home from the user
  // database when HOME is unset or relative); empty when there is no home.
  static std::filesystem::path DefaultCacheFolder();
  // Replaces the folder for the current engine; empty restores the default.
  static void SetTemporaryCachePath(std::filesystem::path folder);

  // Images wider or taller than this are refused before they are decoded.
  static constexpr int kMaxImageSide = 4096;
  struct ImageSize {
    int width = 0, height = 0;
  };
  // The size a PNG or JPEG declares in its header; none for other data or a
  // header that does not say.
  static std::optional<ImageSize> ReadImageSize(std::span<const uint8_t> data);
  // Decodes a PNG or JPEG into a new RGBA texture; null with the reason in
  // `error` when the data is no such image, declares a side above `maxSide`
  // (checked from the header, before any pixel is decoded) or ends before
  // its end marker (a truncated file, which the decoder would fill in).
  static std::shared_ptr<Texture> DecodeImage(std::span<const uint8_t> data, std::string& error,
                                              int maxSide = kMaxImageSide);
};

}  // namespace engine
