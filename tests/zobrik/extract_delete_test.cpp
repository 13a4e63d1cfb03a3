// Extract and Delete on the scripted runner: their command lines byte for byte, the extract path's
// question and prompt, the delete confirmation, and the refused paths.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/program_end.h"
#include "zobrik/actions.h"
#include "zobrik/main_screen.h"
#include "zobrik_test.h"

namespace zobrik {
namespace {

using platform::Key;
using test_keys::kDown;
using test_keys::kEnter;
using test_keys::kEsc;

constexpr char kListFile[] = "C:\\UTIL\\ZBLST$.LS$";

class ActionTest : public ZobrikTest {
 protected:
  ActionTest() {
    DrawMainScreen();
    menu_screen_ = video().cells();
    runner().OnRun([this](std::string_view line) {
      if (line != "ZBTEMP$.BAT") return 0;
      if (leave_during_run_) throw platform::LeaveRequested{};
      commands_.push_back(ReportLinesOf(ReadHostFile("ZBTEMP$.BAT")).at(2));
      struct stat info;
      batch_mode_ = ::stat((root() + "/ZBTEMP$.BAT").c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
      if (!report_.empty()) WriteHostFile("$qrt$.err", report_);
      return report_.empty() ? 0 : 2;
    });
  }
  void Extract(std::string& path, const std::string& password = "") {
    ExtractAction("TEST.ZIP    ", kListFile, path, password);
  }
  void Delete(const std::string& password = "") {
    DeleteAction("TEST.ZIP    ", kListFile, password);
  }
  void ExpectMenuScreenBack() { EXPECT_TRUE(video().cells() == menu_screen_) << Screen(); }

  platform::VideoMemory::Cells menu_screen_;
  std::vector<std::string> commands_;
  unsigned batch_mode_ = 0;
  std::string report_;             // the run's error report, when it fails
  bool leave_during_run_ = false;  // the user leaves the program while the batch file runs
};

// Each answer of the path question, with and without a password and a path held before.
TEST_F(ActionTest, ExtractCommandLines) {
  struct Case {
    std::string held_path, password;
    std::vector<Key> keys;
    std::string command, path_after;
    bool prompted;
  };
  const auto typed = [](std::string_view text) {
    std::vector<Key> keys;
    for (char c : text) keys.push_back(Key::Char(static_cast<uint8_t>(c)));
    keys.push_back(kEnter);
    return keys;
  };
  auto with = [](std::vector<Key> head, const std::vector<Key>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const std::string head = "PKUNZIP TEST.ZIP @C:\\UTIL\\ZBLST$.LS$ ";
  const Case cases[] = {
      // NO: the current drive and directory; the command ends in its blank.
      {"", "", {kEnter}, head, "", false},
      {"D:\\OLD", "", {kEnter}, head, "", false},
      // YES, a path typed; with a password.
      {"", "", with({kDown, kEnter}, typed("d:\\out\\")), head + "d:\\out\\", "d:\\out\\", true},
      {"", "pw", with({kDown, kEnter}, typed("  D:\\OUT  ")),
       "PKUNZIP -spw TEST.ZIP @C:\\UTIL\\ZBLST$.LS$ D:\\OUT", "D:\\OUT", true},
      // Enter alone keeps what was held, and with nothing held extracts as NO does.
      {"D:\\OLD", "", {kDown, kEnter, kEnter}, head + "D:\\OLD", "D:\\OLD", true},
      {"", "", {kDown, kEnter, kEnter}, head, "", true},
      // Esc in the question asks for the path.
      {"", "", with({kEsc}, typed("E:\\")), head + "E:\\", "E:\\", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "held " << c.held_path << ", command " << c.command);
    commands_.clear();
    recorder_.Clear();
    Type(c.keys);
    std::string path = c.held_path;
    Extract(path, c.password);
    EXPECT_EQ(commands_, std::vector<std::string>{c.command});
    EXPECT_EQ(path, c.path_after);
    EXPECT_EQ(batch_mode_, 0600u);
    EXPECT_EQ(WasShownOnRow("ENTER EXTRACT PATH: ", 24), c.prompted);
    EXPECT_FALSE(HostFileExists("ZBTEMP$.BAT"));
    ExpectMenuScreenBack();
  }
}

TEST_F(ActionTest, ExtractAbortRunsNothing) {
  Type({kDown, kDown, kEnter});
  std::string path = "D:\\OLD";
  Extract(path);
  EXPECT_TRUE(runner().command_lines().empty());
  EXPECT_EQ(path, "D:\\OLD");
  EXPECT_TRUE(WasShownOnRow("SPECIFY ALTERNATE EXTRACT PATH?", 10));
  EXPECT_TRUE(WasShownOnRow("NO - EXTRACT TO CURRENT DRIVE\\DIR", 11));
  EXPECT_TRUE(WasShownOnRow("YES - INPUT ALTERNATE PATH", 12));
  EXPECT_TRUE(WasShownOnRow("ABORT", 13));
  ExpectMenuScreenBack();
}

// The prompt over the action menu: the default on row 25, the field on row 24 under its label,
// the line typed in black on white from column 22.
TEST_F(ActionTest, TheExtractPathPrompt) {
  Type({kDown, kEnter});
  keys().Type("C:\\X");
  std::string path = "D:\\OLD";
  RunUntilKeysRunOut([&] { Extract(path); });
  EXPECT_EQ(Row(25, 1, 32), "\xb0[ENTER] WILL DEFAULT TO: D:\\OLD");
  EXPECT_EQ(Attr(25, 2), 0x03);
  EXPECT_EQ(Row(24, 2, 21), "ENTER EXTRACT PATH: ");
  EXPECT_EQ(Attr(24, 21), 0x0E);
  EXPECT_EQ(Row(24, 22, 25), "C:\\X");
  EXPECT_EQ(Attr(24, 22), 0x70);
  EXPECT_EQ(Row(24, 26, 78), std::string(53, '\xfe'));
  EXPECT_EQ(Attr(24, 78), 0x0B);
  EXPECT_EQ(Attr(24, 79), 0x07);  // the main window's shadow, as it was
  EXPECT_EQ(video().cursor_row(), 24);
  EXPECT_EQ(video().cursor_col(), 26);
}

// A path the batch line would cut or redirect is refused in a box and asked for again; a comma
// gives "Redo from start".
TEST_F(ActionTest, RefusedExtractPaths) {
  for (std::string_view bad : {"C:\\MY DIR", "\"C:\\MY DIR\"", "A<B", "NUL>C:\\X", "A|B", "A\"B"}) {
    SCOPED_TRACE(bad);
    recorder_.Clear();
    commands_.clear();
    Type({kDown, kEnter});
    keys().Type(bad);
    keys().Type("\rC:\\GOOD\r");
    std::string path;
    Extract(path);
    EXPECT_TRUE(
        BoxWasShown("ZOBRIK DIALOG: ERROR", "EXTRACT PATH CANNOT HOLD BLANKS, QUOTES OR < > |"));
    EXPECT_EQ(commands_,
              std::vector<std::string>{"PKUNZIP TEST.ZIP @C:\\UTIL\\ZBLST$.LS$ C:\\GOOD"});
    EXPECT_EQ(path, "C:\\GOOD");
  }
  recorder_.Clear();
  Type({kDown, kEnter});
  keys().Type("A,B\rC:\\GOOD\r");
  std::string path;
  Extract(path);
  EXPECT_TRUE(WasShownOnRow("Redo from start", 24));
  EXPECT_EQ(path, "C:\\GOOD");
}

TEST_F(ActionTest, AFailedExtractionShowsTheBoxThenTheMenu) {
  report_ = "Error in ZIP File \r\n";
  Type({kEnter});
  std::string path = "D:\\OLD";
  Extract(path);
  EXPECT_TRUE(BoxWasShown("ZOBRIK DIALOG: ERROR", "Error in ZIP File"));
  EXPECT_EQ(path, "");  // what was answered stands
  ExpectMenuScreenBack();
}

TEST_F(ActionTest, DeleteCommandLines) {
  Type({kEnter});
  Delete();
  Type({kEnter});
  Delete("pw");
  EXPECT_EQ(commands_, (std::vector<std::string>{"PKZIP -d TEST.ZIP @C:\\UTIL\\ZBLST$.LS$",
                                                 "PKZIP -d -spw TEST.ZIP @C:\\UTIL\\ZBLST$.LS$"}));
  EXPECT_EQ(batch_mode_, 0600u);
  EXPECT_TRUE(WasShownOnRow("CONFIRM DELETION OF FILES FROM TEST.ZIP ]", 10));
  EXPECT_TRUE(WasShownOnRow("YES, DELETE FILES", 11));
  EXPECT_TRUE(WasShownOnRow("NO - ABORT [ESC]", 12));
  EXPECT_FALSE(HostFileExists("ZBTEMP$.BAT"));
  ExpectMenuScreenBack();
}

TEST_F(ActionTest, DeleteNoOrEscRunsNothing) {
  for (const std::vector<Key>& keys : {std::vector<Key>{kDown, kEnter}, std::vector<Key>{kEsc}}) {
    Type(keys);
    Delete("pw");
    EXPECT_TRUE(runner().command_lines().empty());
    ExpectMenuScreenBack();
  }
  EXPECT_FALSE(HostFileExists("ZBTEMP$.BAT"));
}

TEST_F(ActionTest, AFailedDeletionShowsTheBoxThenTheMenu) {
  report_ = "Error in ZIP File \r\n";
  Type({kEnter});
  Delete();
  EXPECT_TRUE(BoxWasShown("ZOBRIK DIALOG: ERROR", "Error in ZIP File"));
  ExpectMenuScreenBack();
}

// The batch file holds the password: it goes also when the program ends while it runs (the user
// leaving from the terminal's notice, or the terminal hanging up).
TEST_F(ActionTest, TheBatchFileGoesWhenTheProgramEndsDuringTheRun) {
  leave_during_run_ = true;
  Type({kEnter});
  EXPECT_THROW(Delete("pw"), platform::LeaveRequested);
  EXPECT_FALSE(HostFileExists("ZBTEMP$.BAT"));
  Type({kEnter});
  std::string path;
  EXPECT_THROW(Extract(path, "pw"), platform::LeaveRequested);
  EXPECT_FALSE(HostFileExists("ZBTEMP$.BAT"));
}

}  // namespace
}  // namespace zobrik
