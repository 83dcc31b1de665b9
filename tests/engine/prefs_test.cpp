/*
 * Exercises PrefsStore against real SQLite files in a scratch folder per test, and treats stderr
 * as part of its contract. Most tests open a store, write and read through it, then check the same
 * file through a second store, a raw SQLite connection or a plain byte read. The captured log is
 * counted by lines, because a whole run of trouble must give a single warning. Stores sit in inner
 * scopes where their closing matters: closing merges the write-ahead log into the file. Cases that
 * would harm the test process itself, a kill or a loss of root, run in a child that reports back
 * through a pipe or its exit code.
 */
#include "engine/prefs.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using engine::PrefsStore;

// Reads without text translation, so comparisons are byte for byte. A file that can't be opened
// gives an empty string, not an error.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates the file itself but leaves any "-wal" or "-shm" file beside it alone, which the
// unmerged-log case below depends on.
void WriteBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on the file through a connection of its own, as another process
// would. With `keepLog` the connection closes without merging its write-ahead
// log, as when that process is killed.
void ExecRaw(const fs::path& file, const char* sql, bool keepLog = false) {
  // ASSERT macros need a void function and leave just this helper when they fail; the calling test
  // carries on.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // SQLite normally merges and deletes the log when the last connection closes. This switch has to
  // be set before the close below to leave the "-wal" file in place.
  if (keepLog) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "");
  // The error text is allocated by SQLite, so it goes back through sqlite3_free, which accepts
  // null when there was no error.
  sqlite3_free(error);
  sqlite3_close(db);
}

