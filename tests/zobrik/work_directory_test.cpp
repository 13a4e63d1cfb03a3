// The work directory at start: made with MD on the first start (the program's drive current
// meanwhile), found silently afterwards, the root of the program's drive when it cannot be made,
// and no test file left behind in any case.
#include "zobrik/work_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "zobrik_test.h"

namespace zobrik {
namespace {

using test_keys::kEnd;
using test_keys::kEnter;

class WorkDirectoryTest : public ZobrikTest {
 protected:
  WorkDirectoryTest() { std::filesystem::remove(root() + "/" + kWorkFolder); }

  // The child of MD: notes the drive that was current, and makes the directory when `makes`.
  void MdChild(bool makes) {
    runner().OnRun([this, makes](std::string_view line) {
      drive_at_md_ = dos().CurrentDrive();
      if (makes) dos().MakeDirectory(std::string(line.substr(2)));
      return 0;
    });
  }
  void ExpectNoTestFiles(const std::string& tested_folder) {
    EXPECT_FALSE(HostFileExists("$$S$L.S$S"));
    EXPECT_FALSE(std::filesystem::exists(outside() + "/d/$$S$L.S$S"));
    EXPECT_FALSE(HostFileExists(tested_folder + "/viewme.$$$"));
  }

  char drive_at_md_ = 0;
};

TEST(WorkFilePathTest, JoinsWithOneBackslash) {
  EXPECT_EQ(WorkFilePath("C:\\UTIL\\$$ZBV$S.T$P", "A.TXT"), "C:\\UTIL\\$$ZBV$S.T$P\\A.TXT");
  EXPECT_EQ(WorkFilePath("C:\\", "A.TXT"), "C:\\A.TXT");
  EXPECT_EQ(WorkFilePath("", "A.TXT"), "\\A.TXT");
}

// First start from drive D:, the program in C:\UTIL or in the root of C:.
TEST_F(WorkDirectoryTest, TheFirstStartMakesItWithTheProgramsDriveCurrent) {
  struct Case {
    std::string program_directory, md_line, work_directory, folder;
  };
  const Case cases[] = {
      {"C:\\UTIL\\", "MD\\UTIL\\$$ZBV$S.T$P", kWorkDirectory, kWorkFolder},
      {"C:\\", "MD\\$$ZBV$S.T$P", "C:\\$$ZBV$S.T$P", "$$ZBV$S.T$P"},
  };
  MapDrive('D', "d");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program_directory);
    ASSERT_EQ(dos().SelectDrive('D'), platform::DosError::kNone);
    runner().Clear();
    recorder_.Clear();
    clock().ClearWaits();
    speaker().Clear();
    MdChild(true);

    EXPECT_EQ(CheckWorkDirectory("C", c.program_directory), c.work_directory);
    EXPECT_EQ(runner().command_lines(), std::vector<std::string>{c.md_line});
    EXPECT_EQ(drive_at_md_, 'C');
    EXPECT_EQ(dos().CurrentDrive(), 'D');
    EXPECT_TRUE(std::filesystem::is_directory(root() + "/" + c.folder));
    EXPECT_TRUE(
        BoxWasShown("ZOBRIK DIALOG: ERROR", "Work directory not found.  Creating one now . . ."));
    EXPECT_TRUE(
        BoxWasShown("ZOBRIK INSTALLATION", "Work directory created.  Installation complete."));
    EXPECT_EQ(clock().waits(), (std::vector<double>{54, 54}));
    // The first box beeps, the second does not.
    EXPECT_EQ(speaker().tones(), (std::vector<platform::Tone>{{500, 2}, {700, 0.1}, {1000, 0.1}}));
    ExpectNoTestFiles(c.folder);
  }
  // The green start lines stay under the boxes.
  EXPECT_EQ(Row(1, 1, 48), "**--** Checking setup & temporary path . . . . .");
  EXPECT_EQ(Attr(1, 1), 0x02);
  EXPECT_EQ(Attr(2, 1), 0x02);
}

TEST_F(WorkDirectoryTest, TheSecondStartIsSilent) {
  MakeHostDirectory(kWorkFolder);
  EXPECT_EQ(CheckWorkDirectory("C", "C:\\UTIL\\"), kWorkDirectory);
  EXPECT_TRUE(runner().command_lines().empty());
  EXPECT_TRUE(clock().waits().empty());
  EXPECT_TRUE(speaker().tones().empty());
  ExpectNoTestFiles(kWorkFolder);
}

// A plain file of the directory's name: the test and MD fail, the root of C: is used.
TEST_F(WorkDirectoryTest, AFileInTheWayGivesTheRootOfTheProgramsDrive) {
  WriteHostFile(kWorkFolder, "a plain file");
  MdChild(false);
  EXPECT_EQ(CheckWorkDirectory("C", "C:\\UTIL\\"), "C:\\");
  EXPECT_TRUE(
      BoxWasShown("ZOBRIK DIALOG: ERROR", "Unable to create working directory.  Using ROOT C:"));
  EXPECT_TRUE(
      BoxWasShown("ZOBRIK DIALOG: ERROR", "See your documentation or call the support BBS"));
  EXPECT_TRUE(
      BoxWasShown("ZOBRIK INSTALLATION", "Work directory created.  Installation complete."));
  EXPECT_EQ(clock().waits(), (std::vector<double>{54, 54, 54, 54}));
  EXPECT_EQ(ReadHostFile(kWorkFolder), "a plain file");
  EXPECT_FALSE(HostFileExists("$$S$L.S$S"));
}

TEST_F(WorkDirectoryTest, AbortOnTheProgramsDriveLeavesItEmpty) {
  dos().MapDrive('E', outside() + "/no-such-folder");
  Type({kEnd, kEnter});  // ABORT
  EXPECT_EQ(CheckWorkDirectory("E", "E:\\UTIL\\"), "");
  EXPECT_TRUE(WasShownOnRow("DRIVE E: ACCESS FAILURE. RETRY?", 10));
  EXPECT_TRUE(runner().command_lines().empty());
}

TEST_F(WorkDirectoryTest, ATestFileThatCannotBeWrittenEndsTheProgram) {
  MakeHostDirectory("$$S$L.S$S");
  ExpectEnds([] { CheckWorkDirectory("C", "C:\\UTIL\\"); });
  EXPECT_EQ(Row(3, 1, 15), "   C:\\$$S$L.S$S");
  EXPECT_EQ(Row(4, 1, 21), "   PERMISSION DENIED.");
}

}  // namespace
}  // namespace zobrik
