// Whole-file reads and writes: what is refused before reading, the cap, and
// write failures that must not pass for success.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/file_io.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty scratch folder and deletes it afterwards. The process id in its name
// keeps test processes running at the same time apart.
class FileIoTest : public ::testing::Test {
 protected:
  FileIoTest() : dir_(fs::temp_directory_path() / ("tapsmith-file-io-" + std::to_string(::getpid()))) {
    // A run that died before its destructor may have left a folder under a reused process id.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~FileIoTest() override { fs::remove_all(dir_); }
  fs::path File(const std::string& name, const std::string& content) const {
    const fs::path p = dir_ / name;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is returned.
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }
  fs::path dir_;
};

TEST_F(FileIoTest, ReadsRegularFilesUpToTheCapAndRefusesEverythingElse) {
  // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test
  // instead of failing it.
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  fs::create_symlink(File("target", "via link"), dir_ / "link");
  struct Case {
    const char* name;
    fs::path path;
    size_t cap;
    // An empty string is not null: the empty file must be read successfully and give "".
    const char* want;  // null: refused, with this in the reason
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"small file", File("a", "0.5 tap\n"), 64, "0.5 tap\n", nullptr},
      {"exactly the cap", File("b", "1234"), 4, "1234", nullptr},
      {"empty file", File("c", ""), 4, "", nullptr},
      {"a link to a file", dir_ / "link", 64, "via link", nullptr},
      {"one byte over the cap", File("d", "12345"), 4, nullptr, "larger than 4 bytes"},
      {"a folder", dir_, 64, nullptr, "not a regular file"},
      {"an endless device", "/dev/zero", 64, nullptr, "not a regular file"},
      {"a pipe", dir_ / "pipe", 64, nullptr, "not a regular file"},
      {"missing", dir_ / "missing", 64, nullptr, "cannot open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The marker shows that a refused read leaves the output alone, and that reading an empty file
    // does replace it.
    std::string out = "untouched", error;
    const bool ok = engine::ReadRegularFile(c.path, c.cap, out, error);
    EXPECT_EQ(ok, c.want != nullptr) << error;
    if (c.want) {
      EXPECT_EQ(out, c.want);
    } else {
      EXPECT_EQ(out, "untouched");
      // Only refused rows carry a reason; it is null in the others, so it may be used only in this
      // branch.
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
      EXPECT_NE(error.find(c.path.string()), std::string::npos) << "the reason names the file";
    }
  }
}

TEST_F(FileIoTest, WriteFailuresAreReported) {
  const std::vector<uint8_t> data(100000, 7);
  std::string error;
  EXPECT_TRUE(engine::WriteWholeFile(dir_ / "out.bin", data, error)) << error;
  EXPECT_EQ(fs::file_size(dir_ / "out.bin"), data.size());
  // These fail at different points: /dev/full opens but rejects the data for lack of space, a
  // folder cannot be opened for writing, and the last path has no parent folder.
  for (const fs::path& bad : {fs::path("/dev/full"), dir_, dir_ / "no-such-folder" / "x.png"}) {
    SCOPED_TRACE(bad.string());
    // Clearing ensures that the message checked below comes from this call and not from an earlier
    // one.
    error.clear();
    EXPECT_FALSE(engine::WriteWholeFile(bad, data, error));
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
  }
}

}  // namespace