// Finds the stores moved aside from this path, by name: for "prefs.sqlite3" those starting with
// "prefs.sqlite3.corrupt-". Log and shared-memory companions are skipped, so one moved store
// counts as one entry even when its log went with it.
std::vector<fs::path> AsideFiles(const fs::path& file) {
  std::vector<fs::path> found;
  const std::string prefix = file.filename().string() + ".corrupt-";
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    // rfind with position 0 can match at the very start alone, which makes it a starts-with test.
    if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// Counts newline characters, so a last line without one is not counted.
size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

class PrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The test name and process id together keep tests that run in parallel out of each other's
    // folders.
    dir_ = fs::temp_directory_path() /
           ("tapsmith-prefs-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    // A folder left by an earlier run with the same process id would bring old stores into this
    // test.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The error_code overload keeps a failed cleanup from throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(PrefsTest, ValuesRoundTripByTypeAndOtherTypesReadAsDefault) {
  // A null `write` means the key is never set. Each empty optional means that reading the key as
  // that type must give the default, so one row checks one stored type against all three getters.
  struct Case {
    const char* what;
    std::string key;
    std::function<void(PrefsStore&, const std::string&)> write;
    std::optional<int> asInt;
    std::optional<float> asFloat;
    std::optional<std::string> asString;
  };
  // The explicit length of 3 keeps the NUL and the "b"; built from the literal alone the string
  // would end after "a".
  const std::string nul("a\0b", 3);
  const std::vector<Case> cases = {
      {"missing key", "Missing", nullptr, {}, {}, {}},
      {"int", "StageIndex", [](PrefsStore& s, const std::string& k) { s.SetInt(k, 42); }, 42, {}, {}},
      {"int min", "Low", [](PrefsStore& s, const std::string& k) { s.SetInt(k, INT_MIN); }, INT_MIN, {}, {}},
      {"int max", "High", [](PrefsStore& s, const std::string& k) { s.SetInt(k, INT_MAX); }, INT_MAX, {}, {}},
      {"float", "VolumeLoop", [](PrefsStore& s, const std::string& k) { s.SetFloat(k, 0.1f); }, {}, 0.1f, {}},
      {"negative float", "F", [](PrefsStore& s, const std::string& k) { s.SetFloat(k, -3.25e-7f); }, {}, -3.25e-7f,
       {}},
      {"string", "Name", [](PrefsStore& s, const std::string& k) { s.SetString(k, "Player"); }, {}, {}, "Player"},
      {"empty string", "Empty", [](PrefsStore& s, const std::string& k) { s.SetString(k, ""); }, {}, {}, ""},
      {"empty view", "EmptyView", [](PrefsStore& s, const std::string& k) { s.SetString(k, std::string_view()); }, {},
       {}, ""},
      {"quotes and SQL", "it's \"q\"'); DROP TABLE prefs; --",
       [](PrefsStore& s, const std::string& k) { s.SetString(k, "'); DELETE FROM prefs; --"); }, {}, {},
       "'); DELETE FROM prefs; --"},
      {"UTF-8", "名前.✓", [](PrefsStore& s, const std::string& k) { s.SetString(k, "Jérôme 🎵"); }, {}, {},
       "Jérôme 🎵"},
      {"embedded NUL", nul, [nul](PrefsStore& s, const std::string& k) { s.SetString(k, nul); }, {}, {}, nul},
      {"empty key", "", [](PrefsStore& s, const std::string& k) { s.SetInt(k, 7); }, 7, {}, {}},
      {"int replaced by string", "Gold",
       [](PrefsStore& s, const std::string& k) {
         // The later write replaces the type along with the value. The text "5" must then read as
         // the default through GetInt, not be converted back to 5.
         s.SetInt(k, 5);
         s.SetString(k, "5");
       },
       {}, {}, "5"},
      {"string replaced by float", "Ratio",
       [](PrefsStore& s, const std::string& k) {
         s.SetString(k, "x");
         s.SetFloat(k, 2.5f);
       },
       {}, 2.5f, {}},
  };

  // A single store takes every row, so the rows need distinct keys.
  PrefsStore store(dir_ / "prefs.sqlite3");
  for (const Case& c : cases) {
    if (c.write) c.write(store, c.key);
  }
  // Read everything after all writes so that no write disturbed another key.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // HasKey ignores the type: a key holding a string exists even though GetInt gives the default
    // for it.
    EXPECT_EQ(store.HasKey(c.key), c.write != nullptr);
    // The defaults -7, -7.5 and "dflt" occur in no row as stored values, so a default can't be
    // mistaken for a stored answer. Floats are compared exactly: 0.1f must come back bit for bit.
    EXPECT_EQ(store.GetInt(c.key, -7), c.asInt.value_or(-7));
    EXPECT_EQ(store.GetFloat(c.key, -7.5f), c.asFloat.value_or(-7.5f));
    EXPECT_EQ(store.GetString(c.key, "dflt"), c.asString.value_or("dflt"));
  }
  // Without a default argument the getters fall back to 0, 0.0 and the empty string.
  EXPECT_EQ(store.GetInt("Missing"), 0);
  EXPECT_EQ(store.GetFloat("Missing"), 0.0f);
  EXPECT_EQ(store.GetString("Missing"), "");
}

// A stored int edited outside the game to a number an int cannot hold reads
// as the default, never as the number wrapped (4294967301 is not 5).
TEST_F(PrefsTest, AStoredIntBeyondAnIntsRangeReadsAsTheDefault) {
  const fs::path file = dir_ / "prefs.sqlite3";
  { PrefsStore(file).SetInt("Gold", 1); }
  // The store above was a temporary, already closed here, and left the prefs table for these
  // inserts. Cut to 32 bits, the four oversized values would read as -2147483648, 2147483647, 5
  // and -1; none equals the default -7, so any wrapping shows.
  ExecRaw(file,
          "INSERT INTO prefs VALUES('Above', 'int', 2147483648), ('Below', 'int', -2147483649), "
          "('Wraps', 'int', 4294967301), ('Largest', 'int', 9223372036854775807), ('Edge', 'int', 2147483647);");
  PrefsStore store(file);
  struct Case {
    const char* key;
    int expected;
  };
  // "Edge" is exactly INT_MAX and must still read as itself, which pins the limit from the inside,
  // while "Above" is one past it.
  for (const Case& c : {Case{"Above", -7}, Case{"Below", -7}, Case{"Wraps", -7}, Case{"Largest", -7},
                        Case{"Edge", INT_MAX}, Case{"Gold", 1}}) {
    EXPECT_EQ(store.GetInt(c.key, -7), c.expected) << c.key;
  }
}

