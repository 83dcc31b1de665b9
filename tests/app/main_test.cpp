// The tapsmith program run as a player or a tool runs it: input scripts it
// must refuse, a screenshot it cannot write, and quit signals during a
// headless run, which must end the run the orderly way.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/file_io.h"
#include "engine/prefs.h"
#include "standard/managers/access_manager.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() : dir_(fs::temp_directory_path() / ("tapsmith-program-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Whatever the run caches stays in the test's folder.
    ::setenv("XDG_CACHE_HOME", dir_.c_str(), 1);
  }
  ~ProgramTest() override { fs::remove_all(dir_); }

  static fs::path Program() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "tapsmith";
  }
  // Starts the program with `args`; its output goes to out.txt and err.txt.
  pid_t Start(std::vector<std::string> args) {
    args.insert(args.begin(), Program().string());
    args.insert(args.end(), {"--prefs", Prefs().string()});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = (dir_ / "out.txt").string(), err = (dir_ / "err.txt").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(127);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    return pid;
  }
  // The exit code; none when the program died of a signal or had to be
  // stopped after `limit`.
  static std::optional<int> Wait(pid_t pid, std::chrono::seconds limit = 60s) {
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > until) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return std::nullopt;
      }
      std::this_thread::sleep_for(10ms);
    }
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
  }
  std::optional<int> Run(std::vector<std::string> args) { return Wait(Start(std::move(args))); }
  std::string Output(const char* name) const {
    std::string text, error;
    engine::ReadRegularFile(dir_ / name, size_t{1} << 20, text, error);
    return text;
  }
  fs::path Prefs() const { return dir_ / "prefs.sqlite3"; }
  // A stored text read the way another process would, read-only, so that
  // looking never takes a lock the running game must wait for.
  std::string StoredText(const char* key) const {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(Prefs().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
          value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      }
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
  }
  fs::path File(const std::string& name, const std::string& content) const {
    std::ofstream(dir_ / name, std::ios::binary) << content;
    return dir_ / name;
  }

  fs::path dir_;
};

