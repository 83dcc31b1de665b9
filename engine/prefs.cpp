#include "engine/prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Opening may wait for another process that briefly holds the store (it runs
// once, at start-up); a write during play waits only a few frames, so a lock
// held elsewhere drops the write (with a warning) instead of freezing the game.
constexpr int kOpenBusyTimeoutMs = 3000;
constexpr int kWriteBusyTimeoutMs = 40;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK(type IN ('int','float','string')), "
    "value NOT NULL)";

constexpr std::string_view kInt = "int";
constexpr std::string_view kFloat = "float";
constexpr std::string_view kString = "string";

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStmt {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

// Resets a statement and drops its bindings when the call using it returns,
// so the next call starts clean and no borrowed key or value stays bound.
class StmtUse {
 public:
  explicit StmtUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~StmtUse() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  StmtUse(const StmtUse&) = delete;
  StmtUse& operator=(const StmtUse&) = delete;

 private:
  sqlite3_stmt* stmt_;
};

// Binds without copying: the text only has to live until the statement is
// reset, which StmtUse does before the caller's view goes away. An empty view
// may carry a null pointer, which SQLite would store as NULL, so it is bound
// as "" instead.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  const char* data = text.data() != nullptr ? text.data() : "";
  return sqlite3_bind_text64(stmt, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (text == nullptr) return {};
  return {text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))};
}

// A file URI for `file` (absolute), every byte outside the unreserved set
// percent-encoded so that no name can smuggle in query parameters.
std::string FileUri(const fs::path& file, const char* query) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char ch : file.string()) {
    if (std::isalnum(ch) != 0 || ch == '/' || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
      uri.push_back(static_cast<char>(ch));
    } else {
      uri.push_back('%');
      uri.push_back(kHex[ch >> 4]);
      uri.push_back(kHex[ch & 0xf]);
    }
  }
  return uri + "?" + query;
}

// A store that exists but that this process may not change: the file, or the
// folder that must take its journal, refuses writes (permissions or a
// read-only mount).
bool ReadOnlyStore(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  const auto writable = [](const fs::path& p) { return ::faccessat(AT_FDCWD, p.c_str(), W_OK, AT_EACCESS) == 0; };
  return !writable(file) || !writable(file.parent_path());
}

// Renames a file that SQLite cannot use to "<file>.corrupt-<unix seconds>",
// taking its journal side files along: a write-ahead log may hold committed
// data, and SQLite deletes a log it finds beside a new, empty database.
bool MoveAside(const fs::path& file, fs::path& aside, std::string& error) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
  const std::string base = file.string() + ".corrupt-" + std::to_string(seconds);
  std::error_code ec;
  aside = base;
  for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const fs::path side = file.string() + suffix;
    if (!fs::exists(fs::symlink_status(side, ec))) continue;
    fs::rename(side, aside.string() + suffix, ec);
    if (ec) fs::remove(side, ec);
    if (ec) {
      error = "cannot move " + side.string() + " aside: " + ec.message();
      return false;
    }
  }
  return true;
}

// Functions and virtual tables named in the file's schema (defaults,
// checks, indexes) run only when they are known to be harmless.
int DistrustSchema(sqlite3* db) { return sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr); }

}  // namespace

// One open connection with the statements the store runs on it.
class PrefsStore::Db {
 public:
  enum class Outcome { Ok, Unusable, Failed };