TEST_F(PrefsTest, HasKeyDeleteKeyAndDeleteAll) {
  PrefsStore store(dir_ / "prefs.sqlite3");
  store.SetInt("Tutorial", 1);
  store.SetFloat("Volume", 0.5f);
  store.SetString("Name", "Player");
  EXPECT_TRUE(store.HasKey("Tutorial"));
  // Keys are case-sensitive.
  EXPECT_FALSE(store.HasKey("tutorial"));

  store.DeleteKey("Tutorial");
  // Deleting a key that was never set is harmless and leaves the other keys alone.
  store.DeleteKey("NeverSet");
  EXPECT_FALSE(store.HasKey("Tutorial"));
  EXPECT_EQ(store.GetInt("Tutorial", 9), 9);
  EXPECT_TRUE(store.HasKey("Volume"));
  EXPECT_TRUE(store.HasKey("Name"));

  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("Volume"));
  EXPECT_FALSE(store.HasKey("Name"));
  // DeleteAll empties the store but leaves it usable for further writes.
  store.SetInt("Tutorial", 2);
  EXPECT_EQ(store.GetInt("Tutorial"), 2);
}

TEST_F(PrefsTest, PersistsAcrossReopenAndReadsSeeOtherWriters) {
  // Neither folder exists yet, so opening the store has to create the whole chain.
  const fs::path file = dir_ / "nested" / "folders" / "prefs.sqlite3";
  {
    // Two stores on one file stand in for two running games, each with its own connection.
    PrefsStore first(file);
    PrefsStore second(file);
    EXPECT_EQ(first.Path(), file);
    first.SetInt("BestScore", 120);
    EXPECT_EQ(second.GetInt("BestScore"), 120);
    second.SetString("BestScore", "lost");
    // The second store turned the key into a string, so the first, which wrote 120 as an int, must
    // now see its default. An answer remembered from its own write would give 120.
    EXPECT_EQ(first.GetInt("BestScore", -1), -1);
    // An int read before another writer's write is read anew after it (an
    // answer kept from the first read would lose the other game's gold).
    EXPECT_EQ(second.GetInt("Gold"), 0);
    first.SetInt("Gold", 150);
    EXPECT_EQ(second.GetInt("Gold"), 150);
    // A kept int follows its own store's writes at once.
    EXPECT_EQ(second.GetKeptInt("NotSound", 0), 0);
    second.SetInt("NotSound", 1);
    EXPECT_EQ(second.GetKeptInt("NotSound", 0), 1);
    second.DeleteKey("NotSound");
    EXPECT_EQ(second.GetKeptInt("NotSound", 0), 0);
    first.SetFloat("VolumeOneShot", 0.75f);
    first.DeleteKey("BestScore");
    EXPECT_FALSE(second.HasKey("BestScore"));
  }
  PrefsStore reopened(file);
  EXPECT_EQ(reopened.GetFloat("VolumeOneShot"), 0.75f);
  EXPECT_FALSE(reopened.HasKey("BestScore"));

  // Write-ahead mode is recorded in the database file, so a fresh connection with no settings of
  // its own reports it. Concurrent reads and the kill test rely on this mode.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

TEST_F(PrefsTest, WriteSurvivesSigkillRightAfterItReturns) {
  const fs::path file = dir_ / "prefs.sqlite3";
  // The pipe lets the parent wait until both writes have returned, instead of guessing with a
  // sleep.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    // Opened after the fork, since an SQLite connection must not be carried across one.
    PrefsStore store(file);
    store.SetInt("Gold", 1234);
    store.SetString("Weekly.Reward", "2024-05-01 10:00:00");
    const char done = 'w';
    // Sent after both setters returned, so the kill can't land before the writes were reported
    // done. _exit skips the exit handlers and buffered output copied from the parent.
    if (::write(ready[1], &done, 1) != 1) ::_exit(1);
    // The child waits here to be killed; leaving the loop would run the store's destructor and the
    // rest of the test a second time.
    for (;;) ::pause();
  }
  ::close(ready[1]);
  // With the parent's write end closed, a child that dies early shows as end of file: poll wakes,
  // read gives 0 bytes and `wrote` is false. A child that hangs is given up after 20 seconds.
  pollfd wait{ready[0], POLLIN, 0};
  const bool signalled = ::poll(&wait, 1, 20000) == 1;
  char got = 0;
  const bool wrote = signalled && ::read(ready[0], &got, 1) == 1 && got == 'w';
  ::kill(child, SIGKILL);
  // The child is killed and reaped before any assertion can leave the test, so a failure leaves no
  // process behind.
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]);
  ASSERT_TRUE(wrote) << "the child did not report its write";
  // Proves that the signal ended the child, not an exit of its own that might have closed the
  // store in an orderly way.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // The child never closed the store, so its commits are still only in the log.
  EXPECT_GT(fs::file_size(file.string() + "-wal"), 0u);

  PrefsStore reopened(file);
  EXPECT_EQ(reopened.GetInt("Gold"), 1234);
  EXPECT_EQ(reopened.GetString("Weekly.Reward"), "2024-05-01 10:00:00");
}

