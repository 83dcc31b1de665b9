#pragma once
// Web texts, images and videos with a local copy: a later load reads the
// file instead of the network, and a cached file never expires (freshness is
// the caller's business). Also a fetch of a web text handed to a parse
// function with bounded retries, and small text, date, enumeration and
// colour helpers the library shares.
//
// The loads are static but run their routines on the manager (single
// instance), so it must exist and stay active while they run. Texts are
// delivered into a caller-owned text builder (a shared string) that the
// callers watch once a frame.
//
// Cache file names: CachePath() puts a name inside the temporary cache
// folder; a name that is not a plain file name (separators, "..", control or
// other unusual characters, too long) is replaced by a hash of it, so a name
// taken from a web address or a data file can never leave the folder.
#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "standard/managers/video_player.h"

namespace standard {

// A text resource (registered with engine::Resources::RegisterAsset).
class TextAsset : public engine::Object {
 public:
  explicit TextAsset(std::string content) : text(std::move(content)) {}
  std::string text;
};

class DataManager : public engine::Behaviour {
  ENGINE_COMPONENT(DataManager)
 public:
  using TextBuilder = std::shared_ptr<std::string>;
  using ParseFunction = std::function<void(const std::string& text)>;
  using Action = std::function<void()>;

  // A calendar date and time of day, compared field by field.
  struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    auto operator<=>(const DateTime&) const = default;
  };

  static constexpr const char* EnglishNamesMakeFileName = "english_names_make";
  static constexpr const char* EnglishNamesGeneratedFileName = "english_names_generated";
  // Absent until set; nothing in the library sets or reads them.
  static inline std::optional<std::vector<std::string>> EnglishNamesMake;
  static inline std::optional<std::vector<std::string>> EnglishNamesGenerated;

  static DataManager* Instance() { return instance_.get(); }

  // ---- cached loads ----
  // Clears `result`, then fills it from the file at `localPath` or, without
  // one, from the web (and writes the file). Ends, with `result` empty,
  // when the web fetch gives up.
  static void LoadCachedWebText(TextBuilder result, std::string localPath, std::string webUrl);
  static engine::Routine LoadCachedWebTextRoutine(TextBuilder result, std::string localPath, std::string webUrl);
  // Puts the non-empty text found at `webUrl` into `result`: waits for a
  // network, then tries up to 11 times, 1 s of real time apart; gives up
  // quietly (the builder stays empty).
  static engine::Routine LoadWebTextRoutine(TextBuilder result, std::string webUrl);
  // Fetches the text at `webUrl` and passes it to `parseFunction`; 11
  // attempts in all, then gives up without calling it.
  static engine::Routine LoadWebTextAndParseRoutine(std::string webUrl, ParseFunction parseFunction);
  // Image and video downloads: at most kMediaAttempts requests, the pause
  // before each retry doubling from kMediaFirstPauseSeconds of game time up
  // to kMediaMaxPauseSeconds. After the last failure the load gives up
  // (logged) and the finish event still runs.
  static constexpr int kMediaAttempts = 6;
  static constexpr float kMediaFirstPauseSeconds = 1.0f;
  static constexpr float kMediaMaxPauseSeconds = 16.0f;
  // The pause after the `failures`-th failed attempt.
  static float MediaRetryPause(int failures);
  // The image from the file when it is a sound PNG or JPEG, else from the
  // web (retried while it is none). The texture belongs to the manager (one
  // per local path) and goes to `rawImage`; a load that gave up leaves
  // `rawImage` as it was.
  static void LoadCachedWebImage(std::string localPath, std::string webUrl, engine::Ref<engine::Image> rawImage,
                                 Action finishLoadEvent);
  static engine::Routine LoadCachedWebImageRoutine(std::string localPath, std::string webUrl,
                                                   engine::Ref<engine::Image> rawImage, Action finishLoadEvent);
  // Downloads the video to `localPath` once (retried as above) and makes it
  // the player's source; a download that gave up leaves the player as it
  // was.
  static void LoadCachedWebVideo(std::string localPath, std::string webUrl, engine::Ref<VideoPlayer> video,
                                 Action finishLoadEvent);
  static engine::Routine LoadCachedWebVideoRoutine(std::string localPath, std::string webUrl,
                                                   engine::Ref<VideoPlayer> video, Action finishLoadEvent);
  // The texture the manager holds for `localPath`; null when none.
  static std::shared_ptr<engine::Texture> LoadedTexture(const std::string& localPath);

