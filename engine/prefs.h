#pragma once
// Stored preferences: a typed key-value store in one SQLite file. Every write
// goes to the database and commits on its own, and every read goes to the
// database too, so two games on one store see each other's writes; only a
// kept int (GetKeptInt, for settings read on every sound play) is answered
// from memory after its first read. A failing store never throws: reads fall
// back to the caller's default and failing writes are logged once.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class PrefsStore {
 public:
  // Opens or creates the SQLite file at `path` (creating parent folders). An unreadable or corrupt file is
  // moved aside (renamed to "<path>.corrupt-<unix seconds>"), one clear line is logged with Log::Warning,
  // and the store starts empty on a new file; if even that fails, it keeps working in memory (":memory:")
  // and logs one line. Never throws, never crashes.
  explicit PrefsStore(std::filesystem::path path);
  // The path that asks for a store kept in memory only (tests).
  static constexpr const char* kInMemory = ":memory:";
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // $TAPSMITH_PREFS if set; else $XDG_DATA_HOME/tapsmith/prefs.sqlite3 (when absolute); else
  // $HOME/.local/share/tapsmith/prefs.sqlite3 (when absolute); else empty, which the store takes as "keep
  // the preferences in memory" (with a warning).
  //
  // A path that is not a regular file (after links: a device, a pipe, a folder) is refused the same way,
  // and so is a file whose schema holds anything beyond the preferences table and its index (it is moved
  // aside as a corrupt one is). Schemas are never trusted to run functions.
  static std::filesystem::path DefaultPath();
  const std::filesystem::path& Path() const;

  // A key that is missing, or stored under another type, reads as the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  // GetInt read from the database once, then from memory until this process writes or deletes the key.
  // For settings read many times a second: another process's change to such a key is seen at the next
  // launch, which is harmless for a flag the player sets (nothing adds to it, so nothing is lost), and
  // why counters such as gold never use it.
  int GetKeptInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  // A write replaces the key's value and type.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

 private:
  class Db;
  std::filesystem::path path_;
  std::unique_ptr<Db> db_;
  // Kept ints as last read (missing or of another type: not stored), by key;
  // looked up without making a string.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  struct KeptInt {
    bool stored = false;
    int value = 0;
  };
  mutable std::unordered_map<std::string, KeptInt, KeyHash, std::equal_to<>> kept_;
  std::optional<int> ReadInt(std::string_view key) const;
  void Forget(std::string_view key);
};

}  // namespace engine