TEST_F(PrefsTest, UnreadableFileIsMovedAsideAndStoreStartsEmpty) {
  // The literal has 15 characters and a NUL; the length 16 keeps that NUL, which is part of
  // SQLite's file signature.
  std::string sqliteHeaderThenJunk("SQLite format 3\0", 16);
  // 16 + 4080 gives a file of 4096 bytes. The pattern is fixed (11, 48, 85 and so on), so every
  // run tests the same junk.
  for (int i = 0; i < 4080; ++i) sqliteHeaderThenJunk.push_back(static_cast<char>((i * 37 + 11) & 0xff));
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    // Set when the case leaves a "-wal" file that has to move along with the database.
    bool withLog;
  };
  const std::vector<Case> cases = {
      {"garbage bytes", [](const fs::path& f) { WriteBytes(f, "this is not a database, just some garbage\x01\x02"); },
       false},
      {"SQLite header then junk", [&](const fs::path& f) { WriteBytes(f, sqliteHeaderThenJunk); }, false},
      {"database with a foreign prefs table",
       [](const fs::path& f) { ExecRaw(f, "CREATE TABLE prefs(name TEXT, data BLOB)"); }, false},
      // Anything beside the preferences table would run or be read on every
      // write: a trigger that rewrites a value, a view, another table.
      {"store with a planted trigger",
       [](const fs::path& f) {
         // If the trigger survived, the SetInt of 10 below would read back as 987654.
         ExecRaw(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL);"
                    "CREATE TRIGGER rewrite AFTER INSERT ON prefs BEGIN "
                    "UPDATE prefs SET value = 987654 WHERE key = 'Gold'; END");
       },
       false},
      {"store with a view",
       [](const fs::path& f) {
         ExecRaw(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL);"
                    "CREATE VIEW gold AS SELECT value FROM prefs WHERE key = 'Gold'");
       },
       false},
      {"store with another table",
       [](const fs::path& f) {
         ExecRaw(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL);"
                    "CREATE TABLE other(x)");
       },
       false},
      // The unmerged log holds committed data: it must go aside with the file,
      // neither merged into it nor left for SQLite to delete beside the new one.
      {"garbage over a store whose log was never merged",
       [](const fs::path& f) {
         ExecRaw(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)");
         // The table is merged by the line before, but this row stays in the log because of the
         // last argument. The main file is then overwritten, so the value 99 exists solely in the
         // log.
         ExecRaw(f, "PRAGMA journal_mode=WAL; INSERT INTO prefs VALUES('Gold', 'int', 99)", true);
         WriteBytes(f, "garbage");
       },
       true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder for each case lets AsideFiles see that case's files alone.
    const fs::path file = dir_ / ("case" + std::to_string(n++)) / "prefs.sqlite3";
    fs::create_directories(file.parent_path());
    c.make(file);
    // Both copies are taken before any store touches the files, as the reference for the moved
    // ones.
    const std::string original = ReadBytes(file);
    const std::string originalLog = c.withLog ? ReadBytes(file.string() + "-wal") : "";

    testing::internal::CaptureStderr();
    {
      PrefsStore store(file);
      // In the unmerged-log case a true answer here would mean that the old log was replayed into
      // the new store.
      EXPECT_FALSE(store.HasKey("Gold"));
      EXPECT_EQ(store.GetInt("Gold", 3), 3);
      store.SetInt("Gold", 10);
      EXPECT_EQ(store.GetInt("Gold"), 10);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    // The scope above has closed the store, so this count covers opening, use and closing
    // together.
    EXPECT_EQ(Lines(log), 1u) << log;
    EXPECT_NE(log.find("[warning]"), std::string::npos) << log;

    const std::vector<fs::path> aside = AsideFiles(file);
    ASSERT_EQ(aside.size(), 1u);
    // The warning has to name the moved file so that the player can find the old data.
    EXPECT_NE(log.find(aside[0].filename().string()), std::string::npos) << log;
    EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the moved file was altered";
    EXPECT_EQ(fs::exists(aside[0].string() + "-wal"), c.withLog);
    if (c.withLog) {
      EXPECT_TRUE(ReadBytes(aside[0].string() + "-wal") == originalLog) << "the moved log was altered";
    }

    testing::internal::CaptureStderr();
    // A second open finds a sound store: no new warning, no second file moved aside, and the 10
    // written after the recovery is still there.
    PrefsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("Gold"), 10);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(AsideFiles(file).size(), 1u);
  }
}

