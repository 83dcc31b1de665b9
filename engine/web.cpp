// Web requests over libcurl's multi interface. Transfers advance only when
// the module polls (once a frame, on the main thread), so completion, and
// every write to a request, happens on the main thread: no locks.
#include "engine/web.h"

#include <SDL.h>
#include <SDL_image.h>
#include <curl/curl.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <system_error>
#include <unordered_map>

#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/url.h"

namespace engine {

namespace {

// Yields fewer than n characters when the text is shorter. The unsigned char cast is needed
// because tolower is undefined for negative values.
std::string LowerPrefix(std::string_view text, size_t n) {
  std::string out(text.substr(0, n));
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The static runs libcurl's global setup once, on the first call; a failure is remembered and not
// tried again.
bool CurlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

// Adds the module on first use, so the static Web functions work without any setup by the caller.
WebModule& Module() {
  Engine& e = Engine::Current();
  if (auto* m = e.GetModule<WebModule>()) return *m;
  return *e.AddModule(std::make_unique<WebModule>());
}

}  // namespace

// ---------------------------------------------------------------- request

std::string WebRequest::Text() const {
  // Skips a leading UTF-8 byte order mark: EF BB BF 7B 7D gives "{}". The stored body keeps all
  // its bytes.
  size_t skip = 0;
  if (body_.size() >= 3 && body_[0] == 0xEF && body_[1] == 0xBB && body_[2] == 0xBF) skip = 3;
  return std::string(body_.begin() + static_cast<std::ptrdiff_t>(skip), body_.end());
}

// Shared ending for success, failure and refusal. Progress therefore reaches 1 on failures too,
// and callers must look at the result.
void WebRequest::Finish(Result result, long code, std::string error) {
  result_ = result;
  responseCode_ = code;
  error_ = std::move(error);
  progress = 1.0f;
  isDone = true;
}

// ---------------------------------------------------------------- module

struct WebModule::Impl {
  // One running download. libcurl keeps raw pointers to this struct and its error buffer, so it
  // must stay at one address until the easy handle is cleaned up; the map holds it by unique_ptr
  // for that reason. The shared request keeps a download going even when the caller drops its own
  // pointer.
  struct Transfer {
    WebRequestPtr request;
    CURL* easy = nullptr;
    size_t maxBytes = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
  };
  CURLM* multi = nullptr;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;

  static size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    auto& body = t->request->body_;
    // Compares with the room left instead of adding, so nothing can overflow. With a limit of 100
    // and 90 bytes stored, 10 more fit and 11 stop the transfer. The count is of decoded bytes, so
    // a small compressed reply that expands too far is stopped as well.
    if (n > t->maxBytes - std::min(t->maxBytes, body.size())) {
      t->tooLarge = true;
      return 0;  // stops the transfer with a write error
    }
    body.insert(body.end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + n);
    return n;
  }

  // Takes the transfer out of the map, detaches the handle, files the result and frees the handle
  // last. The local unique_ptr outlives that cleanup, so the buffers libcurl points to are still
  // there when it runs.
  void Complete(CURL* easy, CURLcode code) {
    auto it = transfers.find(easy);
    if (it == transfers.end()) return;
    std::unique_ptr<Transfer> t = std::move(it->second);
    transfers.erase(it);
    curl_multi_remove_handle(multi, easy);
    // Stays 0 when no HTTP response arrived.
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    WebRequest& r = *t->request;
    // Tested before the general failure: a body stopped by OnData comes back as a write error,
    // which would otherwise be filed as a connection error. The partial body is dropped.
    if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      r.body_.clear();
      r.Finish(WebRequest::Result::DataProcessingError, status,
               "response larger than " + std::to_string(t->maxBytes) + " bytes");
    } else if (code != CURLE_OK) {
      // The buffer holds the more specific message, but libcurl does not fill it for every
      // failure; the generic text for the code stands in.
      std::string why = t->errorText[0] ? t->errorText : curl_easy_strerror(code);
      r.Finish(WebRequest::Result::ConnectionError, status, std::move(why));
    } else if (status < 200 || status > 299) {
      // The body is kept here, so the caller can still read a server's error page, for example
      // with a 404.
      r.Finish(WebRequest::Result::ProtocolError, status, "HTTP error " + std::to_string(status));
    } else {
      r.Finish(WebRequest::Result::Success, status, {});
    }
    curl_easy_cleanup(easy);
  }
};

// On failure the multi handle stays null; Get then hands back finished requests with an error, and
// Poll does nothing.
WebModule::WebModule() : impl_(std::make_unique<Impl>()) {
  if (CurlReady()) impl_->multi = curl_multi_init();
  if (!impl_->multi) Log::Error("Web: the transfer library could not start; requests will fail");
}