TEST_F(ProgramTest, AScriptThatCannotBeReadStopsTheRunWithAMessage) {
  struct Case {
    const char* name;
    fs::path script;
  };
  const std::vector<Case> cases = {
      {"an endless device", "/dev/zero"},
      {"a folder", dir_},
      {"a missing file", dir_ / "missing.txt"},
      {"a file over the size cap", File("huge.txt", std::string(size_t{2} << 20, '#'))},
      {"a file with a bad line", File("bad.txt", "0.5 tap\nsoon tap\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run({"--headless", "--seconds", "0.5", "--script", c.script.string()}), 2);
    const std::string err = Output("err.txt");
    EXPECT_NE(err.find("tapsmith: "), std::string::npos) << err;
    EXPECT_NE(err.find(c.script.string()), std::string::npos) << err;
    EXPECT_EQ(Output("out.txt"), "") << "the run did not start";
  }
  EXPECT_EQ(Run({"--headless", "--seconds", "0.5", "--script", File("good.txt", "# taps\n0.2 tap\n").string()}), 0);
  EXPECT_NE(Output("out.txt").find("frames="), std::string::npos);
}

// Each launch draws its random numbers anew, so two launches fail into two
// different tournament tables; a launch with --seed repeats exactly. The
// summary line says the seed and the views open at the end.
TEST_F(ProgramTest, EveryLaunchDrawsAnewAndASeedRepeatsTheRun) {
  {
    engine::PrefsStore prefs(dir_ / "start.sqlite3");
    prefs.SetInt("Tutorial", 1);  // straight into the stage, where an idle run fails
  }
  struct Launch {
    std::string seed;  // the summary's seed=
    std::string table;  // the screenshot of the table
  };
  auto launch = [&](std::vector<std::string> extra) {
    fs::copy_file(dir_ / "start.sqlite3", Prefs(), fs::copy_options::overwrite_existing);
    const fs::path shot = dir_ / "table.png";
    std::vector<std::string> args = {"--headless", "--seconds", "8.5", "--screenshot", shot.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(Run(args), 0) << Output("err.txt");
    const std::string out = Output("out.txt");
    EXPECT_NE(out.find(" views=Failed,Leaderboard "), std::string::npos) << out;
    Launch l;
    if (const size_t at = out.find(" seed="); at != std::string::npos)
      l.seed = out.substr(at + 6, out.find(' ', at + 1) - at - 6);
    std::string error;
    EXPECT_TRUE(engine::ReadRegularFile(shot, size_t{16} << 20, l.table, error)) << error;
    return l;
  };
  const Launch a = launch({}), b = launch({});
  EXPECT_NE(a.seed, b.seed);
  EXPECT_NE(a.table, b.table) << "other rivals, scores and ranks";
  const Launch c = launch({"--seed", "7"}), d = launch({"--seed", "7"});
  EXPECT_EQ(c.seed, "7");
  EXPECT_EQ(d.seed, "7");
  EXPECT_EQ(c.table, d.table);
  const Launch e = launch({"--seed", a.seed});
  EXPECT_EQ(e.table, a.table) << "a launch's own seed repeats it";

  for (const char* bad : {"-1", "4294967296", "seven", "1.5", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Run({"--headless", "--seconds", "0.1", "--seed", bad}), 2);
    EXPECT_NE(Output("err.txt").find("--seed wants"), std::string::npos);
  }
}

// Numbers are plain decimal, and a file option names a file: anything else
// stops the program before it starts, with a message that names the option.
TEST_F(ProgramTest, BadOptionValuesStopTheProgramWithAMessage) {
  const std::vector<std::vector<std::string>> cases = {
      {"--seconds", "0x10"}, {"--seconds", " 1"},  {"--seconds", "1 "},   {"--seconds", "1e2"},
      {"--seconds", "+1"},   {"--seconds", "inf"}, {"--seconds", "nan"},  {"--seconds", "."},
      {"--seconds", "1..2"}, {"--seconds", "-1"},  {"--fps", "0x3C"},    {"--fps", "60 "},
      {"--autoplay", " 0.5"}, {"--autoplay", "1e-1"}, {"--seed", "0x10"}, {"--seed", " 1"},
      {"--seed", "1.0"},     {"--script", ""},     {"--screenshot", ""}, {"--prefs", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0] + " '" + c[1] + "'");
    EXPECT_EQ(Run({"--headless", c[0], c[1]}), 2);
    const std::string err = Output("err.txt");
    EXPECT_NE(err.find("tapsmith: " + c[0] + " "), std::string::npos) << err;
    EXPECT_EQ(Output("out.txt"), "") << "the run did not start";
  }
  for (const char* seconds : {"0.25", ".25", "1", "0"}) {
    SCOPED_TRACE(seconds);
    EXPECT_EQ(Run({"--headless", "--seconds", seconds, "--fps", "30", "--autoplay", "0.5"}), 0) << Output("err.txt");
  }
}

TEST_F(ProgramTest, AScreenshotThatCannotBeWrittenFailsTheRunWithAMessage) {
  EXPECT_EQ(Run({"--headless", "--seconds", "0.1", "--screenshot", "/dev/full"}), 1);
  const std::string err = Output("err.txt");
  EXPECT_NE(err.find("/dev/full"), std::string::npos) << err;
}

// A signal ends the run at the next frame as a closed window does: the
// quit callbacks run (the game stamps the offline reward at quit), the
// store is closed, the summary is printed and the exit is a normal one.
// SIGPIPE, sent first, changes nothing: the run goes on. The screenshot
// asked for is written at the orderly quit too.
TEST_F(ProgramTest, SigtermSigintAndSighupQuitAHeadlessRunTheOrderlyWay) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    fs::remove(Prefs());
    const fs::path shot = dir_ / "quit.png";
    fs::remove(shot);
    const pid_t pid = Start({"--headless", "--seconds", "1000000", "--screenshot", shot.string()});
    // Well into play: the game has made its start-up stamp (however slow the
    // machine), and that stamp lies at least a second before the signal.
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (StoredText("OfflineTime").empty() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(20ms);
    ASSERT_FALSE(StoredText("OfflineTime").empty()) << "no start-up stamp: " << Output("err.txt");
    ASSERT_EQ(::kill(pid, SIGPIPE), 0);
    std::this_thread::sleep_for(1100ms);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "SIGPIPE ended the run";
    const auto sent = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    ASSERT_EQ(::kill(pid, sig), 0);
    EXPECT_EQ(Wait(pid, 30s), 0) << Output("err.txt");
    EXPECT_NE(Output("out.txt").find("frames="), std::string::npos);
    std::string png, error;
    EXPECT_TRUE(engine::ReadRegularFile(shot, size_t{16} << 20, png, error)) << error;
    EXPECT_EQ(png.substr(0, 4), "\x89PNG");
    engine::PrefsStore prefs(Prefs());
    const auto stamp = standard::AccessManager::ParseLocal(prefs.GetString("OfflineTime"));
    ASSERT_TRUE(stamp.has_value()) << prefs.GetString("OfflineTime");
    EXPECT_GE(*stamp, sent) << "stamped at quit";
  }
}

// A run cut short keeps its best: the stand-in player scores, the run ends
// at the end of its --seconds or by a quit signal, and the store the next
// launch reads holds the run's score (from the summary) as "BestScore".
TEST_F(ProgramTest, ARunEndedByASignalOrItsTimeKeepsItsBestScore) {
  struct Case {
    const char* name;
    int signal;  // 0: the end of --seconds
  };
  for (const Case& c : {Case{"the end of --seconds", 0}, Case{"SIGTERM", SIGTERM}, Case{"SIGINT", SIGINT}}) {
    SCOPED_TRACE(c.name);
    fs::remove(Prefs());
    {
      engine::PrefsStore prefs(Prefs());
      prefs.SetInt("Tutorial", 1);
      prefs.SetInt("BestScore", 4);
    }
    const std::vector<std::string> args = {"--headless", "--autoplay", "1", "--seed", "5",
                                           "--seconds", c.signal ? "1000000" : "120"};
    const pid_t pid = Start(args);
    if (c.signal) {
      // Well into play: the start-up stamp is made, then the stand-in player
      // has a second (many times that of game time) to score.
      const auto until = std::chrono::steady_clock::now() + 30s;
      while (StoredText("OfflineTime").empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(20ms);
      std::this_thread::sleep_for(1s);
      ASSERT_EQ(::kill(pid, c.signal), 0);
    }
    ASSERT_EQ(Wait(pid), 0) << Output("err.txt");
    const std::string out = Output("out.txt");
    const size_t at = out.find(" score=");
    ASSERT_NE(at, std::string::npos) << out;
    const int score = std::stoi(out.substr(at + 7));
    EXPECT_GT(score, 4) << out;
    EXPECT_EQ(StoredText("BestScore"), std::to_string(score));
    // The next launch (idle, cut short at once) keeps that best.
    EXPECT_EQ(Run({"--headless", "--seconds", "0.5"}), 0) << Output("err.txt");
    EXPECT_EQ(StoredText("BestScore"), std::to_string(score));
  }
}

}  // namespace