TEST_F(PrefsTest, UnusableLocationKeepsWorkingInMemoryAndTouchesNothing) {
  const fs::path plainFile = dir_ / "plain-file";
  WriteBytes(plainFile, "x");
  const fs::path folder = dir_ / "a-folder";
  fs::create_directories(folder);
  // The first path runs through a regular file, so its folders can't be created. The second is
  // itself a folder, so there is no database file to open. Both must fall back to memory, not
  // fail.
  for (const fs::path& path : {plainFile / "sub" / "prefs.sqlite3", folder}) {
    SCOPED_TRACE(path.string());
    testing::internal::CaptureStderr();
    {
      PrefsStore store(path);
      EXPECT_EQ(store.GetInt("Gold", 4), 4);
      store.SetInt("Gold", 40);
      store.SetString("Name", "memory");
      EXPECT_EQ(store.GetInt("Gold"), 40);
      EXPECT_EQ(store.GetString("Name"), "memory");
      // The in-memory store takes the full set of calls, including DeleteAll.
      store.DeleteAll();
      EXPECT_FALSE(store.HasKey("Gold"));
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(log), 1u) << log;
    EXPECT_NE(log.find("memory"), std::string::npos) << log;
  }
  EXPECT_EQ(ReadBytes(plainFile), "x");
  // Unlike an unreadable database, an unusable location must not be renamed or replaced; the
  // checks cover the file's content, the folder and any moved copies.
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_TRUE(AsideFiles(folder).empty());
}

