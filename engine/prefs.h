#pragma once
// Stored preferences: a typed key-value store in one SQLite file. Every write
// goes to the database and commits on its own; reads go to the database too,
// except that an int once read is answered from memory until the key is
// written or deleted (settings read on every sound play). A failing store
// never throws: reads fall back to the caller's default and failing writes
// are logged once.
#include <filesystem>
#include <memory>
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
  // Ints as last read (missing or of another type: absent value), by key;
  // looked up without making a string.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  struct ReadInt {
    bool stored = false;
    int value = 0;
  };
  mutable std::unordered_map<std::string, ReadInt, KeyHash, std::equal_to<>> ints_;
  void Forget(std::string_view key);
};

}  // namespace engine
