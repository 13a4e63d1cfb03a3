// View on the scripted runner: the PKUNZIP command into a fresh folder of its own, LIST on each
// member PKUNZIP wrote, the keys waiting after LIST, the two "Erasing" lines, and nothing left
// behind, also after a failed extraction, and never a file of the user's.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "console/disk_operations.h"
#include "zobrik/actions.h"
#include "zobrik/main_screen.h"
#include "zobrik_test.h"

namespace zobrik {
namespace {

using platform::Key;
using test_keys::kEsc;

constexpr char kListFile[] = "C:\\UTIL\\ZBLST$.LS$";
constexpr char kViewFolder[] = "C:\\UTIL\\$$ZBV$S.T$P\\ZBVIEW$.001";
constexpr char kViewFolderHost[] = "UTIL/$$ZBV$S.T$P/ZBVIEW$.001";

struct Extracted {
  std::string host_name;
  bool read_only = false;
};

class ViewActionTest : public ZobrikTest {
 protected:
  ViewActionTest() {
    DrawMainScreen();
    menu_screen_ = video().cells();
  }

  // The list file's lines.
  void Tagged(const std::vector<std::string>& names) {
    WriteHostFile(kListFileHostPath, CrLfLines(names));
  }
  // The batch run writes these files into `folder` (host, below the drive) and ends with this
  // code and report; each LIST run notes whether its file was there and leaves the keys of
  // left_after_list_ waiting.
  void Extraction(std::vector<Extracted> files, int exit_code = 0, std::string report = "",
                  std::string folder = kViewFolderHost) {
    runner().OnRun([=, this](std::string_view line) {
      if (line == "ZBTEMP$.BAT") return RunBatch(files, exit_code, report, folder);
      if (line.starts_with("LIST ")) {
        const std::string path(line.substr(5));
        file_there_when_listed_[path] = console::FileExists(path) != 0;
        auto left = left_after_list_.find(runs_of_list_++);
        if (left != left_after_list_.end())
          for (Key key : left->second) keys().TypeAhead(key);
      }
      return 0;
    });
  }
  int RunBatch(const std::vector<Extracted>& files, int exit_code, const std::string& report,
               const std::string& folder) {
    batch_ = ReadHostFile("ZBTEMP$.BAT");
    struct stat info;
    batch_mode_ = ::stat((root() + "/ZBTEMP$.BAT").c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
    folder_mode_ = ::stat((root() + "/" + folder).c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
    for (const Extracted& file : files) {
      const std::string host = root() + "/" + folder + "/" + file.host_name;
      WriteHostFile(folder + "/" + file.host_name, "text");
      if (file.read_only) ::chmod(host.c_str(), 0444);
    }
    if (!report.empty()) WriteHostFile("$qrt$.err", report);
    return exit_code;
  }
  std::vector<std::string> ListRuns() {
    std::vector<std::string> lines;
    for (const std::string& line : runner().command_lines())
      if (line.starts_with("LIST ")) lines.push_back(line.substr(5));
    return lines;
  }
  std::string CommandOfBatch() { return ReportLinesOf(batch_).at(2); }
  void View(const std::string& password = "", const std::string& work = kWorkDirectory) {
    ViewAction("TEST.ZIP    ", kListFile, password, work);
  }
  void ExpectNothingLeft() {
    EXPECT_FALSE(HostFileExists(kViewFolderHost));
    EXPECT_FALSE(HostFileExists("ZBTEMP$.BAT"));
    EXPECT_TRUE(video().cells() == menu_screen_) << Screen();
  }
  bool ErasingLinesShown() {
    const std::vector<std::string> lines = {"Returning to ZOBRIK.EXE",
                                            "1) Erasing temporarily extracted files viewed . . .",
                                            "2) Erasing temporarily shell file . . ."};
    for (const auto& frame : recorder_.frames()) {
      bool shown = true;
      for (int row = 1; row <= 3; ++row) {
        const std::string& line = lines[row - 1];
        shown = shown &&
                testing_support::RowText(frame, row) == line + std::string(80 - line.size(), ' ');
      }
      if (shown) return true;
    }
    return false;
  }
  std::vector<std::string> FilesOf(const std::string& host_folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root() + "/" + host_folder))
      names.push_back(entry.path().filename().string());
    return names;
  }

