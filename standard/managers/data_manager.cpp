/*
 * Loads texts, images and videos with the local copy first: the LoadCached methods hand a
 * coroutine to the single manager through StartOnInstance. The coroutine looks for a file at the
 * local path, otherwise asks the web and stores the answer through WriteFileBytes, so that the
 * next load finds it. Text fetches share the retry loop in FetchTextRoutine, while images and
 * videos each run their own loop paced by MediaRetryPause. Decoded textures are kept in textures_
 * under their local path, where LoadedTexture finds them. The remaining helpers parse names,
 * dates, lists and colours and keep no state between calls.
 */
#include "standard/managers/data_manager.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/web.h"
#include "standard/extensions/time_extensions.h"
#include "standard/managers/access_manager.h"
#include "standard/managers/device_manager.h"
#include "standard/managers/single_instance.h"

namespace standard {

namespace {

namespace fs = std::filesystem;

// The span only points into the string, so the string must outlive each use of it and must not
// change meanwhile.
std::span<const uint8_t> AsBytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Waits for a request: until it completes, one more frame, then further
// frames while it is not done.
//
// Nested routines are made into a named local before they are awaited: g++
// 12 may destroy the temporaries of a coroutine call twice when the call is
// the operand of co_await.
engine::Routine AwaitRequest(engine::WebRequestPtr request) {
  co_await request;
  co_await engine::WaitForNextFrame{};
  while (!request->isDone) co_await engine::WaitForNextFrame{};
}

// The cast matters: std::isalnum is undefined for negative values, which a plain char can hold for
// bytes above 127.
bool IsPlainNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
}

// Xors in each byte and then multiplies, wrapping modulo 2^64. SafeCacheFileName builds file names
// from the result, so any change here makes copies already cached under hashed names unfindable.
uint64_t Fnv1a(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// Takes exactly two digits, so "07" gives 7 while "7" and "007" fail. On failure the output keeps
// its old value.
bool TwoDigits(std::string_view s, int& out) {
  if (s.size() != 2 || !std::isdigit(static_cast<unsigned char>(s[0])) ||
      !std::isdigit(static_cast<unsigned char>(s[1])))
    return false;
  out = (s[0] - '0') * 10 + (s[1] - '0');
  return true;
}

// Returns at least one piece, and keeps empty ones: "a,,b," gives "a", "", "b" and "". The pieces
// are views into the text, which has to outlive them.
std::vector<std::string_view> Split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(at, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The result is opaque whatever alpha came in. A negative factor counts as 0 and gives black;
// there is no upper limit, so a factor above 1 can push channels past 1.
engine::Color ScaleValue(engine::Color c, float factor) {
  // Scaling the HSV value keeps hue and saturation: every channel scales.
  factor = std::max(0.0f, factor);
  return {c.r * factor, c.g * factor, c.b * factor, 1.0f};
}

}  // namespace

// StartOnInstance and LoadedTexture reach the manager through the pointer claimed here, so loads
// can be started only after this has run.
void DataManager::Awake() { ClaimSingleInstance(instance_, this); }

// Without a manager the routine is handed to nobody and only the warning tells, so callers should
// not count on a result or a finish event.
void DataManager::StartOnInstance(engine::Routine routine) {
  if (DataManager* m = Instance()) {
    m->StartCoroutine(std::move(routine));
  } else {
    engine::Log::Warning("DataManager: no manager to run the load on");
  }
}

// ---------------------------------------------------------------- texts

void DataManager::LoadCachedWebText(TextBuilder result, std::string localPath, std::string webUrl) {
  StartOnInstance(LoadCachedWebTextRoutine(std::move(result), std::move(localPath), std::move(webUrl)));
}

// Parameters are taken by value because the coroutine outlives the call that made it; a reference
// could dangle after the first suspension. The builder is shared, so text appended here is what
// the caller sees.
engine::Routine DataManager::LoadCachedWebTextRoutine(TextBuilder result, std::string localPath, std::string webUrl) {
  if (!result) co_return;
  result->clear();
  if (auto cached = ReadFileText(localPath)) {
    result->append(*cached);
    co_return;
  }
  // Awaited rather than watched: when the fetch gives up the builder stays
  // empty and this routine ends too, writing nothing.
  engine::Routine fetch = LoadWebTextRoutine(result, webUrl);
  co_await std::move(fetch);
  if (result->empty()) co_return;
  // The folder has to exist first, since the write puts its temporary file beside the target. A
  // failed write costs only the cached copy: the builder already holds the text.
  FindAndCreateFolder(localPath);
  WriteFileText(localPath, *result);
}

// The wait for a network has no limit and uses up no attempt. After that each request counts,
// whether it fails or brings a text that the accept function refuses. The text function runs at
// most once; when the attempts run out the routine just ends, so a caller learns of failure only
// by not having been called.
engine::Routine DataManager::FetchTextRoutine(std::string webUrl, int attempts, float pauseSeconds,
                                              std::function<bool(const std::string&)> accept,
                                              std::function<void(std::string)> onText) {
  while (!DeviceManager::InternetEnabled()) co_await TimeExtensions::WaitForSecondsRealtime(1.0f);
  for (int tries = 0; tries < attempts; ++tries) {
    // The pause comes before retries only, so 11 attempts at 1 second make 10 pauses.
    if (tries > 0 && pauseSeconds > 0) co_await TimeExtensions::WaitForSecondsRealtime(pauseSeconds);
    engine::WebRequestPtr request = engine::Web::Get(webUrl);
    engine::Routine wait = AwaitRequest(request);
    co_await std::move(wait);
    if (request->Succeeded()) {
      std::string text = request->Text();
      if (accept(text)) {
        onText(std::move(text));
        co_return;
      }
      engine::Log::Warning("DataManager: the web text was empty");
    } else {
      engine::Log::Warning(request->Error());
    }
  }
}

// Appends to the builder without clearing it, so a caller that reuses one must empty it first, as
// LoadCachedWebTextRoutine does. The lambda holds its own share of the builder, which keeps the
// string alive during the fetch.
engine::Routine DataManager::LoadWebTextRoutine(TextBuilder result, std::string webUrl) {
  if (!result) co_return;
  // The callers wait for the builder to hold text, so an empty answer
  // counts as a failure and is tried again.
  engine::Routine fetch = FetchTextRoutine(
      std::move(webUrl), 11, 1.0f, [](const std::string& text) { return !text.empty(); },
      [result](std::string text) { result->append(text); });
  co_await std::move(fetch);
}

// Unlike LoadWebTextRoutine this accepts an empty answer, so the parse function must cope with an
// empty text. Retries follow one another without a pause.
engine::Routine DataManager::LoadWebTextAndParseRoutine(std::string webUrl, ParseFunction parseFunction) {
  engine::Routine fetch = FetchTextRoutine(
      std::move(webUrl), 11, 0.0f, [](const std::string&) { return true; },
      [parseFunction](std::string text) {
        if (parseFunction) parseFunction(text);
      });
  co_await std::move(fetch);
}

// ---------------------------------------------------------------- images

void DataManager::LoadCachedWebImage(std::string localPath, std::string webUrl, engine::Ref<engine::Image> rawImage,
                                     Action finishLoadEvent) {
  StartOnInstance(
      LoadCachedWebImageRoutine(std::move(localPath), std::move(webUrl), rawImage, std::move(finishLoadEvent)));
}

// Doubles once for each failure after the first: failures 1 to 5 give 1, 2, 4, 8 and 16 seconds,
// and later ones stay at 16. With six attempts a load that gives up has paused about 31 seconds in
// all.
float DataManager::MediaRetryPause(int failures) {
  float pause = kMediaFirstPauseSeconds;
  for (int i = 1; i < failures && pause < kMediaMaxPauseSeconds; ++i) pause *= 2.0f;
  return std::min(pause, kMediaMaxPauseSeconds);
}

// Creates no folder, unlike the text load, so the folder of the local path must exist for the copy
// to be stored. A failed store does not stop the image from being shown; the next load simply
// downloads it again.
engine::Routine DataManager::LoadCachedWebImageRoutine(std::string localPath, std::string webUrl,
                                                       engine::Ref<engine::Image> rawImage, Action finishLoadEvent) {
  std::shared_ptr<engine::Texture> texture;
  std::string error;
  // A missing file skips the signature check and its warning. A file that fails the check or the
  // decoding leaves the texture null, so the loop below downloads a replacement.
  if (auto cached = ReadFileText(localPath); cached && CheckPngFile(AsBytes(*cached)))
    texture = engine::Web::DecodeImage(AsBytes(*cached), error);
  for (int attempt = 1; !texture && attempt <= kMediaAttempts; ++attempt) {
    if (attempt > 1) {
      co_await TimeExtensions::WaitForSeconds(MediaRetryPause(attempt - 1));
      co_await engine::WaitForNextFrame{};
    }
    engine::WebRequestPtr request = engine::Web::Get(webUrl);
    engine::Routine wait = AwaitRequest(request);
    co_await std::move(wait);
    if (request->Succeeded() && CheckPngFile(request->Bytes())) {
      // Decoded before it is written, so damaged data never replaces the
      // cached copy; it is fetched again like data of the wrong kind.
      texture = engine::Web::DecodeImage(request->Bytes(), error);
      if (texture) WriteFileBytes(localPath, request->Bytes());
      else engine::Log::Warning(error);
    } else if (!request->Error().empty()) {
      engine::Log::Warning(request->Error());
    }
  }
  if (texture) {
    texture->SetName(localPath);
    // The manager is looked up again because it may have changed during the waits. Its map holds a
    // share of the texture beyond the end of this routine; a later load of the same path replaces
    // the entry.
    if (DataManager* m = Instance()) (*m->textures_)[localPath] = texture;
    if (rawImage) rawImage->texture = engine::Ref<engine::Texture>(texture.get());
  } else {
    engine::Log::Warning("DataManager: gave up loading the image " + webUrl);
  }
  // Runs after success and after giving up alike and carries no result, so a caller that needs to
  // know has to look, for instance through LoadedTexture.
  if (finishLoadEvent) finishLoadEvent();
}

// Hands out a share of the texture, so it stays valid for the caller even if the manager later
// replaces its entry.
std::shared_ptr<engine::Texture> DataManager::LoadedTexture(const std::string& localPath) {
  DataManager* m = Instance();
  if (!m) return nullptr;
  auto it = m->textures_->find(localPath);
  return it == m->textures_->end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- videos

void DataManager::LoadCachedWebVideo(std::string localPath, std::string webUrl, engine::Ref<VideoPlayer> video,
                                     Action finishLoadEvent) {
  StartOnInstance(LoadCachedWebVideoRoutine(std::move(localPath), std::move(webUrl), video, std::move(finishLoadEvent)));
}

// Only the presence of a regular file is checked, never its content, so whatever is stored under
// this path goes to the player as it is. The folder must already exist, because the player reads
// the file and not the download.
engine::Routine DataManager::LoadCachedWebVideoRoutine(std::string localPath, std::string webUrl,
                                                       engine::Ref<VideoPlayer> video, Action finishLoadEvent) {
  std::error_code ec;
  // A link is no cached copy: the download then replaces it.
  bool have = fs::symlink_status(localPath, ec).type() == fs::file_type::regular;
  for (int attempt = 1; !have && attempt <= kMediaAttempts; ++attempt) {
    if (attempt > 1) {
      co_await TimeExtensions::WaitForSeconds(MediaRetryPause(attempt - 1));
      co_await engine::WaitForNextFrame{};
    }
    engine::WebRequestPtr request = engine::Web::Get(webUrl);
    engine::Routine wait = AwaitRequest(request);
    co_await std::move(wait);
    // Counts as done only when the bytes are on disk as well, so a failed write uses up an attempt
    // and the video is downloaded again.
    if (request->Succeeded()) have = WriteFileBytes(localPath, request->Bytes());
    else engine::Log::Warning(request->Error());
  }
  if (have) {
    if (video) video->SetUrl(localPath);
  } else {
    engine::Log::Warning("DataManager: gave up loading the video " + webUrl);
  }
  // Waits one frame at most, not until the player is ready, so the finish event can run while the
  // video is still preparing.
  if (!video || !video->IsPrepared()) co_await engine::WaitForNextFrame{};
  if (finishLoadEvent) finishLoadEvent();
}

// ---------------------------------------------------------------- files and names

bool DataManager::CheckPngFile(std::span<const uint8_t> data) {
  static constexpr std::array<uint8_t, 8> kPng = {137, 80, 78, 71, 13, 10, 26, 10};
  // Every JPEG (JFIF, Exif or bare) starts with the start-of-image marker
  // and the first byte of the next marker; the decoder has the last word.
  static constexpr std::array<uint8_t, 3> kJpeg = {255, 216, 255};
  // The size is compared first, so data shorter than a signature is refused without reading past
  // its end.
  auto startsWith = [&](std::span<const uint8_t> sig) {
    return data.size() >= sig.size() && std::equal(sig.begin(), sig.end(), data.begin());
  };
  if (startsWith(kPng) || startsWith(kJpeg)) return true;
  engine::Log::Warning("Texture cannot be loaded");
  return false;
}

// Only slashes count: "a/b.png?x=1" gives "b.png?x=1", and a text ending in a slash gives an empty
// name. Pass the result through CachePath before using it as a file name.
std::string DataManager::GetFileNameFromUrl(std::string_view url) {
  const size_t slash = url.rfind('/');
  return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

void DataManager::FindAndCreateFolder(std::string_view localPath) {
  const size_t slash = localPath.rfind('/');
  // A bare name or a file directly under the root has no folder to make. For "a/b/c.txt" the
  // folders "a" and "a/b" are created where absent.
  if (slash == std::string_view::npos || slash == 0) return;
  std::error_code ec;
  fs::create_directories(fs::path(std::string(localPath.substr(0, slash))), ec);
  if (ec) engine::Log::Warning("DataManager: could not create a folder: " + ec.message());
}

// The same name gives the same result on each run, which is what lets a later load find the file.
// "icon_1.png" stays as it is, while "a/b.png" becomes "web-", 16 hex digits and ".png". Refusing
// a leading dot rules out "." and ".." as well as hidden files.
std::string DataManager::SafeCacheFileName(std::string_view name) {
  constexpr size_t kMaxName = 120;
  const bool plain = !name.empty() && name.size() <= kMaxName && name.front() != '.' &&
                     std::all_of(name.begin(), name.end(), IsPlainNameChar);
  if (plain) return std::string(name);
  // Sixteen zero-padded hex digits and the terminating null.
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(name)));
  std::string safe = std::string("web-") + hash;
  const size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) {
    std::string_view ext = name.substr(dot + 1);
    // The extension comes from the unchecked name, so it is kept only when short and alphanumeric;
    // for "x.png?v=2" it would be "png?v=2" and is dropped.
    if (!ext.empty() && ext.size() <= 8 &&
        std::all_of(ext.begin(), ext.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
      safe += "." + std::string(ext);
  }
  return safe;
}

std::string DataManager::CachePath(std::string_view name) {
  return engine::Web::TemporaryCachePath().string() + "/" + SafeCacheFileName(name);
}

std::optional<std::string> DataManager::ReadFileText(const std::string& path) {
  // A cached file is never larger than a download may be, and never a link
  // (one planted in the folder would serve any file as the cached copy).
  std::string text, error;
  // The size limit is read from the default request options, so it follows any change made there.
  // The error text is dropped because a missing file is the ordinary case of nothing cached yet.
  if (path.empty() ||
      !engine::ReadRegularFile(path, engine::WebRequestOptions{}.maxBytes, text, error, /*followLinks=*/false))
    return std::nullopt;
  return text;
}

bool DataManager::WriteFileBytes(const std::string& path, std::span<const uint8_t> data) {
  // The temporary is a new file made beside the target with a unique name
  // (mkstemp opens with O_CREAT | O_EXCL, so nothing already there, a
  // planted link included, is ever opened or followed), then renamed over
  // the target, which replaces a link there rather than writing through it.
  std::string part = path + ".XXXXXX";
  // The call overwrites the X characters in place, so from here on the string holds the real name
  // that the rename and the unlink need. The file is created readable and writable by its owner
  // only, and keeps that mode after the rename.
  const int fd = ::mkostemp(part.data(), O_CLOEXEC);
  if (fd < 0) {
    engine::Log::Warning("DataManager: could not create a cache file beside " + path);
    return false;
  }
  bool ok = true;
  // A write may take only part of the data, so the loop goes on from the bytes done. An
  // interrupted call is repeated, and a result of 0 counts as failure so that the loop cannot
  // spin. Empty data skips the loop and produces an empty file.
  for (size_t done = 0; ok && done < data.size();) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  // The close stands first so that it runs even after a failed write; the other order would leak
  // the descriptor. An error reported by the close also fails the whole write.
  ok = ::close(fd) == 0 && ok;
  // Both names are in one folder and so on one file system, which lets the rename swap the file in
  // a single step. Until then the old file is untouched.
  if (ok) ok = ::rename(part.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(part.c_str());
    engine::Log::Warning("DataManager: could not write a cache file");
    return false;
  }
  return true;
}

bool DataManager::WriteFileText(const std::string& path, const std::string& text) {
  return WriteFileBytes(path, AsBytes(text));
}

// Drops a CR only when an LF follows, so a lone CR stays in its line. A final line end yields one
// more, empty line: "a\r\nb\n" gives "a", "b" and "".
std::vector<std::string> DataManager::SplitLines(std::string_view text) {
  std::string unified;
  unified.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) unified.push_back(text[i]);
  std::vector<std::string> lines;
  for (std::string_view line : Split(unified, '\n')) lines.emplace_back(line);
  return lines;
}

std::vector<std::string> DataManager::SplitCells(std::string_view line) {
  std::vector<std::string> cells;
  for (std::string_view cell : Split(line, '\t')) cells.emplace_back(cell);
  return cells;
}

// ---------------------------------------------------------------- texts

std::optional<DataManager::DateTime> DataManager::GetDateTime(std::string_view text) {
  // Both splits return at least one piece, so front() is valid even for an empty text. The cell is
  // copied because the vectors die with this statement, while the views in parts point into it.
  const std::string cell = SplitCells(SplitLines(text).front()).front();
  const std::vector<std::string_view> parts = Split(cell, '.');
  if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
  int yy = 0;
  DateTime d;
  if (!TwoDigits(parts[0], yy) || !TwoDigits(parts[1], d.month) || !TwoDigits(parts[2], d.day)) return std::nullopt;
  if (parts.size() == 4 && !TwoDigits(parts[3], d.hour)) return std::nullopt;
  // Two-digit years below 30 belong to the 2000s: "29" gives 2029 and "30" gives 1930.
  d.year = yy < 30 ? 2000 + yy : 1900 + yy;
  // The month is checked before DaysInMonth is asked, so that call only sees 1 to 12. The year
  // must be final by now, as the length of February depends on it. With three parts the hour keeps
  // its default of 0.
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > AccessManager::DaysInMonth(d.year, d.month) || d.hour > 23)
    return std::nullopt;
  return d;
}

// An empty result stands for both a missing and an empty resource; only the logged message tells
// them apart.
std::string DataManager::GetStringFromLocalText(std::string_view fileName) {
  const std::string path = "Data/" + std::string(fileName);
  auto* asset = engine::Resources::Exists(path) ? engine::Resources::Load<TextAsset>(path) : nullptr;
  if (!asset) {
    engine::Log::Error(std::string(fileName) + " : 파일 없음.");
    return {};
  }
  if (asset->text.empty()) {
    engine::Log::Error(std::string(fileName) + " : 내용 없음.");
    return {};
  }
  return asset->text;
}

std::vector<int> DataManager::StringToIntList(std::string_view value) {
  std::vector<int> list;
  if (value.empty()) return list;
  for (std::string_view piece : Split(value, ',')) {
    piece = Trim(piece);
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is removed first.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    int n = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
    // The whole piece must be consumed and fit an int, so "3x" and numbers out of range are
    // skipped: "5, +7,3x,,12" gives 5, 7 and 12. Positions in the list therefore need not match
    // positions in the text.
    if (ec == std::errc() && end == piece.data() + piece.size() && !piece.empty()) list.push_back(n);
  }
  return list;
}

// Works byte by byte. GetEnumFromString passes both the wanted text and each member name through
// it, which makes their comparison ignore case and outer blanks.
std::string DataManager::LowerTrimmed(std::string_view text) {
  std::string out(Trim(text));
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// ---------------------------------------------------------------- colours

engine::Color DataManager::ConvertColorValueInHalf(engine::Color color) { return ScaleValue(color, 0.5f); }
// The ratio is the part taken away: 0.25 leaves 75 percent of each channel. A ratio of 1 or more
// gives black, and a negative one brightens.
engine::Color DataManager::ReduceColorValueByRatio(engine::Color color, float ratio) {
  return ScaleValue(color, 1.0f - ratio);
}

}  // namespace standard