// Detaches and frees each easy handle before the multi handle goes, the order libcurl asks for.
// Requests still held elsewhere are finished as errors, so nobody waits on one that can no longer
// advance.
WebModule::~WebModule() {
  for (auto& [easy, t] : impl_->transfers) {
    curl_multi_remove_handle(impl_->multi, easy);
    curl_easy_cleanup(easy);
    t->request->Finish(WebRequest::Result::ConnectionError, 0, "request aborted: the engine shut down");
  }
  impl_->transfers.clear();
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

size_t WebModule::InFlight() const { return impl_->transfers.size(); }

// The returned pointer is never null: a refused or failed start comes back as a request that is
// already done. A queued one makes its first progress in a later Poll.
WebRequestPtr WebModule::Get(std::string url, const WebRequestOptions& options) {
  auto request = std::make_shared<WebRequest>(std::move(url));
  if (!Web::IsFetchableURL(request->Url())) {
    request->Finish(WebRequest::Result::ConnectionError, 0, "refused an address that is not http or https");
    return request;
  }
  CURL* easy = impl_->multi ? curl_easy_init() : nullptr;
  if (!easy) {
    request->Finish(WebRequest::Result::ConnectionError, 0, "the transfer library is not available");
    return request;
  }
  auto t = std::make_unique<Impl::Transfer>();
  t->request = request;
  t->easy = easy;
  t->maxBytes = options.maxBytes;
  curl_easy_setopt(easy, CURLOPT_URL, request->Url().c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // IsFetchableURL sees only the first address. Redirects are followed inside libcurl, so the
  // scheme limit has to be repeated for them.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  // Keeps libcurl from using signals for its timeouts, which would act on the whole process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.timeoutMs);
  // Clamped because a size_t above the signed type's maximum would turn negative in the cast. This
  // limit works on the size the server announces; OnData enforces maxBytes on what really arrives,
  // and with a limit of 0 it refuses any non-empty body.
  const auto cap = static_cast<curl_off_t>(
      std::min<size_t>(options.maxBytes, static_cast<size_t>(std::numeric_limits<curl_off_t>::max())));
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, cap);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // every encoding curl can decode
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "tapsmith");
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnData);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  // From a successful add until removal the multi handle uses this easy handle. On failure it was
  // never attached, so it is freed directly, while the Transfer it points to still exists.
  if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    request->Finish(WebRequest::Result::ConnectionError, 0, "the request could not be queued");
    return request;
  }
  // Moves only the unique_ptr; the Transfer stays where the options above point.
  impl_->transfers.emplace(easy, std::move(t));
  return request;
}

// Advances all transfers without waiting for the network, then collects those that ended.
void WebModule::Poll() {
  if (!impl_->multi || impl_->transfers.empty()) return;
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
    // Both values are passed by copy, because Complete removes the handle and that invalidates
    // msg.
    if (msg->msg == CURLMSG_DONE) impl_->Complete(msg->easy_handle, msg->data.result);
  }
}

// ---------------------------------------------------------------- facade

WebRequestPtr Web::Get(std::string url) { return Get(std::move(url), Module().defaults); }
WebRequestPtr Web::Get(std::string url, const WebRequestOptions& options) {
  return Module().Get(std::move(url), options);
}
WebRequestOptions Web::DefaultOptions() { return Module().defaults; }
// Affects later requests only; Get applies the options when a transfer is set up.
void Web::SetDefaultOptions(const WebRequestOptions& options) { Module().defaults = options; }

// Narrows the opener's rule to http and https. The prefix is lowered first, so "MAILTO:" is
// excluded too.
bool Web::IsFetchableURL(std::string_view url) {
  return IsOpenableURL(url) && LowerPrefix(url, 7) != "mailto:";
}

// Tries XDG_CACHE_HOME, then HOME, then the user's entry in the password database. Creates
// nothing, and returns an empty path when none gives an absolute folder.
std::filesystem::path Web::DefaultCacheFolder() {
  namespace fs = std::filesystem;
  // Unset, empty and relative values all become an empty path, so a cache never depends on the
  // working directory.
  auto absolute = [](const char* value) -> fs::path {
    if (!value || !*value) return {};
    fs::path p(value);
    return p.is_absolute() ? p : fs::path();
  };
  if (fs::path xdg = absolute(std::getenv("XDG_CACHE_HOME")); !xdg.empty()) return xdg / "tapsmith";
  fs::path home = absolute(std::getenv("HOME"));
  if (home.empty()) {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // The lookup returns 0 even when the user has no entry, hence the second test. The folder name
    // points into the buffer, so it is copied into a path while the buffer exists.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
      home = absolute(found->pw_dir);
  }
  if (home.empty()) return {};
  return home / ".cache" / "tapsmith";
}