  platform::VideoMemory::Cells menu_screen_;
  std::string batch_;
  unsigned batch_mode_ = 0, folder_mode_ = 0;
  std::map<std::string, bool> file_there_when_listed_;
  std::map<int, std::vector<Key>> left_after_list_;
  int runs_of_list_ = 0;
};

TEST_F(ViewActionTest, TheCommandLineWithAndWithoutPassword) {
  Tagged({"readme.txt"});
  Extraction({});
  View();
  EXPECT_EQ(CommandOfBatch(),
            "PKUNZIP TEST.ZIP @C:\\UTIL\\ZBLST$.LS$ C:\\UTIL\\$$ZBV$S.T$P\\ZBVIEW$.001");
  EXPECT_EQ(batch_mode_, 0600u);   // the batch file may hold the password
  EXPECT_EQ(folder_mode_, 0700u);  // and the members are there in the clear
  View("Se-cret!");
  EXPECT_EQ(CommandOfBatch(),
            "PKUNZIP -sSe-cret! TEST.ZIP @C:\\UTIL\\ZBLST$.LS$ "
            "C:\\UTIL\\$$ZBV$S.T$P\\ZBVIEW$.001");
  // Nothing was extracted: no LIST.
  EXPECT_EQ(runner().command_lines(), (std::vector<std::string>{"ZBTEMP$.BAT", "ZBTEMP$.BAT"}));
  ExpectNothingLeft();
}

// Each name's file as PKUNZIP wrote it (its stored path dropped, a name with a comma and blanks
// read whole, one stored read-only) is shown and deleted; a name without a file is passed over; a
// user's file of a member's name in the work directory stays.
TEST_F(ViewActionTest, EachExtractedFileIsShownThenDeleted) {
  Tagged({"docs/guide.doc", "missing.txt", "a, b.txt", "readme.txt"});
  WriteHostFile("UTIL/$$ZBV$S.T$P/readme.txt", "the user's own");
  Extraction({{"guide.doc", true}, {"a, b.txt"}, {"readme.txt"}});
  left_after_list_[0] = {Key::Char('x')};  // another key waiting: taken and ignored
  View();
  const std::string folder = std::string(kViewFolder) + "\\";
  const std::vector<std::string> shown = {folder + "GUIDE.DOC", folder + "A_B~1.TXT",
                                          folder + "README.TXT"};
  EXPECT_EQ(ListRuns(), shown);
  for (const std::string& file : shown) EXPECT_TRUE(file_there_when_listed_[file]) << file;
  EXPECT_TRUE(ErasingLinesShown());
  EXPECT_EQ(FilesOf("UTIL/$$ZBV$S.T$P"), std::vector<std::string>{"readme.txt"});
  EXPECT_EQ(ReadHostFile("UTIL/$$ZBV$S.T$P/readme.txt"), "the user's own");
  ExpectNothingLeft();
}

// One key is taken after each member: Esc stops the viewing there, any other is dropped; the
// members not shown are deleted all the same.
TEST_F(ViewActionTest, EscWaitingAfterListStopsTheViewing) {
  struct Case {
    std::map<int, std::vector<Key>> left;
    size_t shown;
  };
  const Case cases[] = {
      {{}, 3},
      {{{0, {kEsc}}}, 1},
      {{{1, {kEsc}}}, 2},
      {{{0, {Key::Char('q'), kEsc}}}, 2},  // the Esc is taken after the second member
      {{{0, {test_keys::kF1}}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "expected LIST runs " << c.shown);
    runner().Clear();
    runs_of_list_ = 0;
    left_after_list_ = c.left;
    Tagged({"one.txt", "two.txt", "three.txt"});
    Extraction({{"one.txt"}, {"two.txt"}, {"three.txt"}});
    View();
    EXPECT_EQ(ListRuns().size(), c.shown);
    ExpectNothingLeft();
  }
}

// A failed extraction: the error box, no LIST, and what PKUNZIP wrote before it failed is gone.
TEST_F(ViewActionTest, AFailedExtractionIsCleanedUp) {
  Tagged({"one.txt", "two.txt"});
  Extraction({{"one.txt"}, {".vorb-new-x1y2z3"}}, 51, "Unexpected EOF in ZIP file <?> \r\n");
  View();
  EXPECT_TRUE(BoxWasShown("ZOBRIK DIALOG: ERROR", "Unexpected EOF in ZIP file <?>"));
  EXPECT_TRUE(ListRuns().empty());
  EXPECT_TRUE(ErasingLinesShown());
  EXPECT_TRUE(FilesOf("UTIL/$$ZBV$S.T$P").empty());
  ExpectNothingLeft();
}

// Work directory fallen back to the root of the drive: View works in a folder of its own there
// and leaves the root's files alone, also one named like a member.
TEST_F(ViewActionTest, ARootWorkDirectoryKeepsTheUsersFiles) {
  Tagged({"readme.txt"});
  WriteHostFile("readme.txt", "the user's own");
  WriteHostFile("ZBVIEW$.001/left.txt", "an earlier View's, cut short");
  Extraction({{"readme.txt"}}, 0, "", "ZBVIEW$.002");
  View("", "C:\\");
  EXPECT_EQ(CommandOfBatch(), "PKUNZIP TEST.ZIP @C:\\UTIL\\ZBLST$.LS$ C:\\ZBVIEW$.002");
  EXPECT_EQ(ListRuns(), std::vector<std::string>{"C:\\ZBVIEW$.002\\README.TXT"});
  EXPECT_EQ(ReadHostFile("readme.txt"), "the user's own");
  EXPECT_EQ(ReadHostFile("ZBVIEW$.001/left.txt"), "an earlier View's, cut short");
  EXPECT_FALSE(HostFileExists("ZBVIEW$.002"));
  EXPECT_FALSE(HostFileExists("ZBTEMP$.BAT"));
}

// No folder can be made (the work directory is gone): the box says where, nothing runs.
TEST_F(ViewActionTest, NoFolderNoRun) {
  Tagged({"readme.txt"});
  View("", "C:\\GONE");
  EXPECT_TRUE(
      BoxWasShown("ZOBRIK DIALOG: ERROR", "NO FOLDER FOR VIEWING COULD BE MADE IN C:\\GONE\\"));
  EXPECT_TRUE(runner().command_lines().empty());
  EXPECT_TRUE(video().cells() == menu_screen_);
}

}  // namespace
}  // namespace zobrik