  // ---- files and names ----
  // True when `data` starts with the PNG signature or the three bytes every
  // JPEG starts with (the decoder then judges the rest); otherwise logs
  // "Texture cannot be loaded".
  static bool CheckPngFile(std::span<const uint8_t> data);
  // The part after the last "/" (the whole text without one).
  static std::string GetFileNameFromUrl(std::string_view url);
  // Creates the folder part of `localPath` (before its last "/").
  static void FindAndCreateFolder(std::string_view localPath);
  // `name` when it is a plain file name, else "web-" + a hash of it (the
  // extension kept when it is plain).
  static std::string SafeCacheFileName(std::string_view name);
  // temporary cache folder + "/" + SafeCacheFileName(name).
  static std::string CachePath(std::string_view name);
  // The whole file; none when there is no such regular file, it is larger
  // than a download may be, or it cannot be read.
  static std::optional<std::string> ReadFileText(const std::string& path);
  // Replaces the file through a temporary beside it and a rename, so an
  // interrupted write never leaves a truncated file. The temporary is a
  // new file with a unique name, created exclusively (a link planted in the
  // folder is never followed); the rename replaces a link at `path` itself.
  // False (and a warning) when it cannot be written.
  static bool WriteFileBytes(const std::string& path, std::span<const uint8_t> data);
  static bool WriteFileText(const std::string& path, const std::string& text);
  // Lines of a text ended by LF or CR LF, and the TAB-separated cells of a
  // line; both give at least one (possibly empty) piece.
  static std::vector<std::string> SplitLines(std::string_view text);
  static std::vector<std::string> SplitCells(std::string_view line);

  // ---- texts ----
  // The date in the first cell of the first line of a tab-separated text:
  // "yy.MM.dd" or "yy.MM.dd.HH"; none for anything else.
  static std::optional<DateTime> GetDateTime(std::string_view text);
  // The text resource "Data/" + fileName; empty (and an error logged) when
  // it is missing or empty.
  static std::string GetStringFromLocalText(std::string_view fileName);
  // Comma-separated decimal integers; pieces that are not one are skipped.
  static std::vector<int> StringToIntList(std::string_view value);
  // The member whose name equals `value` ignoring case and surrounding
  // blanks; the first member when none does. `members` lists the
  // enumeration's names in declaration order.
  template <class T>
  static T GetEnumFromString(std::string_view value, std::span<const std::pair<std::string_view, T>> members) {
    static_assert(std::is_enum_v<T>, "T must be an enumerated type");
    const std::string wanted = LowerTrimmed(value);
    for (const auto& [name, member] : members)
      if (LowerTrimmed(name) == wanted) return member;
    return members.empty() ? T{} : members.front().second;
  }

  // ---- colours ----
  static engine::Color ConvertColorValueInHalf(engine::Color color);
  static engine::Color ReduceColorValueByRatio(engine::Color color, float ratio);

 protected:
  void Awake() override;

 private:
  static std::string LowerTrimmed(std::string_view text);
  // Fetches `webUrl` up to `attempts` times; `pauseSeconds` of real time
  // between attempts (0: at once). Calls `onText` with the first success
  // that `accept` takes.
  static engine::Routine FetchTextRoutine(std::string webUrl, int attempts, float pauseSeconds,
                                          std::function<bool(const std::string&)> accept,
                                          std::function<void(std::string)> onText);
  static void StartOnInstance(engine::Routine routine);

  static inline engine::Ref<DataManager> instance_;
  engine::Transient<std::unordered_map<std::string, std::shared_ptr<engine::Texture>>> textures_;
};

}  // namespace standard