namespace {

// A new private folder of this run's own (mkdtemp makes it exclusively,
// mode 0700), never a shared name in the temp folder; empty when even that
// fails.
std::filesystem::path MakeRunFolder() {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "tapsmith-cache-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so the pattern holds the real folder name
  // afterwards.
  if (ec || !::mkdtemp(pattern.data())) return {};
  return pattern;
}

// Whether `folder` may hold the cache: a real folder (not a link to one)
// owned by this user. Its mode is tightened to 0700 so that no one else
// can plant or read files in it. False, with the reason, otherwise.
bool OwnFolder(const std::filesystem::path& folder, std::string& why) {
  struct stat st {};
  // lstat describes a link itself; stat would follow it, and the link test below could never
  // match.
  if (::lstat(folder.c_str(), &st) != 0) {
    why = std::strerror(errno);
    return false;
  }
  if (S_ISLNK(st.st_mode)) {
    why = "it is a symbolic link";
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    why = "it is not a folder";
    return false;
  }
  if (st.st_uid != ::geteuid()) {
    why = "another user owns it";
    return false;
  }
  // The mask includes the setuid, setgid and sticky bits: 0755 and 02700 are both changed to 0700,
  // and an exact 0700 skips the chmod.
  if ((st.st_mode & 07777) != S_IRWXU && ::chmod(folder.c_str(), S_IRWXU) != 0) {
    why = std::string("its mode cannot be made private: ") + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

// Prefers the configured folder, then the default, then a new folder for this run. The checks are
// repeated on every call, and the reason for a fallback is gathered in why for the log.
std::filesystem::path Web::TemporaryCachePath() {
  namespace fs = std::filesystem;
  fs::path folder = Module().cacheFolder;
  if (folder.empty()) folder = DefaultCacheFolder();
  std::string why = "there is no home folder";
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Created or found, the folder is used only when it is this user's own.
    if (ec) why = "cannot create " + folder.string() + ": " + ec.message();
    if (!ec && OwnFolder(folder, why)) return folder;
    if (!ec) why = folder.string() + " is not used: " + why;
  }
  const fs::path run = MakeRunFolder();
  if (run.empty()) {
    Log::Warning("Web: no folder for the cache (" + why + ")");
    // Not an empty path, which joined with a file name would land in the working directory. It is
    // not stored, so the next call tries everything again.
    return fs::path("/nonexistent/tapsmith-cache");
  }
  // Remembered so that later calls reuse this folder; otherwise each would make another.
  Module().cacheFolder = run;
  Log::Warning("Web: " + why + "; caching in " + run.string() + " for this run");
  return run;
}

// Nothing is checked here; TemporaryCachePath does that on use. An empty path brings back the
// default folder.
void Web::SetTemporaryCachePath(std::filesystem::path folder) { Module().cacheFolder = std::move(folder); }

namespace {

// Big-endian reads without a bounds check: the caller makes sure that 2 or 4 bytes exist at the
// offset. Bytes 01 02 give 258.
uint32_t Be16(std::span<const uint8_t> data, size_t at) { return (static_cast<uint32_t>(data[at]) << 8) | data[at + 1]; }
uint32_t Be32(std::span<const uint8_t> data, size_t at) { return (Be16(data, at) << 16) | Be16(data, at + 2); }

// Whether PNG or JPEG data runs to its end marker. The decoder fills in
// whatever a cut-short file lacks (a JPEG missing most of its picture
// decodes as a grey image, its "premature end" only a warning the image
// library keeps to itself), so a download that ended early is found here,
// from the file's own structure.
bool RunsToItsEnd(std::span<const uint8_t> data, bool png) {
  if (png) {
    // Chunks (length, type, data, CRC) from after the signature to IEND.
    size_t at = 8;
    // 12 is the size of a chunk without data: length, type and CRC, 4 bytes each. An IHDR with 13
    // data bytes moves the offset from 8 to 33.
    while (at + 12 <= data.size()) {
      const uint32_t length = Be32(data, at);
      if (std::memcmp(data.data() + at + 4, "IEND", 4) == 0) return true;
      // The loop condition keeps this subtraction from wrapping, and a huge length is refused
      // before it is added to the offset.
      if (length > data.size() - at - 12) return false;
      at += 12 + length;
    }
    return false;
  }
  // Marker segments, each scan followed by its entropy-coded data, to EOI.
  size_t at = 2;
  while (at + 1 < data.size()) {
    if (data[at] != 0xFF) return false;
    const uint8_t marker = data[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    at += 2;
    if (marker == 0xD9) return true;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (at + 2 > data.size()) return false;
    const uint32_t length = Be16(data, at);
    // The length counts its own two bytes, so less than 2 is malformed. A value of 16 moves from
    // the length field straight to the next marker.
    if (length < 2 || length > data.size() - at) return false;
    at += length;
    // Only a start of scan is followed by coded data. A progressive JPEG has several scans, so the
    // outer loop carries on at the marker that ends each one.
    if (marker != 0xDA) continue;
    // Scan data runs to the next marker: not a stuffed 0xFF 0x00 and not a
    // restart marker, which belong to it.
    const auto inScan = [&](size_t i) {
      return data[i] != 0xFF || data[i + 1] == 0x00 || (data[i + 1] >= 0xD0 && data[i + 1] <= 0xD7);
    };
    while (at + 1 < data.size() && inScan(at)) ++at;
  }
  return false;
}

}  // namespace

// Reads the size from the header alone, so DecodeImage can refuse a huge picture before any pixels
// are allocated.
std::optional<Web::ImageSize> Web::ReadImageSize(std::span<const uint8_t> data) {
  auto be16 = [&](size_t at) { return Be16(data, at); };
  auto be32 = [&](size_t at) { return Be32(data, at); };
  // A PNG side above the int maximum is clamped to it instead of turning negative.
  auto side = [](uint32_t v) { return static_cast<int>(std::min<uint32_t>(v, std::numeric_limits<int>::max())); };
  static constexpr uint8_t kPng[] = {137, 80, 78, 71, 13, 10, 26, 10};
  // 24 bytes cover the signature, the chunk's length and type, and both sides, so the reads at 16
  // and 20 stay in range.
  if (data.size() >= 24 && std::equal(std::begin(kPng), std::end(kPng), data.begin())) {
    // The first chunk is IHDR: width and height, 4 bytes each.
    if (std::memcmp(data.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    return ImageSize{side(be32(16)), side(be32(20))};
  }
  if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8) return std::nullopt;
  // JPEG: walk the marker segments up to the first start-of-frame, which
  // holds the height and the width.
  size_t at = 2;
  while (at + 1 < data.size()) {
    if (data[at] != 0xFF) return std::nullopt;
    const uint8_t marker = data[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    at += 2;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA || at + 2 > data.size()) return std::nullopt;
    const uint32_t length = be16(at);
    if (length < 2) return std::nullopt;
    // Start-of-frame markers lie in C0 to CF, except C4 and CC, which define tables, and C8, which
    // is reserved.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // After the length come one precision byte, then height and width of two bytes each: 7 bytes
      // from the offset.
      if (length < 7 || at + 7 > data.size()) return std::nullopt;
      const int height = side(be16(at + 3)), width = side(be16(at + 5));
      if (height == 0 || width == 0) return std::nullopt;  // the height would come later
      return ImageSize{width, height};
    }
    at += length;
  }
  return std::nullopt;
}

// Runs the cheap checks first: header size, side limit, end marker, and only then the decoder.
// Every failure sets error and returns null.
std::shared_ptr<Texture> Web::DecodeImage(std::span<const uint8_t> data, std::string& error, int maxSide) {
  if (data.empty() || data.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    error = "no image data";
    return nullptr;
  }
  const std::optional<ImageSize> size = ReadImageSize(data);
  if (!size) {
    error = "not a PNG or JPEG image with a readable size";
    return nullptr;
  }
  if (size->width <= 0 || size->height <= 0 || size->width > maxSide || size->height > maxSide) {
    error = "image of " + std::to_string(size->width) + " x " + std::to_string(size->height) +
            " pixels refused: a side is above " + std::to_string(maxSide);
    return nullptr;
  }
  // ReadImageSize accepts only data starting with 137 or 0xFF, so one byte tells the formats
  // apart.
  const bool png = data[0] == 137;
  if (!RunsToItsEnd(data, png)) {
    error = std::string(png ? "PNG" : "JPEG") + " data ends early (a truncated file)";
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  SDL_Surface* decoded = rw ? (png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw)) : nullptr;
  // The two loaders leave the stream open, so it is closed here whether or not decoding worked.
  if (rw) SDL_RWclose(rw);
  if (!decoded) {
    error = std::string("cannot decode image: ") + IMG_GetError();
    return nullptr;
  }
  // The side limit was applied to the header's numbers, so it holds for the decoded picture only
  // if both agree.
  if (decoded->w != size->width || decoded->h != size->height) {
    SDL_FreeSurface(decoded);
    error = "image size differs from its header";
    return nullptr;
  }
  // RGBA32 means the byte order R, G, B, A on either endianness.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) {
    error = "cannot convert image";
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
  // Surface rows may be padded, so the pitch can exceed width times 4, while the texture's rows
  // are packed. Rows are therefore copied one by one: a width of 3 copies 12 bytes each.
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, row,
                texture->Pixels().data() + static_cast<size_t>(y) * row);
  SDL_FreeSurface(rgba);
  return texture;
}

}  // namespace engine