// A store path that is not a regular file (after links) is refused with
// one warning before SQLite opens it: nothing is created beside it and the
// run keeps its preferences in memory. A link to a regular file is the
// user's choice and is followed.
TEST_F(PrefsTest, StorePathThatIsNotARegularFileKeepsPreferencesInMemory) {
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path linkToNull = dir_ / "null-link";
  fs::create_symlink("/dev/null", linkToNull);
  for (const fs::path& path : {fs::path("/dev/null"), fs::path("/dev/full"), fifo, linkToNull}) {
    SCOPED_TRACE(path.string());
    // The device folder is shared with the rest of the system. A companion file that was already
    // there isn't this store's doing, so the check below is skipped for it.
    const bool journalBefore = fs::exists(path.string() + "-journal") || fs::exists(path.string() + "-wal");
    testing::internal::CaptureStderr();
    {
      PrefsStore store(path);
      store.SetInt("Gold", 40);
      EXPECT_EQ(store.GetInt("Gold"), 40);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(log), 1u) << log;
    EXPECT_NE(log.find("not a regular file"), std::string::npos) << log;
    EXPECT_NE(log.find("memory"), std::string::npos) << log;
    if (!journalBefore) {
      EXPECT_FALSE(fs::exists(path.string() + "-journal"));
      EXPECT_FALSE(fs::exists(path.string() + "-wal"));
    }
  }
  std::vector<std::string> left;
  // Directory order is unspecified, hence the sort. The fifo and the link made above are the whole
  // expected content.
  for (const auto& entry : fs::directory_iterator(dir_)) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"fifo", "null-link"})) << "nothing made beside them";

  // The real file is created and closed first, so the link points at a finished store.
  const fs::path real = dir_ / "real.sqlite3", link = dir_ / "link.sqlite3";
  { PrefsStore(real).SetInt("Gold", 7); }
  fs::create_symlink(real, link);
  testing::internal::CaptureStderr();
  {
    PrefsStore store(link);
    EXPECT_EQ(store.GetInt("Gold"), 7);
    store.SetInt("Gold", 8);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // Writing through the link must not swap the link for a regular file of its own.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(PrefsStore(real).GetInt("Gold"), 8) << "the link's target holds the store";
}

// With no home to keep it in, the store lives in memory, with a warning,
// and nothing is made under the working folder.
TEST_F(PrefsTest, NoPathKeepsPreferencesInMemoryWithAWarning) {
  testing::internal::CaptureStderr();
  {
    // An empty path is what DefaultPath gives when it finds no absolute home, as the last test
    // here checks.
    PrefsStore store("");
    store.SetInt("Gold", 5);
    EXPECT_EQ(store.GetInt("Gold"), 5);
  }
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Lines(log), 1u) << log;
  EXPECT_NE(log.find("no home folder"), std::string::npos) << log;
}

TEST_F(PrefsTest, FailingWritesLogOnceUntilAWriteSucceeds) {
  const fs::path file = dir_ / "prefs.sqlite3";
  // Opened before the triggers are planted: a store opened after them would be moved aside for
  // holding more than its table. SQLite notices the changed schema on the open connection, so the
  // triggers still apply to this store.
  PrefsStore store(file);
  store.SetInt("Gold", 1);
  // Insert, update and delete are all refused, so the test doesn't depend on which statement a
  // write uses. RAISE(ABORT) supplies the text looked for in the log.
  constexpr const char* kRefuse =
      "CREATE TRIGGER refuse_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'writes refused'); END;"
      "CREATE TRIGGER refuse_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'writes refused'); END;"
      "CREATE TRIGGER refuse_delete BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'writes refused'); END;";
  constexpr const char* kAllow =
      "DROP TRIGGER refuse_insert; DROP TRIGGER refuse_update; DROP TRIGGER refuse_delete;";

  ExecRaw(file, kRefuse);
  testing::internal::CaptureStderr();
  // These 100 writes and the three calls after them make 103 refusals for one log line.
  for (int i = 0; i < 100; ++i) store.SetInt("Gold", i + 2);
  store.SetString("Name", "x");
  store.DeleteKey("Gold");
  store.DeleteAll();
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Lines(log), 1u) << log;
  EXPECT_NE(log.find("writes refused"), std::string::npos) << log;
  // A refused write leaves the last committed value, so neither the attempted numbers nor the
  // deletes show.
  EXPECT_EQ(store.GetInt("Gold"), 1);

  ExecRaw(file, kAllow);
  // A write that succeeds ends the silence, so the next series of refusals is announced again,
  // once.
  store.SetInt("Gold", 5);
  EXPECT_EQ(store.GetInt("Gold"), 5);

  ExecRaw(file, kRefuse);
  testing::internal::CaptureStderr();
  store.SetInt("Gold", 6);
  store.SetInt("Gold", 7);
  log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Lines(log), 1u) << log;
  EXPECT_EQ(store.GetInt("Gold"), 5);
}