  // Opens (creating if needed) the database `file` and readies the table and
  // statements. Unusable: the file is there but is not a preferences database
  // SQLite can read. Failed: any other reason (no access, disk errors, busy);
  // such a file is left alone. On failure `error` says why and nothing stays open.
  Outcome Open(const std::string& file, std::string& error) {
    Close();
    error.clear();
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    db_.reset(raw);
    if (rc == SQLITE_OK) rc = DistrustSchema(db_.get());
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db_.get(), kOpenBusyTimeoutMs);
      rc = Ready(error);
    } else {
      error = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
    }
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db_.get(), kWriteBusyTimeoutMs);
      return Outcome::Ok;
    }
    // Closing would otherwise checkpoint a leftover write-ahead log into the
    // rejected file; leave both as they are so they can be moved aside together.
    if (db_) sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();
    switch (rc & 0xff) {
      case SQLITE_NOTADB:
      case SQLITE_CORRUPT:
      case SQLITE_ERROR:  // a foreign "prefs" table that the statements do not fit
        return Outcome::Unusable;
      default:
        return Outcome::Failed;
    }
  }

  // Loads a store this process may not change into memory: the file is read
  // through a read-only connection (with its write-ahead log when SQLite can
  // read it there) and copied, and later writes change only the copy. A
  // read-only folder may not take the log's index, so the file is then read
  // as it stands on disk. False, with `error` set, when it cannot be read.
  bool OpenCopyOf(const fs::path& file, std::string& error) {
    Close();
    error.clear();
    for (const char* query : {"mode=ro", "immutable=1"}) {
      sqlite3* raw = nullptr;
      const std::string uri = FileUri(file, query);
      int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
      std::unique_ptr<sqlite3, CloseDb> source(raw);
      if (rc == SQLITE_OK) rc = DistrustSchema(source.get());
      if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(source.get(), kOpenBusyTimeoutMs);
        raw = nullptr;
        rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        db_.reset(raw);
        if (rc == SQLITE_OK) rc = DistrustSchema(db_.get());
      }
      if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(db_.get(), "main", source.get(), "main");
        rc = backup != nullptr ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(db_.get());
        if (backup != nullptr) sqlite3_backup_finish(backup);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
      }
      if (rc == SQLITE_OK) {
        if (Ready(error) == SQLITE_OK) return true;
        Close();
        return false;
      }
      if (error.empty()) error = sqlite3_errstr(rc);
      Close();
    }
    return false;
  }

  // Reads `key` when it is stored as `type` with SQLite storage class `storage`;
  // `read` turns the value column into the result (or nothing when it does not fit).
  template <typename T, typename Read>
  T Get(std::string_view key, std::string_view type, int storage, T fallback, Read read) const {
    sqlite3_stmt* stmt = get_.get();
    StmtUse use(stmt);
    const int rc = BindText(stmt, 1, key) == SQLITE_OK ? sqlite3_step(stmt) : SQLITE_MISUSE;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) readFailing_ = false;
    if (rc == SQLITE_ROW) {
      if (ColumnText(stmt, 0) != type || sqlite3_column_type(stmt, 1) != storage) return fallback;
      std::optional<T> value = read(stmt);
      return value ? std::move(*value) : fallback;
    }
    if (rc != SQLITE_DONE) ReportFailure(readFailing_, "reading a preference");
    return fallback;
  }

  // Whether the last read failed (it is then not worth remembering).
  bool ReadFailing() const { return readFailing_; }

  bool Has(std::string_view key) const {
    sqlite3_stmt* stmt = has_.get();
    StmtUse use(stmt);
    const int rc = BindText(stmt, 1, key) == SQLITE_OK ? sqlite3_step(stmt) : SQLITE_MISUSE;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
      readFailing_ = false;
      return rc == SQLITE_ROW;
    }
    ReportFailure(readFailing_, "reading a preference");
    return false;
  }

  // Stores `key` as `type`; `bindValue` binds the value as parameter 3.
  template <typename BindValue>
  void Set(std::string_view key, std::string_view type, BindValue bindValue) {
    sqlite3_stmt* stmt = set_.get();
    StmtUse use(stmt);
    const bool bound = BindText(stmt, 1, key) == SQLITE_OK && BindText(stmt, 2, type) == SQLITE_OK &&
                       bindValue(stmt) == SQLITE_OK;
    Finish(bound ? sqlite3_step(stmt) : SQLITE_MISUSE, "writing a preference");
  }

  void Delete(std::string_view key) {
    sqlite3_stmt* stmt = delete_.get();
    StmtUse use(stmt);
    Finish(BindText(stmt, 1, key) == SQLITE_OK ? sqlite3_step(stmt) : SQLITE_MISUSE, "deleting a preference");
  }

  void DeleteAll() {
    StmtUse use(deleteAll_.get());
    Finish(sqlite3_step(deleteAll_.get()), "deleting all preferences");
  }

 private:
  int Ready(std::string& error) {
    // Everything that can reject the file runs before the journal mode is
    // switched, so a file that is moved aside is left exactly as it was found.
    //
    // Small pages for a small table: each commit appends one page to the log,
    // and 1 KiB pages cut the cost of a write by about a third against the
    // 4 KiB default. This only takes effect on an empty file, and it has to
    // come before the first read sizes the page cache.
    int rc = sqlite3_exec(db_.get(), "PRAGMA page_size=1024", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = QuickCheck(error);
    if (rc == SQLITE_OK) rc = OnlyPrefs(error);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_.get(), kCreateTable, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = Prepare(get_, "SELECT type, value FROM prefs WHERE key = ?1");
    if (rc == SQLITE_OK) rc = Prepare(has_, "SELECT 1 FROM prefs WHERE key = ?1");
    if (rc == SQLITE_OK) {
      rc = Prepare(set_,
                   "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    }
    if (rc == SQLITE_OK) rc = Prepare(delete_, "DELETE FROM prefs WHERE key = ?1");
    if (rc == SQLITE_OK) rc = Prepare(deleteAll_, "DELETE FROM prefs");
    // WAL with synchronous=NORMAL: a commit is in the write-ahead log (the OS
    // holds it) when the write returns, so it survives the process dying; only
    // a power loss can take the latest commits.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_.get(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && error.empty()) error = sqlite3_errmsg(db_.get());
    return rc;
  }

  // A file can open and still hold damaged pages; find that now rather than
  // on some later read.
  int QuickCheck(std::string& error) {
    Stmt stmt;
    int rc = Prepare(stmt, "PRAGMA quick_check");
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW) return rc;
    if (ColumnText(stmt.get(), 0) == "ok") return SQLITE_OK;
    error = "integrity check: " + std::string(ColumnText(stmt.get(), 0));
    return SQLITE_CORRUPT;
  }

  // The store holds the preferences table and its key index, nothing else:
  // a trigger, view or other table planted in the file would run (or be
  // read) on every write, so such a file is refused as unusable.
  int OnlyPrefs(std::string& error) {
    Stmt stmt;
    int rc = Prepare(stmt, "SELECT type, name FROM sqlite_schema");
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
      const std::string_view type = ColumnText(stmt.get(), 0), name = ColumnText(stmt.get(), 1);
      if ((type == "table" && name == "prefs") || (type == "index" && name == "sqlite_autoindex_prefs_1")) continue;
      error = "it holds more than the preferences table (" + std::string(type) + " \"" + std::string(name) + "\")";
      return SQLITE_CORRUPT;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  int Prepare(Stmt& stmt, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    stmt.reset(raw);
    return rc;
  }

  void Finish(int rc, const char* what) {
    if (rc == SQLITE_DONE) {
      writeFailing_ = false;
      return;
    }
    // Busy: another process has held the write lock for longer than a write
    // may wait during play.
    ReportFailure(writeFailing_, what,
                  (rc & 0xff) == SQLITE_BUSY ? "another process holds the store's write lock; the change was dropped"
                                             : "the change was dropped");
  }

  // Logs the first of a run of failures; the run ends at the next success, so
  // a write repeated every frame against a broken store logs one line.
  void ReportFailure(bool& failing, const char* what, const char* outcome = nullptr) const {
    if (!failing) {
      Log::Warning(std::string("prefs: ") + what + " failed (" + sqlite3_errmsg(db_.get()) + ")" +
                   (outcome != nullptr ? std::string("; ") + outcome : std::string()) +
                   "; repeats are not logged until one succeeds");
    }
    failing = true;
  }

  void Close() {
    get_.reset();
    has_.reset();
    set_.reset();
    delete_.reset();
    deleteAll_.reset();
    db_.reset();
  }

  // Declared before the statements so that they are finalized before it closes.
  std::unique_ptr<sqlite3, CloseDb> db_;
  Stmt get_, has_, set_, delete_, deleteAll_;
  bool writeFailing_ = false;
  mutable bool readFailing_ = false;
};

PrefsStore::PrefsStore(fs::path path) : path_(std::move(path)) {
  std::error_code ec;
  // ":memory:" asks for a store that lives only as long as this object.
  if (path_ == kInMemory) {
    auto db = std::make_unique<Db>();
    std::string why;
    if (db->Open(":memory:", why) == Db::Outcome::Ok) db_ = std::move(db);
    return;
  }
  auto db = std::make_unique<Db>();
  std::string why;
  const std::string memoryNote = "; preferences are kept in memory for this run only";
  const auto inMemory = [&](const std::string& warning) {
    Log::Warning("prefs: " + warning + memoryNote);
    if (db->Open(":memory:", why) == Db::Outcome::Ok) db_ = std::move(db);
  };
  // No path: there is no home folder to keep the store in (DefaultPath).
  if (path_.empty()) {
    inMemory("no home folder for the store (HOME unset or not absolute)");
    return;
  }
  // SQLite reads names starting with "file:" as URIs; an absolute path never does.
  fs::path file = fs::absolute(path_, ec);
  if (ec || !file.is_absolute()) file = fs::path(".") / path_;
  // The store is a regular file (a link to one is followed, as the user
  // chose): a device, pipe or folder is refused before SQLite opens it and
  // creates its journal beside it.
  if (struct stat st {}; ::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    inMemory(file.string() + " is not a regular file");
    return;
  }
  if (ReadOnlyStore(file)) {
    if (db->OpenCopyOf(file, why)) {
      Log::Warning("prefs: " + file.string() +
                   " is read-only; its values are loaded and changes are kept in memory for this run only");
      db_ = std::move(db);
      return;
    }
    inMemory("cannot read the read-only store " + file.string() + " (" + why + ")");
    return;
  }
  Db::Outcome outcome = Db::Outcome::Failed;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) {
    why = "cannot create " + file.parent_path().string() + ": " + ec.message();
  } else {
    outcome = db->Open(file.string(), why);
  }
  if (outcome == Db::Outcome::Ok) {
    db_ = std::move(db);
    return;
  }

  if (outcome == Db::Outcome::Unusable) {
    fs::path aside;
    std::string moveError;
    if (!MoveAside(file, aside, moveError)) {
      Log::Warning("prefs: " + file.string() + " is unreadable (" + why + ") and could not be moved aside (" +
                   moveError + ")" + memoryNote);
    } else {
      std::string freshWhy;
      if (db->Open(file.string(), freshWhy) == Db::Outcome::Ok) {
        Log::Warning("prefs: " + file.string() + " was unreadable (" + why + "); moved it to " + aside.string() +
                     " and started an empty store");
        db_ = std::move(db);
        return;
      }
      Log::Warning("prefs: " + file.string() + " was unreadable (" + why + ") and was moved to " + aside.string() +
                   ", but a new store could not be created (" + freshWhy + ")" + memoryNote);
    }
  } else {
    Log::Warning("prefs: cannot open " + file.string() + " (" + why + ")" + memoryNote);
  }

  if (db->Open(":memory:", why) == Db::Outcome::Ok) {
    db_ = std::move(db);
  } else {
    Log::Error("prefs: cannot open an in-memory store either (" + why + "); preferences are not kept");
  }
}

PrefsStore::~PrefsStore() = default;

fs::path PrefsStore::DefaultPath() {
  if (const char* explicitPath = std::getenv("TAPSMITH_PREFS"); explicitPath != nullptr && *explicitPath != '\0') {
    return explicitPath;
  }
  const fs::path inData = fs::path("tapsmith") / "prefs.sqlite3";
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base-directory rules say.
  if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome == '/') {
    return fs::path(dataHome) / inData;
  }
  // Without an absolute home there is no place for the store: an empty
  // path, which keeps the preferences in memory (never a folder made under
  // the working folder).
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home != '/') return {};
  return fs::path(home) / ".local" / "share" / inData;
}

