// Program location, drive retry, the end screens and the text viewer, on a headless PC whose
// drive C: is a fresh temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "console/basic_files.h"
#include "console/tlibrary.h"
#include "photo_devices.h"
#include "platform/cp437.h"
#include "platform/dos_file_system.h"
#include "platform/program_end.h"
#include "temp_drive_test.h"

namespace console {
namespace {

namespace fs = std::filesystem;
using namespace cp437;
using platform::Key;
using platform::ProgramEnded;
using platform::Tone;
using testing_support::PhotoAttr;
using testing_support::PhotographingClock;
using testing_support::PhotographingKeyboard;
using testing_support::PhotoRow;

// One recorded call of a profile's leave routine; the defaulted equality lets a test compare a
// whole list of calls in one EXPECT_EQ.
struct LeaveCall {
  LeaveReason reason;
  std::string directory;
  friend bool operator==(const LeaveCall&, const LeaveCall&) = default;
};

// Each test starts with a fake keyboard and clock that photograph the screen at each key wait and
// timed wait, drive E: not ready, and a known screen saved in before_ for ExpectScreenRestored.
class DiskTest : public testing_support::TempDriveTest {
 protected:
  DiskTest() : keyboard_(video()), clock_(video()) {
    // The PC reads keys and waits through these fakes; both were built on the same video, so each
    // photo is the screen at the moment of the wait.
    pc().keyboard = &keyboard_;
    pc().clock = &clock_;
    // Drive E: is mapped to a folder that is gone: not ready until a test makes it again.
    not_ready_folder_ = MapDrive('E', "e");
    // MapDrive returns the host folder behind E:; removing it keeps the mapping but makes the
    // drive fail until a test creates the folder again.
    fs::remove(not_ready_folder_);
    // Every cell gets '.' in 0x5A, so any cell a dialog leaves behind differs from the saved copy.
    for (int row = 1; row <= 25; ++row) FastPrint(std::string(80, '.'), row, 1, 0x5A);
    SaveScreen(before_);
  }

  // Installs a profile whose leave routine records its call and ends the program.
  void UseProfile(bool setup_program) {
    LeaveRoutine leave = [this](LeaveReason reason, const std::string& directory) {
      leaves_.push_back({reason, directory});
      // Ending here makes the tested call throw ProgramEnded, which the tests expect after a
      // leave.
      platform::EndProgram(0);
    };
    // The previous profile scope is destroyed before the next one is built, so only one profile is
    // installed at a time.
    profile_.reset();
    profile_.emplace(setup_program ? SetupProgramProfile(leave) : ZipManagerProfile(leave));
  }

  // Writes a file in C:\ with CR LF line ends.
  void WriteLines(const std::string& name, const std::vector<std::string>& lines) {
    std::string bytes;
    // Every line, the last one included, ends in CR LF.
    for (const auto& line : lines) bytes += line + "\r\n";
    WriteHostFile(name, bytes);
  }

  // Compares every character and attribute with the snapshot taken in the constructor; Screen() is
  // printed on failure to show what differs.
  void ExpectScreenRestored() { EXPECT_TRUE(video().cells() == before_) << Screen(); }

