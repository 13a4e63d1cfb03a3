// QELSETUP from start to end on a temporary drive: the program beside VORB.CNF in C:\UTIL.
#include "qelsetup/run_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host_files.h"
#include "platform/cp437.h"
#include "setup_test.h"

namespace qelsetup {
namespace {

using platform::Key;
namespace scan = platform::scan;

using namespace test_keys;

class RunSetupTest : public SetupDriveTest {
 protected:
  RunSetupTest() {
    MakeHostDirectory("util");
    SetProgramPath("C:\\UTIL\\QELSETUP.EXE");
  }
  void Type(const std::vector<Key>& script) {
    for (Key key : script) keys().Type(key);
  }
  // Moves the bar from item 1 to item n, chooses it, and types the keys for its screen.
  void Choose(int n, const std::vector<Key>& then) {
    for (int i = 1; i < n; ++i) keys().Type(kDown);
    keys().Type(kEnter);
    Type(then);
  }
  void Run() {
    ExpectEnds([] { RunSetup(); });
  }
  std::string File() { return ReadHostFile("util/VORB.CNF"); }
  bool ThankedTheUser() { return Row(1, 1, 27) == "Thank you for your support."; }
};

TEST_F(RunSetupTest, FirstRunCreatesTheFileAndEscLeavesWithoutWriting) {
  Type({kEnter, kEnter, kEsc});
  Run();
  EXPECT_TRUE(ThankedTheUser());
  EXPECT_EQ(File(), kNewColorFile);
  // The title screen came first, for a second.
  EXPECT_TRUE(WasShown(std::string(18, cp437::kSingleHorizontal), 1, 1));
  EXPECT_EQ(clock().waits().front(), 18);
}

TEST_F(RunSetupTest, ANewNormalColourIsSavedOnConfirmation) {
  WriteHostFile("util/VORB.CNF", kNewColorFile);
  Type({kEnter, kUp, kEnter});   // item 1: foreground 7 -> 8
  Type({kEnd, kEnter, kEnter});  // item 14, YES - SAVE CONFIG & EXIT
  Run();
  EXPECT_TRUE(WasShownOnRow("CONFIRM SAVE & EXIT", 10));
  EXPECT_TRUE(WasShownOnRow("WRITING CONFIGURATION.", 3));
  EXPECT_TRUE(ThankedTheUser());
  EXPECT_EQ(File(), "8,112,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n");
}

TEST_F(RunSetupTest, EverySettingChangedAndSaved) {
  WriteHostFile("util/VORB.CNF", kNewColorFile);
  // The menu comes back with its bar on item 1 each time.
  Choose(2, {kRight, kEnter});        // scroll bar 112 -> 0
  Choose(3, {kDown, kEnter});         // marked 15 -> 14
  Choose(4, {kLeft, kEnter});         // error 78 -> 62
  Choose(5, {kUp, kEsc});             // Esc changes nothing
  Choose(6, {kDown, kEnter});         // EXE
  Choose(7, {kDown, kDown, kEnter});  // size
  Choose(8, {kDown, kEnter});         // descending
  Choose(9, {});
  keys().Type("work.wfs\r");
  Type({kEnd, kEnter, kEnter});
  Run();
  EXPECT_EQ(File(), "7,0,14,62,12,\"EXE\",3,\"D\",\"WORK.WFS\"\r\n");
}

TEST_F(RunSetupTest, TheCONTENTSBoxFollowsEveryChange) {
  WriteHostFile("util/VORB.CNF", kNewColorFile);
  Type({kDown, kDown, kDown, kDown, kDown, kEnter, kDown, kEnter});  // 6: EXE
  Type({kEsc});
  Run();
  EXPECT_TRUE(WasShown("         .EXE Files         ", 11, 45));
}

TEST_F(RunSetupTest, QuitWithoutSavingAsksFirst) {
  WriteHostFile("util/VORB.CNF", kNewColorFile);
  Type({kEnter, kUp, kEnter});          // a change that must not be saved
  Type({kEnd, kUp, kEnter, kEsc});      // item 13, Esc: back to the menu
  Type({kEnd, kEnter, kDown, kEnter});  // item 14, NO - RETURN TO MENU
  Type({kEnd, kUp, kEnter, kEnter});    // item 13, YES - EXIT NOW
  Run();
  EXPECT_TRUE(WasShownOnRow("CONFIRM EXIT WITHOUT SAVE", 10));
  EXPECT_TRUE(WasShownOnRow("YES - EXIT NOW", 11));
  EXPECT_TRUE(WasShownOnRow("NO - RETURN TO MENU", 12));
  EXPECT_TRUE(ThankedTheUser());
  EXPECT_EQ(File(), kNewColorFile);
}

TEST_F(RunSetupTest, EscOnTheMenuLeavesAtOnceEvenAfterChanges) {
  WriteHostFile("util/VORB.CNF", kNewColorFile);
  Type({kEnter, kUp, kEnter, kEsc});
  recorder_.Clear();
  Run();
  EXPECT_TRUE(ThankedTheUser());
  EXPECT_FALSE(WasShownOnRow("CONFIRM", 10));
  EXPECT_EQ(File(), kNewColorFile);
}

TEST_F(RunSetupTest, TheMailerFormIsPrintedFromTheMenu) {
  WriteHostFile("util/VORB.CNF", kNewColorFile);
  WriteHostFile("util/QELREG.FRM", "REGISTRATION\r\nName: ____\r\n");
  Choose(10, {kEnter});  // CONTINUE
  Type({kEsc});
  Run();
  EXPECT_TRUE(WasShownOnRow("VORB CAN ONLY PRINT TO LPT1:", 10));
  EXPECT_TRUE(WasShownOnRow("INITIALIZING PRINTER", 3));
  EXPECT_EQ(PrinterOutput(), "REGISTRATION\r\nName: ____\r\n");
  EXPECT_EQ(File(), kNewColorFile);
}

TEST_F(RunSetupTest, HelpScreensShowTheirFilesInTheirColours) {
  WriteHostFile("util/VORB.CNF", kNewColorFile);
  WriteHostFile("util/BBS.HLP", "SUPPORT TITLE\r\nbbs body line\r\n");
  WriteHostFile("util/QELSETUP.HLP", "SETUP HELP\r\nhelp body line\r\n");
  Type({kEnd, kUp, kUp, kUp, kEnter, Key::Char('x')});               // item 11
  Type({kEnd, kUp, kUp, Key::Extended(scan::kF1), Key::Char('x')});  // 12, F1 acts as Enter
  Type({kEsc});
  Run();
  EXPECT_TRUE(WasShown("bbs body line", 2, 2));
  EXPECT_EQ(AttrWhenShown("bbs body line", 2, 2, 2, 2), 78);
  EXPECT_EQ(AttrWhenShown("bbs body line", 2, 2, 1, 1), 79);
  EXPECT_TRUE(WasShownOnRow("[ SUPPORT TITLE ]", 1));
  EXPECT_TRUE(WasShown("help body line", 2, 2));
  EXPECT_EQ(AttrWhenShown("help body line", 2, 2, 2, 2), 30);
  EXPECT_EQ(AttrWhenShown("help body line", 2, 2, 1, 1), 31);
  EXPECT_TRUE(WasShownOnRow("[ SETUP HELP ]", 1));
}

TEST_F(RunSetupTest, AMissingHelpFileIsReportedAndTheMenuComesBack) {
  WriteHostFile("util/VORB.CNF", kNewColorFile);
  Type({kEnd, kUp, kUp, kEnter, kEsc});  // item 12
  Run();
  EXPECT_TRUE(WasShown("CANNOT LOCATE C:\\UTIL\\QELSETUP.HLP FILE.", 10, 10));
  EXPECT_TRUE(ThankedTheUser());
}

TEST_F(RunSetupTest, TheShippedHelpFilesAreReadable) {
  WriteHostFile("util/VORB.CNF", kNewColorFile);
  for (const char* name : {"BBS.HLP", "QELSETUP.HLP"}) {
    std::ifstream in(std::string(VORB_BIN_DIR) + "/" + name, std::ios::binary);
    WriteHostFile(std::string("util/") + name, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  Type({kEnd, kUp, kUp, kUp, kEnter, Key::Char('x')});
  Type({kEnd, kUp, kUp, kEnter, Key::Char('x'), kEsc});
  Run();
  EXPECT_TRUE(WasShownOnRow("[ TECHNICAL SUPPORT FOR THE VORB UTILITIES ]", 1));
  EXPECT_TRUE(WasShownOnRow("[ HELP WITH VORB'S QEL SETUP ]", 1));
}

// Started from a folder the user may not write, the program keeps VORB.CNF in the user's own
// folder and still reads its help from its own folder.
TEST_F(RunSetupTest, VorbCnfLivesInTheDataFolderAndHelpComesFromTheProgramFolder) {
  WriteHostFile("util/QELSETUP.HLP", "SETUP HELP\r\nhelp body line\r\n");
  std::filesystem::create_directories(outside() + "/vorb");
  ASSERT_EQ(dos().UseDataFolder(outside() + "/vorb"), platform::DosError::kNone);
  Type({kEnter, kEnter});                          // create it, for colour
  Type({kEnd, kUp, kUp, kEnter, Key::Char('x')});  // item 12
  Type({kEnd, kEnter, kEnter});                    // save and leave
  Run();
  EXPECT_TRUE(WasShownOnRow("[ SETUP HELP ]", 1));
  EXPECT_TRUE(ThankedTheUser());
  EXPECT_EQ(testing_support::ReadWholeFile(outside() + "/vorb/VORB.CNF"),
            "7,112,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n");
  EXPECT_FALSE(HostFileExists("util/VORB.CNF"));
}

TEST_F(RunSetupTest, GivingUpOnTheProgramsDriveEndsNormally) {
  MapDrive('D', "d");
  SetProgramPath("D:\\QELSETUP.EXE");
  std::filesystem::remove_all(outside() + "/d");
  Type({kDown, kEnter});  // EXIT SETUP
  Run();
  EXPECT_TRUE(WasShownOnRow("DRIVE D: ACCESS FAILURE. RETRY?", 10));
  EXPECT_TRUE(ThankedTheUser());
}

// Leaving from the terminal's "too small" notice is a normal end, without saving.
TEST_F(RunSetupTest, LeavingAtTheUsersRequestEndsNormally) {
  ExpectEnds([] { platform::LeaveAtUsersRequest(); });
  EXPECT_TRUE(ThankedTheUser());
}

// Beyond DOS's 64 characters the program's own path is unknown: the serious-error screen.
TEST_F(RunSetupTest, AProgramPathThatCannotBeFoundEndsWithTheErrorScreen) {
  MakeHostDirectory("abcdefgh/abcdefgh/abcdefgh/abcdefgh/abcdefgh/abcdefgh/abcdefgh");
  SetProgramPath(
      "C:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\QELSETUP");
  Run();
  EXPECT_TRUE(WasShown("CANNOT DETERMINE .EXE PATHNAME!?", 3, 4));
  EXPECT_EQ(Row(1, 1, 41), "                VORB 2.7Z SETUP COMPLETE.");
  EXPECT_EQ(Row(4, 1, 45), "   A serious error has occured.  Please note ");
  EXPECT_FALSE(HostFileExists("util/VORB.CNF"));
}

}  // namespace
}  // namespace qelsetup