const fs::path& PrefsStore::Path() const { return path_; }

// The stored int of `key`, or nothing when it is missing, of another type or
// out of an int's range (edited outside the game).
std::optional<int> PrefsStore::ReadInt(std::string_view key) const {
  return db_->Get(key, kInt, SQLITE_INTEGER, std::optional<int>(), [](sqlite3_stmt* stmt) {
    const sqlite3_int64 value = sqlite3_column_int64(stmt, 1);
    return std::optional<std::optional<int>>(value < INT_MIN || value > INT_MAX ? std::nullopt : std::optional<int>(static_cast<int>(value)));
  });
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  if (!db_) return defaultValue;
  return ReadInt(key).value_or(defaultValue);
}

int PrefsStore::GetKeptInt(std::string_view key, int defaultValue) const {
  if (!db_) return defaultValue;
  if (auto it = kept_.find(key); it != kept_.end()) return it->second.stored ? it->second.value : defaultValue;
  const std::optional<int> read = ReadInt(key);
  if (!db_->ReadFailing()) kept_.emplace(key, KeptInt{read.has_value(), read.value_or(0)});  // a failed read is tried again
  return read.value_or(defaultValue);
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  if (!db_) return defaultValue;
  return db_->Get(key, kFloat, SQLITE_FLOAT, defaultValue, [](sqlite3_stmt* stmt) -> std::optional<float> {
    return static_cast<float>(sqlite3_column_double(stmt, 1));
  });
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  if (!db_) return std::string(defaultValue);
  return db_->Get(key, kString, SQLITE_TEXT, std::string(defaultValue),
                  [](sqlite3_stmt* stmt) -> std::optional<std::string> { return std::string(ColumnText(stmt, 1)); });
}

void PrefsStore::SetInt(std::string_view key, int value) {
  if (!db_) return;
  Forget(key);
  db_->Set(key, kInt, [value](sqlite3_stmt* stmt) { return sqlite3_bind_int64(stmt, 3, value); });
}

void PrefsStore::SetFloat(std::string_view key, float value) {
  if (!db_) return;
  Forget(key);
  db_->Set(key, kFloat, [value](sqlite3_stmt* stmt) { return sqlite3_bind_double(stmt, 3, value); });
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  if (!db_) return;
  Forget(key);
  db_->Set(key, kString, [value](sqlite3_stmt* stmt) { return BindText(stmt, 3, value); });
}

bool PrefsStore::HasKey(std::string_view key) const { return db_ && db_->Has(key); }

void PrefsStore::DeleteKey(std::string_view key) {
  Forget(key);
  if (db_) db_->Delete(key);
}

void PrefsStore::DeleteAll() {
  kept_.clear();
  if (db_) db_->DeleteAll();
}

void PrefsStore::Forget(std::string_view key) {
  if (auto it = kept_.find(key); it != kept_.end()) kept_.erase(it);
}

}  // namespace engine