  PhotographingKeyboard keyboard_;
  PhotographingClock clock_;
  std::string not_ready_folder_;
  // Empty until UseProfile or a test installs a profile.
  std::optional<ProfileScope> profile_;
  std::vector<LeaveCall> leaves_;
  ScreenBuffer before_;
};

// ---- GetProgramDirectory ----

TEST_F(DiskTest, ProgramDirectoryIsTheUpperCaseFolderOfTheProgramFile) {
  // The programs' host files have no extension; DOS knows them as .EXE.
  WriteHostFile("util/zobrik", "x");
  WriteHostFile("util/qelsetup", "x");
  // Drive A: gets its own folder with the program in its root, so the expected directory is just
  // "A:\".
  std::ofstream(fs::path(MapDrive('A', "a")) / "zobrik") << "x";
  struct Case {
    std::string program, drive, directory;
  };
  // Lower-case paths come back upper case, and every directory keeps its trailing backslash.
  const Case cases[] = {
      {"C:\\UTIL\\ZOBRIK", "C", "C:\\UTIL\\"},
      {"c:\\util\\qelsetup", "C", "C:\\UTIL\\"},
      {"A:\\ZOBRIK", "A", "A:\\"},
  };
  for (const auto& c : cases) {
    SetProgramPath(c.program);
    // Starting from "?" makes an output that GetProgramDirectory never wrote fail the checks.
    std::string drive = "?", directory = "?";
    GetProgramDirectory(drive, directory);
    EXPECT_EQ(drive, c.drive) << c.program;
    EXPECT_EQ(directory, c.directory) << c.program;
  }
  // Each key wait takes a photo, so zero photos means no question was put to the user.
  EXPECT_EQ(keyboard_.photos(), 0u);  // the drives were ready: no question
}

TEST_F(DiskTest, AProgramPathLongerThan64CharactersEndsThroughTheLeaveRoutine) {
  // Seven folders of eight letters each, giving the 76-character DOS path below.
  std::string host = "abcdefgh/abcdefgh/abcdefgh/abcdefgh/abcdefgh/abcdefgh/abcdefgh";
  WriteHostFile(host + "/zobrik", "x");
  // C:\ + 7 x 9 + ZOBRIK.EXE: 76 characters.
  SetProgramPath(
      "C:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ZOBRIK");
  for (bool setup : {false, true}) {
    SCOPED_TRACE(setup ? "QELSETUP" : "ZOBRIK");
    UseProfile(setup);
    // Both lists are cleared per run so the counts below belong to this profile alone.
    leaves_.clear();
    speaker().Clear();
    // Photos taken before this call are skipped by indexing from this count.
    size_t photo = clock_.photos();
    std::string drive, directory;
    EXPECT_THROW(GetProgramDirectory(drive, directory), ProgramEnded);
    ASSERT_EQ(leaves_.size(), 1u);
    // The directory handed to the leave routine is 64 blanks rather than the over-long path.
    EXPECT_EQ(leaves_[0], (LeaveCall{LeaveReason::kProgramPathUnknown, std::string(64, ' ')}));
    // The box, moved from (2, 2) to (3, 4), black on cyan, for 3 seconds, with beep.
    ASSERT_GT(clock_.photos(), photo);
    const auto& shown = clock_.photo(photo);
    EXPECT_EQ(PhotoRow(shown, 3, 4, 35), "CANNOT DETERMINE .EXE PATHNAME!?");
    // Row 1 column 1 holds the corner of frame style 2, single down and double right, as DrawBox
    // draws it.
    EXPECT_EQ(PhotoRow(shown, 1, 1, 1), std::string(1, kDownSingleRightDouble));
    EXPECT_NE(PhotoRow(shown, 1, 1, 40).find("[ FATAL ERROR ]"), std::string::npos);
    EXPECT_EQ(PhotoAttr(shown, 3, 4), 0x30);
    EXPECT_EQ(PhotoAttr(shown, 2, 4), 0x30);
    // 54 ticks is 3 seconds at 18 ticks a second.
    EXPECT_EQ(clock_.waits().back(), 54);
    ASSERT_FALSE(speaker().tones().empty());
    EXPECT_EQ(speaker().tones().front(), (Tone{500, 2}));
    // 103 is the three beeps plus the 100 rising tones of a box sweep.
    EXPECT_EQ(speaker().tones().size(), setup ? 103u : 3u);  // the setup program sweeps
  }
}

// ---- DriveRetry ----

TEST_F(DiskTest, AReadyDriveAsksNothing) {
  for (bool setup : {false, true}) {
    UseProfile(setup);
    // Zero means the program goes on; C: is the fresh temporary folder, so it is ready at once.
    EXPECT_EQ(DriveRetry("C"), 0);
  }
  EXPECT_EQ(keyboard_.photos(), 0u);
}

// One scripted run of the drive question for E:.
struct RetryCase {
  bool setup;
  std::vector<Key> keys;
  // Checked only when leaves is false.
  int result;   // when the program goes on
  bool leaves;  // the program ends through the leave routine
};

class DriveRetryTest : public DiskTest, public testing::WithParamInterface<RetryCase> {};

TEST_P(DriveRetryTest, AnswersRetryLeaveOrAbort) {
  const RetryCase& c = GetParam();
  UseProfile(c.setup);
  // Keys are queued in order; keys_left() must reach zero at the end, so every scripted key is
  // used.
  for (Key key : c.keys) keyboard_.Type(key);
  // The drive becomes ready while the second question is on the screen, so RETRY then works.
  keyboard_.OnWait([this](size_t key_number) {
    // Waits are counted from 0, so in the Enter, Enter cases the first RETRY still finds E:
    // missing and asks again, and the second finds it.
    if (key_number == 1) fs::create_directories(not_ready_folder_);
  });
  if (c.leaves) {
    EXPECT_THROW(DriveRetry("E"), ProgramEnded);
    // A drive given up passes an empty directory to the leave routine.
    EXPECT_EQ(leaves_, (std::vector<LeaveCall>{{LeaveReason::kDriveGivenUp, ""}}));
  } else {
    EXPECT_EQ(DriveRetry("E"), c.result);
    EXPECT_TRUE(leaves_.empty());
    // When the program goes on, the question box must be gone and every saved cell back.
    ExpectScreenRestored();
  }
  EXPECT_EQ(keyboard_.keys_left(), 0u);
  // The question and its answers, centred in the 53 columns from column 14.
  const auto& asked = keyboard_.photo(0);
  EXPECT_EQ(PhotoRow(asked, 10, 24, 58), "[ DRIVE E: ACCESS FAILURE. RETRY? ]");
  // The 53 columns 14..66 centre each answer: "RETRY DRIVE" is 11 characters with 21 blanks on
  // each side, while the 10-character "EXIT SETUP" gets 21 blanks before it and 22 after.
  EXPECT_EQ(PhotoRow(asked, 11, 14, 66),
            std::string(21, ' ') + "RETRY DRIVE" + std::string(21, ' '));
  if (c.setup) {
    EXPECT_EQ(PhotoRow(asked, 12, 14, 66),
              std::string(21, ' ') + "EXIT SETUP" + std::string(22, ' '));
    // The setup program offers only two answers, so row 13 is already the box's bottom-left corner
    // at column 10.
    EXPECT_EQ(PhotoRow(asked, 13, 10, 10), std::string(1, kDoubleUpRight));
    // The second answer's colour tells the profiles apart: 0x1F is white on blue here, 0x3F white
    // on cyan for the other program.
    EXPECT_EQ(PhotoAttr(asked, 12, 20), 0x1F);
  } else {
    EXPECT_EQ(PhotoRow(asked, 12, 14, 66),
              std::string(21, ' ') + "EXIT TO DOS" + std::string(21, ' '));
    EXPECT_EQ(PhotoRow(asked, 13, 14, 66), std::string(24, ' ') + "ABORT" + std::string(24, ' '));
    EXPECT_EQ(PhotoAttr(asked, 12, 20), 0x3F);
  }
}

// Char(27) is the Esc key.
const Key kEnter = Key::Char('\r'), kEsc = Key::Char(27);
const Key kDown = Key::Extended(platform::scan::kDown);

INSTANTIATE_TEST_SUITE_P(
    BothPrograms, DriveRetryTest,
    testing::Values(RetryCase{false, {kEnter, kEnter}, 0, false},         // RETRY, then ready
                    RetryCase{false, {kDown, kEnter}, 0, true},           // EXIT TO DOS
                    RetryCase{false, {kEsc}, 0, true},                    // Esc counts as EXIT
                    RetryCase{false, {kDown, kDown, kEnter}, -1, false},  // ABORT
                    RetryCase{true, {kEnter, kEnter}, 0, false},
                    RetryCase{true, {kDown, kEnter}, 0, true},  // EXIT SETUP
                    RetryCase{true, {kEsc}, 0, true}),
    [](const testing::TestParamInfo<RetryCase>& info) {
      // Names join the profile and the case index, for example "ZipManager3", so each instantiated
      // test has its own name.
      return std::string(info.param.setup ? "Setup" : "ZipManager") + std::to_string(info.index);
    });

TEST_F(DiskTest, ALeaveRoutineThatReturnsStillEndsTheProgram) {
  // This routine records its call but returns instead of ending the program.
  profile_.emplace(ZipManagerProfile([this](LeaveReason reason, const std::string& directory) {
    leaves_.push_back({reason, directory});
  }));
  keyboard_.Type(kEsc);
  // DriveRetry ends the program itself after the routine returns, and the routine runs once.
  EXPECT_THROW(DriveRetry("E"), ProgramEnded);
  EXPECT_EQ(leaves_.size(), 1u);
}

// The PC's own way out (Esc on the terminal's "too small" notice) goes through the installed
// program's leave routine, with the current directory's work files to erase.
TEST_F(DiskTest, ALeaveAtTheUsersRequestRunsTheProgramsLeaveRoutine) {
  for (bool setup : {false, true}) {
    SCOPED_TRACE(setup ? "QELSETUP" : "ZOBRIK");
    UseProfile(setup);
    leaves_.clear();
    EXPECT_THROW(platform::LeaveAtUsersRequest(), ProgramEnded);
    // A user's leave passes reason kUserLeft and an empty directory.
    EXPECT_EQ(leaves_, (std::vector<LeaveCall>{{LeaveReason::kUserLeft, ""}}));
  }
}

// ---- CheckEmptyFile ----

class EmptyFileTest : public DiskTest {
 protected:
  void Open(const std::string& name) {
    // Every test opens its file as number 1, so a test that opens again must first see that number
    // closed.
    ASSERT_EQ(OpenFile("C:\\" + name, FileMode::kInput, 1), FileError::kNone);
  }
  // Expected rows of the fatal screen: four common lines, eight more for the setup program, two
  // blank rows and the closing line; the setup program's twelfth row is the one that names drive
  // C:.
  std::vector<std::string> FatalLines(const std::string& name, const std::string& directory,
                                      bool setup) {
    std::vector<std::string> lines = {
        " -- FATAL ERROR CONDITON --",
        name + "  APPEARS TO BE A ZERO-BYTE FILE",
        "1) THIS COULD BE DUE TO INSUFFICIENT DISK SPACE TO WRITE A FILE",
        "   IN " + directory,
    };
    if (setup) {
      for (const char* line : {
               "   THIS MAY ALSO BE DUE TO THE FACT THAT PKZIP RAN OUT OF DISK SPACE",
               "   WHEN YOU UNZIPPED QEL2xx.ZIP AND THUS CREATED A ZERO-BYTE FILE.",
               "   IF THE LATTER IS TRUE, PKUNZIP THE FILE ON A DRIVE WITH MORE SPACE.",
               "   *FREE AT LEAST 3000 BYTES ON THE DRIVE.",
               "2) VORB.CNF IS CORRUPT.  ERASE IT AND RERUN QELSETUP.EXE",
               "3) A .$S$ HIDDEN FILE IS CORRUPT OR ZERO-BYTE.  IF THIS IS TRUE,",
               "   ERASE THE HIDDEN FILES THAT ARE IN BOTH THE VORB STARTUP DIRECTORY",
               "   AND THE ROOT DIRECTORY OF THE SAME DRIVE C: AND RESTART VORB.",
           })
        lines.push_back(line);
    }
    lines.push_back("");
    lines.push_back("");
    lines.push_back("TERMINATING -- CALL BBS 555-0142 FOR SUPPORT");
    return lines;
  }
  void ExpectScreen(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
      int row = static_cast<int>(i) + 1;
      // Each row must be its line padded with blanks to 80 columns, so nothing else was written on
      // it.
      EXPECT_EQ(Row(row), lines[i] + std::string(80 - lines[i].size(), ' ')) << "row " << row;
    }
    // The row after the text is blank and holds the cursor.
    EXPECT_EQ(Row(static_cast<int>(lines.size()) + 1), std::string(80, ' '));
    // Every cell is in 0x0F, so none of the 0x5A dots from the constructor are left.
    EXPECT_TRUE(testing_support::AllAttr(video(), 1, 1, 25, 80, 0x0F));
    EXPECT_EQ(CurrentAttribute(), 0x0F);  // not set back
    EXPECT_EQ(CursorRow(), static_cast<int>(lines.size()) + 1);
  }
};

TEST_F(EmptyFileTest, ANonEmptyFileGivesZeroAndWritesNothing) {
  WriteLines("VORB.CNF", {"7"});
  for (bool setup : {false, true}) {
    UseProfile(setup);
    Open("VORB.CNF");
    // A file with content returns 0 in both profiles and draws nothing.
    EXPECT_EQ(CheckEmptyFile("C:\\UTIL\\", "VORB.CNF"), 0);
    // Freeing number 1 lets the next round open the file again.
    CloseFile(1);
  }
  ExpectScreenRestored();
}

TEST_F(EmptyFileTest, ZipManagerShowsTheFatalScreenAndEndsWithFilesClosed) {
  UseProfile(false);
  WriteHostFile("$SZBLST$.$Z$", "");
  Open("$SZBLST$.$Z$");
  EXPECT_THROW(CheckEmptyFile("C:\\UTIL\\", "$SZBLST$.$Z$"), ProgramEnded);
  ExpectScreen(FatalLines("$SZBLST$.$Z$", "C:\\UTIL\\", false));
  // The ZipManager's fatal screen ends the program without calling its leave routine.
  EXPECT_TRUE(leaves_.empty());
  EXPECT_EQ(OpenFile("C:\\$SZBLST$.$Z$", FileMode::kInput, 1), FileError::kNone);  // was closed
}

TEST_F(EmptyFileTest, SetupProgramAddsItsCausesNamesTheDriveOnLine12AndReturnsMinusOne) {
  UseProfile(true);
  WriteHostFile("VORB.CNF", "");
  Open("VORB.CNF");
  // The setup program shows the same screen but returns -1 to its caller instead of ending.
  EXPECT_EQ(CheckEmptyFile("C:\\UTIL\\", "VORB.CNF"), -1);
  ExpectScreen(FatalLines("VORB.CNF", "C:\\UTIL\\", true));
  EXPECT_TRUE(leaves_.empty());
}

// ---- ExitProgram ----

TEST_F(DiskTest, ExitProgramShowsTheFarewellAndEndsWithCodeZero) {
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    // Stays -1 when nothing is thrown, so the check below fails.
    int code = -1;
    try {
      ExitProgram(mode);
    } catch (const ProgramEnded& ended) {
      code = ended.exit_code;
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Row(1).substr(0, 6), "ZOBRIK");
    EXPECT_NE(Row(1).find("THE VORB UTILITIES"), std::string::npos);
    if (mode == 1) {
      EXPECT_NE(Row(3).find("555-0142"), std::string::npos);
    } else {
      EXPECT_EQ(Row(2), "???" + std::string(77, ' '));
      EXPECT_EQ(Row(3), std::string(80, ' '));
    }
    // The whole farewell screen is in attribute 7.
    EXPECT_TRUE(testing_support::AllAttr(video(), 1, 1, 25, 80, 0x07));
  }
}