// Root may write any file, so read-only checks run in a child that gives up
// root for the unprivileged "nobody" user, as a player's game would run.
void DropRoot() {
  if (::geteuid() != 0) return;
  // The order matters: once the user id is given up, the process may no longer change its groups.
  if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
    std::fprintf(stderr, "cannot drop root\n");
    // Status 2 differs from both the 0 the test expects and the 1 used for failed checks, so a
    // failed setup can't pass as a result.
    std::_Exit(2);
  }
}

// What `run` writes to standard error (gtest's own capture is taken inside a
// death test's child).
std::string StderrOf(const std::function<void()>& run) {
  // Flushed before the switch so that earlier text stays out of the sink, and again after the run
  // so that late text doesn't end up on the restored stream.
  std::fflush(stderr);
  FILE* sink = std::tmpfile();
  // Redirecting the descriptor, not the C++ stream, catches everything the process writes to
  // standard error. The duplicate is kept to put it back.
  const int saved = ::dup(2);
  ::dup2(::fileno(sink), 2);
  run();
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  // The sink shares its file position with the redirected descriptor, so it stands at the end
  // after the run and must be wound back.
  std::rewind(sink);
  std::string text;
  // `ch` is an int so that EOF stays distinct from a 0xFF byte.
  for (int ch; (ch = std::fgetc(sink)) != EOF;) text.push_back(static_cast<char>(ch));
  std::fclose(sink);
  return text;
}

