// ZOBRIK from start to end on the scripted runner: each state of the main loop and each way
// between them, the command-line target, the exit question and the leave routine.
#include "zobrik/run_zip_manager.h"

#include <gtest/gtest.h>

#include "zobrik_test.h"

namespace zobrik {
namespace {

using platform::Key;
using test_keys::kDown;
using test_keys::kEnter;
using test_keys::kEsc;
using test_keys::kSpace;

const Key kExitKey = Key::Char('x');

class RunZipManagerTest : public ZobrikTest {
 protected:
  RunZipManagerTest() {
    WriteHostFile("GOOD.ZIP", "x");
    ListingGives(ReportOfNames({"beta.txt", "alpha.txt"}));
  }
  // The index of the first screen shown with `text` on some row; -1 when none.
  int FirstShown(const std::string& text) {
    const auto& frames = recorder_.frames();
    for (size_t i = 0; i < frames.size(); ++i)
      for (int row = 1; row <= 25; ++row)
        if (testing_support::RowText(frames[i], row).find(text) != std::string::npos)
          return static_cast<int>(i);
    return -1;
  }
  bool Farewell() { return Row(1, 1, 26) == "ZOBRIK ZIP ARCHIVE MANAGER"; }
  // The exit question answered YES.
  void Yes() { keys().Type(kEnter); }
};

// The target is listed at once; the archive list comes only after, when the contents screen is
// left with Esc. YES at the exit question ends with the work files erased.
TEST_F(RunZipManagerTest, AnExistingTargetSkipsTheArchiveListOnce) {
  std::string echo_line;
  runner().OnRun([&](std::string_view) {
    echo_line = ReportLinesOf(ReadHostFile("ZB$T$.BAT"))[2];
    WriteHostFile(kReportHostPath, ReportOfNames({"beta.txt", "alpha.txt"}));
    return 0;
  });
  Type({kEsc, kEsc});
  Yes();
  Run("  good.zip");
  EXPECT_EQ(Listings(), 1);
  EXPECT_EQ(echo_line, "ECHO  READING FILE: GOOD.ZIP");
  const int contents = FirstShown("CONTENTS OF ZIP FILE");
  const int archive_list = FirstShown("[ENTER] TO SELECT FILE");
  ASSERT_GE(contents, 0);
  EXPECT_GT(archive_list, contents);
  EXPECT_TRUE(WasShownOnRow("EXIT ZOBRIK?", 10));
  EXPECT_TRUE(WasShownOnRow("YES, EXIT NOW", 11));
  EXPECT_TRUE(WasShownOnRow("ABORT [ESC]", 12));
  EXPECT_TRUE(Farewell());
  EXPECT_FALSE(HostFileExists(kListFileHostPath));
}

// Two names with a blank between are one target that does not exist: the box names the whole
// tail, then the archive list.
TEST_F(RunZipManagerTest, AMissingTargetIsNamedThenTheListFollows) {
  Type({kEsc});
  Yes();
  Run("a.zip b.zip");
  EXPECT_TRUE(
      BoxWasShown("ZOBRIK DIALOG: COMMAND LINE ERROR", "TARGET FILE A.ZIP B.ZIP NOT FOUND"));
  EXPECT_EQ(AttrWhenShown("TARGET FILE A.ZIP B.ZIP NOT FOUND", 10, 10, 10, 10), 0x1E);
  EXPECT_EQ(clock().waits().front(), 72);  // 4 seconds
  EXPECT_GT(FirstShown("[ENTER] TO SELECT FILE"), FirstShown("TARGET FILE"));
  EXPECT_EQ(Listings(), 0);
}

// A target whose name DOS cannot hold is listed under its DOS name.
TEST_F(RunZipManagerTest, ATargetWithABlankIsListedByItsDosName) {
  WriteHostFile("My Archive.zip", "x");
  std::string pkzip_line;
  runner().OnRun([&](std::string_view) {
    pkzip_line = ReportLinesOf(ReadHostFile("ZB$T$.BAT"))[3];
    return 0;  // no report: the listing fails
  });
  Type({kEsc});
  Yes();
  Run("my archive.zip");
  EXPECT_EQ(pkzip_line, "PKZIP -v C:\\MYARCH~1.ZIP > C:\\UTIL\\$$ZBV$S.T$P\\$SZBLST$.$Z$");
}

// No archive at all: the box, the exit question; Esc there (answer 2) shows SELECT again.
TEST_F(RunZipManagerTest, NoArchivesAndEscAtTheExitQuestion) {
  std::remove((root() + "/GOOD.ZIP").c_str());
  for (const char* file : {"UTIL/ZBLST$.LS$", "ZB$T$.BAT", "$ERR$S.$SL"}) WriteHostFile(file, "x");
  keys().Type(kEsc);
  Yes();
  Run();
  EXPECT_EQ(clock().waits(), (std::vector<double>{36, 36}));
  EXPECT_TRUE(Farewell());
  for (const char* file : {"UTIL/ZBLST$.LS$", "ZB$T$.BAT", "$ERR$S.$SL"})
    EXPECT_FALSE(HostFileExists(file)) << file;
}

// SELECT -> LIST -> ACTION, then RETAG, Esc, NEW and EXIT-ASK refused, each with its listing.
TEST_F(RunZipManagerTest, TheActionMenusWaysBack) {
  std::vector<std::string> list_file_at_listing;
  runner().OnRun([&](std::string_view) {
    list_file_at_listing.push_back(ListFileBytes());
    WriteHostFile(kReportHostPath, ReportOfNames({"beta.txt", "alpha.txt"}));
    return 0;
  });
  Type({kEnter, kSpace, kEnter});                 // GOOD.ZIP, alpha.txt tagged
  Type({Key::Char('r'), kDown, kSpace, kEnter});  // RETAG: beta.txt tagged afresh
  Type({kEsc, kEnter});                           // Esc: listed again, nothing tagged
  Type({kEnter});                                 // -> SELECT, GOOD.ZIP again
  Type({kSpace, kEnter, Key::Char('n'), kEnter, kSpace, kEnter});  // NEW -> SELECT -> LIST
  Type({kExitKey, kEsc, kExitKey});  // EXIT-ASK refused: the menu again, from VIEW
  Yes();
  Run();
  EXPECT_EQ(Listings(), 5);
  EXPECT_EQ(list_file_at_listing,
            (std::vector<std::string>{"", "alpha.txt\r\n", "beta.txt\r\n", "", "alpha.txt\r\n"}));
  EXPECT_TRUE(Farewell());
  EXPECT_FALSE(HostFileExists(kListFileHostPath));
}

// Enter with nothing tagged and Esc with a tag both go back to the archive list with an empty
// list file.
TEST_F(RunZipManagerTest, NothingTaggedGoesBackToTheArchiveList) {
  std::vector<std::string> list_files;
  runner().OnRun([&](std::string_view) {
    list_files.push_back(ListFileBytes());
    WriteHostFile(kReportHostPath, ReportOfNames({"beta.txt", "alpha.txt"}));
    return 0;
  });
  Type({kEnter, kEnter, kEnter, kSpace, kEsc, kEnter, kSpace, kEnter, kExitKey});
  Yes();
  Run();
  EXPECT_EQ(list_files, (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(Listings(), 3);
}

// The password and the extract path outlive NEW: a second archive is worked on with them.
TEST_F(RunZipManagerTest, PasswordAndExtractPathAreKeptAcrossNew) {
  std::vector<std::string> seen;
  runner().OnRun([&](std::string_view) {
    if (seen.empty()) {
      state_.password = "SECRET";
      state_.extract_path = "C:\\OUT";
    }
    seen.push_back(state_.password + "|" + state_.extract_path);
    WriteHostFile(kReportHostPath, ReportOfNames({"alpha.txt"}));
    return 0;
  });
  Type({kEnter, kSpace, kEnter, Key::Char('n'), kEnter, kSpace, kEnter, kExitKey});
  Yes();
  Run();
  EXPECT_EQ(seen, (std::vector<std::string>{"SECRET|C:\\OUT", "SECRET|C:\\OUT"}));
}

// The library's leave routine erases the list file beside the program, then says farewell.
TEST_F(ZobrikTest, TheLeaveRoutineErasesTheWorkFiles) {
  state_.program_directory = state_.data_directory = "C:\\UTIL\\";
  WriteHostFile(kListFileHostPath, "x");
  WriteHostFile("ZB$T$.BAT", "x");
  ExpectEnds([] { console::CurrentProfile().leave(console::LeaveReason::kDriveGivenUp, ""); });
  EXPECT_FALSE(HostFileExists(kListFileHostPath));
  EXPECT_FALSE(HostFileExists("ZB$T$.BAT"));
  EXPECT_EQ(Row(2, 1, 27), "THANK YOU FOR USING ZOBRIK.");
}

}  // namespace
}  // namespace zobrik