// ---- ShowTextFile ----

class TextFileTest : public DiskTest {
 protected:
  // By the attribute layout, 0x1F is white on blue for the frame and 0x1E yellow on blue for the
  // text.
  static constexpr int kFrame = 0x1F, kText = 0x1E;

  std::vector<std::string> Numbered(int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) lines.push_back("LINE " + std::to_string(i));
    return lines;
  }
  // Shows the file with a key to close it; returns the screen as it was shown.
  testing_support::Photo Show(const std::string& name) {
    keyboard_.TypeAhead('y');  // the key that closes the viewer
    // A key typed while the file is shown, still waiting when it closes: discarded.
    keyboard_.OnWait([this](size_t) { keyboard_.TypeAhead('q'); });
    // One key wait happens while the file is shown, so photo 0 is the viewer's screen.
    EXPECT_EQ(ShowTextFile("C", "C:\\" + name, kFrame, kText), 0);
    EXPECT_EQ(keyboard_.photos(), 1u);
    return keyboard_.photo(0);
  }
};

TEST_F(TextFileTest, AThirtyLineFileShowsLines2To24UnderTheTitleLine) {
  auto lines = Numbered(30);
  lines[0] = "  24 Hour Tech Support BBS";
  // An 81-character line: only its first 78 fit between the side edges, so "CUT" is dropped on row
  // 6.
  lines[5] = std::string(78, 'm') + "CUT";
  WriteLines("BBS.HLP", lines);
  auto shown = Show("BBS.HLP");
  // Frame style 4 around rows 2..24, columns 2..79; the title centred in the top edge.
  std::string title = "[   24 Hour Tech Support BBS ]";  // 26 characters, at (78-26-4)\2+2
  // Corner in column 1, rules in 2..25, the 30-character bracketed title in 26..55, rules in
  // 56..79 and the corner in 80.
  EXPECT_EQ(PhotoRow(shown, 1), kDownDoubleRightSingle + std::string(24, kSingleHorizontal) +
                                    title + std::string(24, kSingleHorizontal) +
                                    kDownDoubleLeftSingle);
  for (int row = 2; row <= 24; ++row) {
    std::string text = row == 6 ? std::string(78, 'm') : "LINE " + std::to_string(row);
    EXPECT_EQ(PhotoRow(shown, row),
              kDoubleVertical + text + std::string(78 - text.size(), ' ') + kDoubleVertical)
        << "row " << row;
  }
  // The bottom edge: 24 rules, the 29-character prompt in columns 26..54, then 25 rules up to
  // column 79.
  EXPECT_EQ(PhotoRow(shown, 25), kUpDoubleRightSingle + std::string(24, kSingleHorizontal) +
                                     "[ PRESS ANY KEY TO CONTINUE ]" +
                                     std::string(25, kSingleHorizontal) + kUpDoubleLeftSingle);
  EXPECT_EQ(PhotoAttr(shown, 2, 2), kText);
  EXPECT_EQ(PhotoAttr(shown, 2, 20), kFrame);  // blanks after the text keep the frame colour
  EXPECT_EQ(PhotoAttr(shown, 25, 26), kFrame);
  EXPECT_EQ(PhotoAttr(shown, 1, 1), kFrame);
  ExpectScreenRestored();
  EXPECT_EQ(keyboard_.keys_left(), 0u);  // what was typed meanwhile is discarded
  // The viewer leaves the current attribute at 7, not in either of its colours.
  EXPECT_EQ(CurrentAttribute(), 7);
}

