// ZOBRIK started from a folder the user may not write: the work directory and the list file live
// in the user's own folder (a drive of its own), and nothing is written beside the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host_files.h"
#include "zobrik/run_zip_manager.h"
#include "zobrik_test.h"

namespace zobrik {
namespace {

namespace fs = std::filesystem;
using test_keys::kEnter;
using test_keys::kEsc;
using test_keys::kSpace;

class DataFolderTest : public ZobrikTest {
 protected:
  DataFolderTest() : own_(outside() + "/home/.local/share/vorb") {
    fs::remove_all(root() + "/" + kWorkFolder);
    fs::create_directories(own_);
    EXPECT_EQ(dos().UseDataFolder(own_), platform::DosError::kNone);
  }
  const std::string own_;
};

TEST_F(DataFolderTest, TheWorkDirectoryAndListFileLiveInTheUsersOwnFolder) {
  WriteHostFile("TEST.ZIP", "zip");
  std::vector<std::string> list_files_seen;
  std::vector<std::string> md_lines;
  runner().OnRun([&](std::string_view line) {
    if (line.starts_with("MD")) {
      md_lines.emplace_back(line);
      dos().MakeDirectory(std::string(line.substr(2)));
    }
    if (line == "ZB$T$.BAT") {
      list_files_seen.push_back(testing_support::ReadWholeFile(own_ + "/ZBLST$.LS$"));
      std::ofstream(own_ + "/$$ZBV$S.T$P/$SZBLST$.$Z$", std::ios::binary)
          << ReportOfNames({"A.TXT", "B.TXT"});
    }
    return 0;
  });
  // Tag A.TXT; Esc in the action menu lists again (the list file is read then); Esc back to the
  // archive list, Esc, and YES to the exit question.
  Type({kSpace, kEnter, kEsc, kEsc, kEsc, kEnter});
  Run("TEST.ZIP");

  EXPECT_EQ(state_.data_directory, "U:\\");
  EXPECT_EQ(state_.work_directory, "U:\\$$ZBV$S.T$P");
  EXPECT_EQ(md_lines, std::vector<std::string>{"MD\\$$ZBV$S.T$P"});
  EXPECT_TRUE(fs::is_directory(own_ + "/$$ZBV$S.T$P"));
  ASSERT_EQ(list_files_seen.size(), 2u);
  EXPECT_EQ(list_files_seen[1], "A.TXT\r\n");
  // The list file is erased at the end, and nothing was ever written beside the program.
  EXPECT_FALSE(fs::exists(own_ + "/ZBLST$.LS$"));
  EXPECT_TRUE(fs::is_empty(root() + "/UTIL"));
}

}  // namespace
}  // namespace zobrik
