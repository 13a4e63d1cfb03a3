// The command interpreter run by the child runner in a pseudo-terminal on the headless PC: the
// batch files of the listing and the actions with the exitwith fixture in place of the archivers,
// and a child that draws and waits for a key.
#include "platform/child_runner.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "error_ladder.h"
#include "headless_test.h"
#include "host_files.h"
#include "platform/cp437.h"
#include "platform/dos_file_system.h"

namespace {

namespace fs = std::filesystem;
using platform::Key;

using testing_support::kLadder;

// The report each exit code leaves (its label's text and the blank before ">"), none for 0 and 1.
std::optional<std::string> ExpectedReport(int code) {
  if (code <= 1) return std::nullopt;
  if (code <= 3) return "Error in ZIP File ";
  if (code <= 8) return "Insufficient Memory for Operation ";
  if (code == 9) return "File not found -- NO ZIP FILES FOUND! ";
  if (code <= 49) return "Bad Parameter Specified! (PKZIP v1.00+ REQUIRED) ";
  if (code == 50) return "DISK FULL: ABORT ";
  if (code == 51) return "Unexpected EOF in ZIP file <?> ";
  return "UNKNOWN/UNDOCUMENTED PKZIP ERROR CONDITION ";
}

void WriteBatch(const fs::path& path, const std::vector<std::string>& lines) {
  std::ofstream file(path, std::ios::binary);
  for (const std::string& line : lines) file << line << "\r\n";
}

class ChildRunnerTest : public testing_support::HeadlessTest {
 protected:
  // A row's text without its trailing blanks.
  std::string Text(int row) {
    std::string text = Row(row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  bool ScreenBlank() {
    for (int row = 1; row <= 25; ++row) {
      if (!Text(row).empty()) return false;
    }
    return true;
  }

  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("child-runner-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    previous_ = fs::current_path();
    fs::current_path(folder_);
    const char* path = std::getenv("PATH");
    old_path_ = path ? path : "";
    setenv("PATH", (std::string(VORB_FIXTURE_DIR) + ":" + old_path_).c_str(), 1);
    setenv("COMSPEC", VORB_BIN_DIR "/vorbcmd", 1);
    setenv("VORB_DRIVES", ("C=" + folder_.string()).c_str(), 1);
    pc().runner = &runner_;
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(folder_);
    setenv("PATH", old_path_.c_str(), 1);
    unsetenv("COMSPEC");
    unsetenv("VORB_DRIVES");
  }

  std::vector<std::string> ActionBatch(int code) {
    std::vector<std::string> lines = {"echo off", "cls", "exitwith " + std::to_string(code)};
    lines.insert(lines.end(), kLadder.begin(), kLadder.end());
    lines.push_back(":OK");
    lines.push_back(":EXIT");
    return lines;
  }

  fs::path folder_;
  fs::path previous_;
  std::string old_path_;
  platform::PtyChildRunner runner_{VORB_BIN_DIR "/vorbcmd"};
};

// Every exit code 0-60 through the action batch file: the report its label writes, byte for byte,
// the warning and its key for code 1, the empty screen line of errorlevel 4 and 52 up.
TEST_F(ChildRunnerTest, TheLadderTurnsEachExitCodeIntoItsReport) {
  for (int code = 0; code <= 60; ++code) {
    SCOPED_TRACE("exit code " + std::to_string(code));
    WriteBatch("ZBTEMP$.BAT", ActionBatch(code));
    if (code == 1) keys().Type(Key::Char(' '));
    EXPECT_EQ(pc().runner->Run("ZBTEMP$.BAT"), code);

    auto report = ExpectedReport(code);
    EXPECT_EQ(fs::exists("$qrt$.err"), report.has_value());
    if (report) {
      EXPECT_EQ(testing_support::ReadWholeFile("$qrt$.err"), *report + "\r\n");
    }
    fs::remove("$qrt$.err");

    bool empty_line = (code >= 4 && code <= 8) || code >= 52;
    if (code == 1) {
      EXPECT_EQ(Text(1), "--* POSSIBLE ERROR:  WARNING CONDITION ALERT *--");
      EXPECT_EQ(Text(2), "--*   Press any key to attempt to continue   *--");
      EXPECT_EQ(keys().remaining(), 0u) << "the pause took no key";
      EXPECT_EQ(video().cursor_row(), 3);
    } else {
      EXPECT_TRUE(ScreenBlank()) << Screen();
      EXPECT_EQ(video().cursor_row(), empty_line ? 2 : 1);
    }
  }
}

// A child that took its one key and stays in single-key mode a while before it ends gets no other
// key, and the script, which has none left, is not taken to have run out.
TEST_F(ChildRunnerTest, AChildFinishingAfterItsLastKeyIsNotAskedForAnother) {
  keys().Type(Key::Char('a'));
  EXPECT_EQ(pc().runner->Run("showkey slowly"), 0);
  EXPECT_EQ(Text(4), "Key: 61");
}

// A scripted key goes to a child only once it waits for one: one that took a key and is busy
// before it asks again, its terminal still out of line mode, would discard a key handed meanwhile.
TEST_F(ChildRunnerTest, AScriptedKeyWaitsUntilTheChildAsksForIt) {
  keys().Type("ab");
  EXPECT_EQ(pc().runner->Run("showkey again"), 0);
  EXPECT_EQ(Text(4), "Key: 61");
  EXPECT_EQ(Text(5), "Key: 62");
  EXPECT_EQ(keys().remaining(), 0u);
}

// The listing batch: its echo line on the yellow screen the program cleared, the archiver's
// output redirected into the work directory by a DOS path on the PC's own drive map.
TEST_F(ChildRunnerTest, TheListBatchShowsItsLineAndFillsTheReport) {
  unsetenv("VORB_DRIVES");
  platform::DriveMap drives;
  drives.Map('C', folder_.string());
  platform::DosFileSystem dos(drives);
  pc().dos = &dos;
  fs::create_directory("WORK");
  console::Color(14, 0);
  console::Cls();
  std::vector<std::string> lines = {"ECHO OFF", "CLS", "ECHO  READING FILE: TEST.ZIP   ",
                                    "EXITWITH 0 member lines > C:\\WORK\\$SZBLST$.$Z$"};
  lines.insert(lines.end(), kLadder.begin(), kLadder.end());
  lines.push_back(":OK");
  lines.push_back(":EXIT");
  WriteBatch("ZB$T$.BAT", lines);

  EXPECT_EQ(pc().runner->Run("ZB$T$.BAT"), 0);
  EXPECT_EQ(Text(1), " READING FILE: TEST.ZIP");
  EXPECT_EQ(Attr(1, 2), 0x0E);
  EXPECT_EQ(Attr(25, 80), 0x0E);
  EXPECT_EQ(testing_support::ReadWholeFile("WORK/$SZBLST$.$Z$"), "member lines\r\n");
  EXPECT_FALSE(fs::exists("$qrt$.err"));
}

// A child that clears the screen, draws in colour and waits for a key: its text stays in its
// rows and colours, the key arrives as xterm sends it, and a box drawn afterwards lies over it.
TEST_F(ChildRunnerTest, AChildsScreenStaysAndABoxLiesOverIt) {
  TypeScan(platform::scan::kUp);
  EXPECT_EQ(pc().runner->Run("showkey"), 0);
  EXPECT_EQ(Text(1), "Yellow on blue");
  EXPECT_EQ(Attr(1, 1), 0x1E);
  EXPECT_EQ(Text(2), "Plain line");
  EXPECT_EQ(Attr(2, 1), 0x07);
  EXPECT_EQ(video().At(3, 1).ch, static_cast<uint8_t>(cp437::kDoubleDownRight));
  EXPECT_EQ(Text(4), "Key: 1b 5b 41");

  console::DrawBox(3, 6, 5, 30, 0, 0, console::kBoxSingle, 0x1F, "");
  EXPECT_EQ(Text(1), "Yellow on blue");
  EXPECT_EQ(video().At(2, 5).ch, static_cast<uint8_t>(cp437::kSingleDownRight));
  EXPECT_EQ(Row(4, 1, 4), "Key:");
  EXPECT_EQ(Row(4, 6, 30), std::string(25, ' '));
  EXPECT_EQ(Attr(4, 10), 0x1F);
}

// The child's terminal reports the rows the user sees of its 80 x 25 screen, so that a full-screen
// child fits its page to them: all 25, or 24 on a terminal of 24 rows.
TEST_F(ChildRunnerTest, TheChildsTerminalReportsTheRowsTheUserSees) {
  struct TwentyFourRows : platform::Display {
    void Present(const platform::VideoMemory&) override {}
    int RowsShown() const override { return 24; }
  } twenty_four_rows;
  platform::Display* headless = pc().display;
  for (int rows : {25, 24}) {
    if (rows == 24) pc().display = &twenty_four_rows;
    console::Cls();
    EXPECT_EQ(pc().runner->Run("stty size"), 0);
    EXPECT_EQ(Text(1), std::to_string(rows) + " 80");
  }
  pc().display = headless;
}

// The runner hands the interpreter its programs folder, searched before the current directory:
// the real PKZIP runs (it finds no archive, and the ladder says so), never the PKZIP.BAT planted
// beside the archive, whatever VORB_PROGRAMS the program itself was given.
TEST_F(ChildRunnerTest, APlantedBatchFileNeverRunsInPlaceOfTheProgramsBesideUs) {
  for (const char* name : {"PKZIP.BAT", "PKUNZIP.BAT", "LIST.BAT"}) {
    WriteBatch(name, {"@echo off", "echo planted > PLANTED.TXT"});
  }
  setenv("VORB_PROGRAMS", folder_.c_str(), 1);
  platform::PtyChildRunner runner(VORB_BIN_DIR "/vorbcmd", VORB_BIN_DIR);
  std::vector<std::string> lines = {"echo off", "cls", "PKZIP -v NOPE.ZIP"};
  lines.insert(lines.end(), kLadder.begin(), kLadder.end());
  lines.push_back(":OK");
  lines.push_back(":EXIT");
  WriteBatch("ZBTEMP$.BAT", lines);

  EXPECT_EQ(runner.Run("ZBTEMP$.BAT"), 9);
  unsetenv("VORB_PROGRAMS");
  EXPECT_FALSE(fs::exists("PLANTED.TXT"));
  EXPECT_EQ(testing_support::ReadWholeFile("$qrt$.err"),
            "File not found -- NO ZIP FILES FOUND! \r\n");
}

// A keyboard fed through a pipe, as a terminal's is through its descriptor: each byte written is
// a key, so the runner serves it as it serves a real keyboard, with every key typed at once.
class PipeKeyboard : public platform::Keyboard {
 public:
  PipeKeyboard() { EXPECT_EQ(pipe2(fds_, O_NONBLOCK | O_CLOEXEC), 0); }
  ~PipeKeyboard() override {
    close(fds_[0]);
    close(fds_[1]);
  }
  void Type(std::string_view bytes) {
    EXPECT_EQ(write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  int ReadableFd() const override { return fds_[0]; }
  // The keys left, given back ones first.
  std::string Left() {
    std::string left;
    while (auto key = Poll()) left += static_cast<char>(key->ch);
    return left;
  }

 private:
  Key WaitForKey() override {
    ADD_FAILURE() << "the runner waited for a key";
    throw platform::KeyScriptExhausted{};
  }
  std::optional<Key> PollForKey() override {
    unsigned char byte = 0;
    if (read(fds_[0], &byte, 1) != 1) return std::nullopt;
    return Key::Char(byte);
  }

  int fds_[2] = {-1, -1};
};

// Keys typed together reach a child one at a time: each child that reads one key gets its own,
// and what no child read goes back to the keyboard, in order, as DOS's buffer keeps it. Keys
// handed to a child that ends without reading them are read back from its terminal.
TEST_F(ChildRunnerTest, KeysGoToAChildOneAtATimeAndWhatItLeavesComesBack) {
  struct Case {
    const char* what;
    std::vector<std::string> batch;
    const char* typed;
    std::vector<std::string> screen;  // the rows that begin with "Key:"
    const char* left;
  };
  const Case cases[] = {
      {"one key read, the rest left", {"showkey"}, "abc", {"Key: 61"}, "bc"},
      {"Esc twice: the second left", {"showkey"}, "\x1b\x1b", {"Key: 1b"}, "\x1b"},
      // The second clears the first's line away.
      {"two children, a key each", {"echo off", "showkey", "showkey"}, "xyz", {"Key: 79"}, "z"},
      {"a child that reads nothing", {"echo off", "sleep 0.5"}, "pq\r", {}, "pq\r"},
      // Not piled up in the line of a terminal nobody reads yet, for the reader to take at once.
      {"a busy child first", {"echo off", "sleep 0.5", "showkey"}, "xy", {"Key: 78"}, "y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PipeKeyboard keyboard;
    pc().keyboard = &keyboard;
    console::Cls();
    WriteBatch("KEYS.BAT", c.batch);
    keyboard.Type(c.typed);
    EXPECT_EQ(pc().runner->Run("KEYS.BAT"), 0);
    std::string shown;
    for (int row = 1; row <= 25; ++row) {
      if (Text(row).starts_with("Key:")) shown += Text(row) + "\n";
    }
    std::string expected;
    for (const std::string& row : c.screen) expected += row + "\n";
    EXPECT_EQ(shown, expected) << Screen();
    EXPECT_EQ(keyboard.Left(), c.left);
    pc().keyboard = &keys();
  }
}

TEST_F(ChildRunnerTest, WithoutComspecTheInterpreterBesideTheProgramRuns) {
  EXPECT_EQ(platform::DefaultComspec(), VORB_BIN_DIR "/vorbcmd");
  unsetenv("COMSPEC");
  auto beside = fs::read_symlink("/proc/self/exe").parent_path() / "vorbcmd";
  EXPECT_EQ(platform::DefaultComspec(), beside.string());
  EXPECT_EQ(platform::DefaultProgramsFolder(), beside.parent_path().string());
}

TEST_F(ChildRunnerTest, AMissingInterpreterIsReportedOnTheScreen) {
  platform::PtyChildRunner runner(folder_.string() + "/no-such-interpreter");
  EXPECT_EQ(runner.Run("ZBTEMP$.BAT"), 127);
  EXPECT_NE(Screen().find("Cannot start the command interpreter"), std::string::npos) << Screen();
}

}  // namespace