TEST_F(TextFileTest, AThreeLineFileLeavesTheRestOfTheWindowBlank) {
  WriteLines("QELSETUP.HLP", {"Help Screen", "FIRST", "SECOND"});
  auto shown = Show("QELSETUP.HLP");
  EXPECT_NE(PhotoRow(shown, 1).find("[ Help Screen ]"), std::string::npos);
  // Body rows are padded with blanks across all 78 columns.
  EXPECT_EQ(PhotoRow(shown, 2, 2, 79), "FIRST" + std::string(73, ' '));
  EXPECT_EQ(PhotoRow(shown, 3, 2, 79), "SECOND" + std::string(72, ' '));
  for (int row = 4; row <= 24; ++row) EXPECT_EQ(PhotoRow(shown, row, 2, 79), std::string(78, ' '));
  ExpectScreenRestored();
}

TEST_F(TextFileTest, ATitleOf74CharactersIsLeftOut) {
  WriteLines("LONG.HLP", {std::string(74, 'T'), "BODY"});
  auto shown = Show("LONG.HLP");
  // The title with its four bracket characters would take all 78 columns of the edge, so only
  // rules are drawn.
  EXPECT_EQ(PhotoRow(shown, 1, 2, 79), std::string(78, kSingleHorizontal));
  // The first line is still taken as the title, so BODY is on row 2.
  EXPECT_EQ(PhotoRow(shown, 2, 2, 5), "BODY");
}

