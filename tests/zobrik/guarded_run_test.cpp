// The batch files byte for byte, the error report's read-back, the guarded run's verdicts on the
// scripted runner, and EraseWorkFiles.
#include "zobrik/guarded_run.h"

#include <gtest/gtest.h>

#include <optional>

#include "error_ladder.h"
#include "zobrik/archive_listing.h"
#include "zobrik_test.h"

namespace zobrik {
namespace {

using testing_support::kLadder;

std::string WithLadder(std::vector<std::string> head) {
  head.insert(head.end(), kLadder.begin(), kLadder.end());
  head.insert(head.end(), {":OK", ":EXIT"});
  return CrLfLines(head);
}

TEST(BatchFilesTest, TheListBatchFile) {
  // The echo line keeps a list entry's trailing blanks; the PKZIP line drops them.
  EXPECT_EQ(ListBatchText("BACKUP.ZIP                  ", kWorkDirectory),
            WithLadder({"ECHO OFF", "CLS", "ECHO  READING FILE: BACKUP.ZIP                  ",
                        "PKZIP -v BACKUP.ZIP > C:\\UTIL\\$$ZBV$S.T$P\\$SZBLST$.$Z$"}));
  // A root work directory is not given a second backslash.
  EXPECT_EQ(ListBatchText("A.ZIP", "C:\\"),
            WithLadder({"ECHO OFF", "CLS", "ECHO  READING FILE: A.ZIP",
                        "PKZIP -v A.ZIP > C:\\$SZBLST$.$Z$"}));
}

TEST(BatchFilesTest, TheActionBatchFile) {
  EXPECT_EQ(ActionBatchText("PKZIP -d A.ZIP @C:\\UTIL\\ZBLST$.LS$"),
            WithLadder({"echo off", "cls", "PKZIP -d A.ZIP @C:\\UTIL\\ZBLST$.LS$"}));
  std::string ladder;
  WriteErrorLadder(ladder);
  EXPECT_EQ(ladder, CrLfLines(kLadder));
}

TEST(ErrorReportItemTest, OneItemFromTheStart) {
  struct Case {
    std::string report, item;
  };
  const Case cases[] = {
      {"Error in ZIP File \r\n", "Error in ZIP File "},  // trailing blanks kept
      {"   DISK FULL: ABORT\r\n", "DISK FULL: ABORT"},   // leading blanks skipped
      {"Bad, very bad\r\n", "Bad"},                      // a comma ends the item
      {"first\r\nsecond\r\n", "first"},
      {"no line end", "no line end"},
      {"", ""},  // no line at all
      {"\r\nsecond\r\n", ""},
      {"   \r\n", ""},
      {"text\x1a more", "text"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorReportItem(c.report), c.item) << c.report;
}

class GuardedRunTest : public ZobrikTest {
 protected:
  // The child: what it saw of the batch file and the report, then its report and exit code.
  void ChildDoes(int exit_code, std::optional<std::string> report) {
    runner().OnRun([=, this](std::string_view line) {
      seen_batch_ = ReadHostFile(std::string(line));
      saw_old_report_ = HostFileExists("$QRT$.ERR") || HostFileExists("$qrt$.err");
      if (report) WriteHostFile("$qrt$.err", *report);
      return exit_code;
    });
  }
  bool Run(bool keep = false) {
    return RunGuarded({"ZBTEMP$.BAT", ActionBatchText("PKZIP -d A.ZIP @LIST"), keep});
  }
  bool ErrorBoxShown(const std::string& text) { return BoxWasShown("ZOBRIK DIALOG: ERROR", text); }

  std::string seen_batch_;
  bool saw_old_report_ = false;
};

TEST_F(GuardedRunTest, TheVerdictOfARun) {
  struct Case {
    int exit_code;
    std::optional<std::string> report;
    bool succeeded;
    std::string box;  // the error box's text when the run failed
  };
  const Case cases[] = {
      {0, std::nullopt, true, ""},
      {1, std::nullopt, true, ""},  // a warning the batch file showed itself
      {2, "Error in ZIP File \r\n", false, "Error in ZIP File "},
      {9, "File not found -- NO ZIP FILES FOUND! \r\n", false,
       "File not found -- NO ZIP FILES FOUND! "},
      {51, "Unexpected EOF in ZIP file <?> \r\n", false, "Unexpected EOF in ZIP file <?> "},
      {250, std::nullopt, false, std::string(kReportNotWrittenText)},
      {250, "Error in Z", false, std::string(kReportNotWrittenText)},
      {127, std::nullopt, false, std::string(kInterpreterNotFoundText)},
      // The interpreter ran the batch file but found no PKZIP: the ladder's report tells.
      {127, "UNKNOWN/UNDOCUMENTED PKZIP ERROR CONDITION \r\n", false,
       "UNKNOWN/UNDOCUMENTED PKZIP ERROR CONDITION "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "exit code " << c.exit_code << ", report " << c.report.value_or("(none)"));
    recorder_.Clear();
    speaker().Clear();
    clock().ClearWaits();
    ChildDoes(c.exit_code, c.report);
    EXPECT_EQ(Run(), c.succeeded);
    EXPECT_EQ(seen_batch_, ActionBatchText("PKZIP -d A.ZIP @LIST"));
    EXPECT_FALSE(HostFileExists("ZBTEMP$.BAT"));
    EXPECT_FALSE(HostFileExists("$qrt$.err"));
    if (c.succeeded) {
      EXPECT_TRUE(clock().waits().empty());
      continue;
    }
    EXPECT_TRUE(ErrorBoxShown(c.box)) << Screen();
    EXPECT_EQ(clock().waits(), std::vector<double>{54});  // 3 seconds
    EXPECT_EQ(speaker().tones().front(), (platform::Tone{500, 2}));
  }
}

// Box colours and place: text at row 10, column 10 in 14 on 1, frame 15 on 1.
TEST_F(GuardedRunTest, TheErrorBoxAtRowTenColumnTen) {
  ChildDoes(2, "Error in ZIP File \r\n");
  Run();
  // Shorter than the title, the text is centred to the title's 20 characters.
  EXPECT_EQ(AttrWhenShown(" Error in ZIP File  ", 10, 10, 10, 10), 0x1E);
  EXPECT_EQ(AttrWhenShown(" Error in ZIP File  ", 10, 10, 8, 7), 0x1F);
}

// A report without a line is a failure too: the box comes with an empty text.
TEST_F(GuardedRunTest, AnEmptyReportFails) {
  ChildDoes(2, "");
  EXPECT_FALSE(Run());
  EXPECT_EQ(clock().waits(), std::vector<double>{54});
  // Too narrow for its title: the frame alone, around columns 8-12 of rows 9-11.
  const platform::VideoMemory* box = FirstFrameShowing("\xd5\xcd\xcd\xcd\xcd\xcd\xb8", 8, 7);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(testing_support::RowText(*box, 10, 7, 13), "\xb3     \xb3");
  EXPECT_FALSE(HostFileExists("$qrt$.err"));
}

// A report an interrupted run left behind is gone before the next run, which then succeeds.
TEST_F(GuardedRunTest, ALeftoverReportIsDeletedBeforeTheRun) {
  WriteHostFile("$qrt$.err", "DISK FULL: ABORT \r\n");
  ChildDoes(0, std::nullopt);
  EXPECT_TRUE(Run());
  EXPECT_FALSE(saw_old_report_);
  EXPECT_TRUE(clock().waits().empty());
}

TEST_F(GuardedRunTest, ViewKeepsItsBatchFile) {
  ChildDoes(0, std::nullopt);
  EXPECT_TRUE(Run(/*keep=*/true));
  EXPECT_EQ(ReadHostFile("ZBTEMP$.BAT"), ActionBatchText("PKZIP -d A.ZIP @LIST"));
}

// A batch file that cannot be written ends the program on a screen naming it and the reason.
TEST_F(GuardedRunTest, ABatchFileThatCannotBeWrittenEndsTheProgram) {
  MakeHostDirectory("ZBTEMP$.BAT");
  ExpectEnds([&] { Run(); });
  EXPECT_TRUE(runner().command_lines().empty());
  EXPECT_EQ(Row(1, 1, 42), " -- ZOBRIK CANNOT WRITE A FILE IT NEEDS --");
  EXPECT_EQ(Row(3, 1, 17), "   C:\\ZBTEMP$.BAT");
  EXPECT_EQ(Row(4, 1, 21), "   PERMISSION DENIED.");
}

TEST_F(ZobrikTest, EraseWorkFilesDeletesThoseThatExist) {
  for (const char* file : {"UTIL/ZBLST$.LS$", "ZB$T$.BAT", "$ERR$S.$SL", "ZBTEMP$.BAT"})
    WriteHostFile(file, "x");
  EraseWorkFiles("C:\\UTIL\\");
  EXPECT_FALSE(HostFileExists("UTIL/ZBLST$.LS$"));
  EXPECT_FALSE(HostFileExists("ZB$T$.BAT"));
  EXPECT_FALSE(HostFileExists("$ERR$S.$SL"));
  EXPECT_TRUE(HostFileExists("ZBTEMP$.BAT"));  // the actions delete their own

  EraseWorkFiles("C:\\UTIL\\");  // none left: nothing happens
  WriteHostFile("ZBLST$.LS$", "x");
  EraseWorkFiles("");  // the current directory
  EXPECT_FALSE(HostFileExists("ZBLST$.LS$"));
}

}  // namespace
}  // namespace zobrik