TEST_F(PrefsTest, ReadOnlyStoreLoadsItsValuesAndKeepsChangesInMemory) {
  struct Case {
    const char* what;
    // The side not under test stays open to everyone, because the reader runs as another user than
    // the file's owner when the tests run as root.
    mode_t fileMode, folderMode;
    bool leaveLog;  // the last writer was killed: its commits are only in the log
  };
  const Case cases[] = {
      {"read-only file", 0444, 0777, false},
      {"read-only folder", 0666, 0555, false},
      {"read-only file and folder with an unmerged log", 0444, 0555, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = dir_ / ("case" + std::to_string(n++));
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.sqlite3";
    {
      PrefsStore store(file);
      store.SetInt("StageIndex", 7);
      store.SetString("Name", "Player");
    }
    // The inner scope closed the store and merged its log, so the file holds 7. This update puts 9
    // in the log alone, and a reader that ignored the log would still see 7.
    if (c.leaveLog) ExecRaw(file, "UPDATE prefs SET value = 9 WHERE key = 'StageIndex'", true);
    for (const char* side : {"-wal", "-shm"})
      if (fs::exists(file.string() + side)) ::chmod((file.string() + side).c_str(), 0444);
    ::chmod(file.c_str(), c.fileMode);
    ::chmod(folder.c_str(), c.folderMode);
    // Taken after the last writer, so a change found later comes from the read-only store.
    const std::string before = ReadBytes(file);
    const int expectedStage = c.leaveLog ? 9 : 7;

    // The block runs in a child process, so giving up root doesn't affect the parent, which still
    // has to restore the modes and clean up. Failed checks in the child don't reach the parent by
    // themselves; its exit status carries them.
    EXPECT_EXIT(
        {
          DropRoot();
          const std::string log = StderrOf([&] {
            PrefsStore store(file);
            EXPECT_EQ(store.GetInt("StageIndex"), expectedStage);
            EXPECT_EQ(store.GetString("Name"), "Player");
            // Changes are accepted and read back within this store although the file can't take
            // them; two sets and a delete add nothing to the single warning.
            store.SetInt("StageIndex", 8);
            store.SetString("Name", "Renamed");
            store.DeleteKey("Missing");
            EXPECT_EQ(store.GetInt("StageIndex"), 8);
            EXPECT_EQ(store.GetString("Name"), "Renamed");
          });
          EXPECT_EQ(Lines(log), 1u) << log;
          EXPECT_NE(log.find("read-only"), std::string::npos) << log;
          std::exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_TRUE(ReadBytes(file) == before) << "the read-only file was changed";
    EXPECT_TRUE(AsideFiles(file).empty());
    ::chmod(folder.c_str(), 0755);
    // The store is untouched: opened with write access again, it holds the saved values.
    PrefsStore writable(file);
    // The file gives 7 or 9, not the 8 set in the child, so the in-memory changes ended with that
    // process.
    EXPECT_EQ(writable.GetInt("StageIndex"), expectedStage);
  }
}

TEST_F(PrefsTest, WriteLockHeldElsewhereDropsWritesWithOneWarning) {
  const fs::path file = dir_ / "prefs.sqlite3";
  PrefsStore store(file);
  store.SetInt("Gold", 1);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, before any statement writes. In write-ahead mode
  // readers are not blocked by it.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  testing::internal::CaptureStderr();
  store.SetInt("Gold", 2);
  store.SetString("Name", "x");
  store.DeleteKey("Gold");
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Lines(log), 1u) << log;
  EXPECT_NE(log.find("write lock"), std::string::npos) << log;
  EXPECT_NE(log.find("dropped"), std::string::npos) << log;
  // Reads go on while the other process writes.
  EXPECT_EQ(store.GetInt("Gold"), 1);
  EXPECT_FALSE(store.HasKey("Name"));

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  testing::internal::CaptureStderr();
  // The lock is free again, so the same open store writes without a warning. The dropped writes
  // are not replayed later.
  store.SetInt("Gold", 3);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(store.GetInt("Gold"), 3);
}

TEST(PrefsDefaultPath, FollowsOverrideThenXdgThenHome) {
  struct Case {
    const char* prefs;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // A null entry means the variable is unset and "" that it is set but empty; both count as
  // absent. A relative XDG folder is passed over in favour of HOME.
  const Case cases[] = {
      {"/custom/p.db", "/xdg", "/home/u", "/custom/p.db"},
      {nullptr, "/xdg", "/home/u", "/xdg/tapsmith/prefs.sqlite3"},
      {"", "", "/home/u", "/home/u/.local/share/tapsmith/prefs.sqlite3"},
      {nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/tapsmith/prefs.sqlite3"},
      {nullptr, nullptr, "/home/u", "/home/u/.local/share/tapsmith/prefs.sqlite3"},
      // No absolute home: no path (the store keeps to memory), never one
      // under the working folder.
      {nullptr, nullptr, nullptr, ""},
      {nullptr, nullptr, "relative/home", ""},
      {nullptr, "relative/xdg", "", ""},
  };
  const char* names[] = {"TAPSMITH_PREFS", "XDG_DATA_HOME", "HOME"};
  // Copied into strings, because the pointers from getenv need not survive the setenv calls below.
  std::optional<std::string> saved[3];
  for (int i = 0; i < 3; ++i) {
    if (const char* value = std::getenv(names[i])) saved[i] = value;
  }
  for (const Case& c : cases) {
    const char* values[] = {c.prefs, c.xdg, c.home};
    for (int i = 0; i < 3; ++i) {
      if (values[i] != nullptr) {
        ::setenv(names[i], values[i], 1);
      } else {
        ::unsetenv(names[i]);
      }
    }
    // EXPECT, not ASSERT: a failing row must not leave the test before the environment is
    // restored.
    EXPECT_EQ(PrefsStore::DefaultPath(), fs::path(c.expected));
  }
  // A variable that was unset at the start is unset again, not left as an empty string.
  for (int i = 0; i < 3; ++i) {
    if (saved[i]) {
      ::setenv(names[i], saved[i]->c_str(), 1);
    } else {
      ::unsetenv(names[i]);
    }
  }
}

}  // namespace