TEST_F(TextFileTest, AMissingFileShowsTheCannotLocateBoxForThreeSeconds) {
  // A missing file returns 0 instead of ending the program.
  EXPECT_EQ(ShowTextFile("C", "C:\\BBS.HLP", kFrame, kText), 0);
  ASSERT_EQ(clock_.photos(), 1u);
  const auto& shown = clock_.photo(0);
  EXPECT_EQ(PhotoRow(shown, 10, 10, 39), "CANNOT LOCATE C:\\BBS.HLP FILE.");
  EXPECT_EQ(PhotoAttr(shown, 10, 10), 0x3E);  // 14 on 3
  EXPECT_EQ(PhotoAttr(shown, 9, 10), 0x31);   // 1 on 3
  // One 3-second wait, three tones and no key wait: the box goes away by itself.
  EXPECT_EQ(clock_.waits(), std::vector<double>{54});
  EXPECT_EQ(speaker().tones().size(), 3u);
  EXPECT_EQ(keyboard_.photos(), 0u);
  ExpectScreenRestored();
}

TEST_F(TextFileTest, AnEmptyFileEndsTheProgramWithTheFatalScreenInBothPrograms) {
  WriteHostFile("BBS.HLP", "");
  for (bool setup : {false, true}) {
    SCOPED_TRACE(setup ? "QELSETUP" : "ZOBRIK");
    UseProfile(setup);
    EXPECT_THROW(ShowTextFile("C", "C:\\BBS.HLP", kFrame, kText), ProgramEnded);
    // Both profiles end here, including the setup program, whose CheckEmptyFile returns -1
    // instead.
    EXPECT_EQ(Row(1, 1, 27), " -- FATAL ERROR CONDITON --");
    EXPECT_EQ(Row(2, 1, 42), "C:\\BBS.HLP  APPEARS TO BE A ZERO-BYTE FILE");
    EXPECT_EQ(Row(4, 1, 8), "   IN   ");
    EXPECT_TRUE(leaves_.empty());
    EXPECT_EQ(OpenFile("C:\\BBS.HLP", FileMode::kInput, 1), FileError::kNone);  // was closed
    CloseFile(1);
  }
}

}  // namespace
}  // namespace console
