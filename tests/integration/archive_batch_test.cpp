// ZOBRIK's two batch files with the real archivers: the list batch and the action batch, line for
// line as ZOBRIK writes them (CR LF), run by their bare names through the built command
// interpreter, and again through the child runner on the headless PC, with the built PKZIP and
// PKUNZIP on PATH and archives made by Info-ZIP zip on a private drive C:. What ZOBRIK reads
// afterwards is read by ZOBRIK's own code: the report by its parser, the error report's one item
// by its read-back.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "console/basic_console.h"
#include "error_ladder.h"
#include "platform/child_runner.h"
#include "program_test.h"
#include "temp_drive_test.h"
#include "zobrik/guarded_run.h"
#include "zobrik/report_parser.h"

namespace {

using standins_test::ChildResult;
using standins_test::OutputLines;
using standins_test::RunChild;

constexpr char kWorkDirectory[] = "C:\\UTIL\\$$ZBV$S.T$P";
constexpr char kWorkFolder[] = "UTIL/$$ZBV$S.T$P";  // the same, below the drive's host folder
constexpr char kListFile[] = "C:\\UTIL\\ZBLST$.LS$";
constexpr char kReport[] = "UTIL/$$ZBV$S.T$P/$SZBLST$.$Z$";
constexpr char kWrongPassword[] = "WRONG";

using testing_support::kLadder;

const std::vector<std::string> kWarningLines = {
    "--* POSSIBLE ERROR:  WARNING CONDITION ALERT *--",
    "--*   Press any key to attempt to continue   *--",
};

// "ZB$T$.BAT": the archive name kept as held on the echo line, without trailing blanks behind
// PKZIP, the report in the work directory.
std::string ListBatch(const std::string& archive_name) {
  const std::string trimmed = archive_name.substr(0, archive_name.find_last_not_of(' ') + 1);
  std::vector<std::string> lines = {
      "ECHO OFF", "CLS", "ECHO  READING FILE: " + archive_name,
      "PKZIP -v " + trimmed + " > " + kWorkDirectory + "\\" + "$SZBLST$.$Z$"};
  lines.insert(lines.end(), kLadder.begin(), kLadder.end());
  lines.insert(lines.end(), {":OK", ":EXIT"});
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// "ZBTEMP$.BAT" of View, Extract and Delete around their outside command.
std::string ActionBatch(const std::string& command) {
  std::vector<std::string> lines = {"echo off", "cls", command};
  lines.insert(lines.end(), kLadder.begin(), kLadder.end());
  lines.insert(lines.end(), {":OK", ":EXIT"});
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::string TrimRight(std::string text) {
  return text.erase(text.find_last_not_of(' ') + 1);
}

// The report cut into member entries by ZOBRIK's own parser; the report must be a whole one,
// closed by its separator.
std::vector<std::string> MemberEntries(const std::string& report) {
  EXPECT_TRUE(report.ends_with("\r\n"));
  const zobrik::ParsedReport parsed = zobrik::ParseReport(zobrik::ReportLines(report));
  EXPECT_EQ(parsed.outcome, zobrik::ParsedReport::Outcome::kMembers) << report;
  return std::vector<std::string>(parsed.entries.begin(), parsed.entries.end());
}

enum class Via { kInterpreter, kChildRunner };

class ArchiveBatchTest : public testing_support::TempDriveTest,
                         public testing::WithParamInterface<Via> {
 protected:
  ArchiveBatchTest() {
    const char* path = std::getenv("PATH");
    old_path_ = path ? path : "";
    setenv("PATH", (std::string(VORB_BIN_DIR) + ":" + old_path_).c_str(), 1);
    setenv("VORB_DRIVES", ("C=" + root()).c_str(), 1);
    pc().runner = &runner_;
    MakeHostDirectory("UTIL");
  }
  ~ArchiveBatchTest() override {
    pc().runner = nullptr;
    setenv("PATH", old_path_.c_str(), 1);
    unsetenv("VORB_DRIVES");
  }

  // Files dated 03-15-24 12:30 in a folder of their own, and archives made of them by Info-ZIP
  // zip in the drive's root, where the batch files run.
  void MakeArchives() {
    WriteHostFile("src/readme.txt", "Read me first, please.\n");                // 23 bytes
    WriteHostFile("src/docs/guide.doc", "The guide to VORB archives.\n");       // 28 bytes
    WriteHostFile("src/A long name with blanks.text", "blanks in the name\n");  // 19 bytes
    WriteHostFile("src/empty.txt", "");
    WriteHostFile("src/tiny.txt", "tiny\n");      // 5 bytes
    WriteHostFile("src/ten.txt", "ten bytes\n");  // 10 bytes
    WriteHostFile("NOTZIP.ZIP", "This is a text file, not a ZIP file.\r\n");
    Shell(
        "cd src && touch -t 202403151230 readme.txt docs/guide.doc 'A long name with blanks.text' "
        "empty.txt tiny.txt ten.txt && "
        "zip -q -0 ../GOOD.ZIP readme.txt docs/guide.doc 'A long name with blanks.text' "
        "empty.txt tiny.txt ten.txt && "
        "head -c 3000 /dev/urandom > noise.bin && zip -q -0 ../CUT.ZIP noise.bin && "
        "truncate -s 2000 ../CUT.ZIP");
    // zip -P encrypts with a random header, and about one wrong password in 256 passes the
    // header's one-byte check; the wrong password of the tests must fail it, as nearly all do.
    for (int made = 0; made < 20; ++made) {
      Shell(
          "cd src && rm -f ../ENC.ZIP && zip -q -0 -P SECRET ../ENC.ZIP readme.txt ten.txt && "
          "zip -q -0 ../ENC.ZIP docs/guide.doc");
      if (!PassesThePasswordCheck(root() + "/ENC.ZIP", kWrongPassword)) return;
    }
    ADD_FAILURE() << kWrongPassword << " passed the password check of every ENC.ZIP made";
  }

  // True when libzip's check of the encryption header takes the password for some member.
  static bool PassesThePasswordCheck(const std::string& path, const char* password) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) return false;
    bool passes = false;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0) && !passes; ++i) {
      zip_stat_t stat;
      if (zip_stat_index(archive, i, 0, &stat) != 0 || stat.encryption_method == ZIP_EM_NONE)
        continue;
      if (zip_file_t* file = zip_fopen_index_encrypted(archive, i, 0, password)) {
        zip_fclose(file);
        passes = true;
      }
    }
    zip_discard(archive);
    return passes;
  }

  void Shell(const std::string& command) {
    const ChildResult result = RunChild({"sh", {"-c", command}, root(), "", -1});
    ASSERT_EQ(result.exit_code, 0) << command << "\n" << result.err;
  }

  struct Outcome {
    int exit_code = -1;
    // What the run left to see after the batch file's CLS, a line a row, trailing blanks dropped:
    // the rows of the screen, or the interpreter's output and errors in the order written.
    std::vector<std::string> shown;
  };

  // Runs a command line as ZOBRIK does, with these keys to be typed while it runs; the screen
  // was cleared in this colour before (the listing's 14 on 0, the actions' 7 on 0).
  Outcome Run(const std::string& line, const std::string& typed, int foreground) {
    console::Color(foreground, 0);
    console::Cls();
    Outcome outcome;
    if (GetParam() == Via::kInterpreter) {
      // Standard output and errors into one file, so they stay in the order they were written.
      const ChildResult result = RunChild(
          {"sh",
           {"-c", "exec \"$0\" /C \"$1\" 2>&1", std::string(VORB_BIN_DIR) + "/vorbcmd", line},
           root(),
           typed,
           -1});
      outcome.exit_code = result.exit_code;
      const size_t cls = result.out.rfind("\x1b[2J\x1b[H");
      for (const std::string& text :
           OutputLines(cls == std::string::npos ? result.out : result.out.substr(cls + 7))) {
        outcome.shown.push_back(TrimRight(text));
      }
      return outcome;
    }
    keys().Type(typed);
    outcome.exit_code = pc().runner->Run(line);
    EXPECT_EQ(keys().remaining(), 0u) << "a key was not taken";
    for (int row = 1; row <= 25; ++row) outcome.shown.push_back(TrimRight(Row(row)));
    while (!outcome.shown.empty() && outcome.shown.back().empty()) outcome.shown.pop_back();
    return outcome;
  }

  Outcome RunListBatch(const std::string& archive_name) {
    WriteHostFile("ZB$T$.BAT", ListBatch(archive_name));
    return Run("ZB$T$.BAT", "", 14);
  }
  Outcome RunActionBatch(const std::string& command, const std::string& typed = "") {
    WriteHostFile("ZBTEMP$.BAT", ActionBatch(command));
    return Run("ZBTEMP$.BAT", typed, 7);
  }

  // The error report as the guarded run takes it: read back and deleted; none when absent.
  std::optional<std::string> TakeErrorReport() {
    if (!HostFileExists("$qrt$.err")) return std::nullopt;
    const std::string bytes = ReadHostFile("$qrt$.err");
    EXPECT_EQ(bytes.find("\r\n"), bytes.size() - 2) << "one line, ended by CR LF: " << bytes;
    std::remove((root() + "/$qrt$.err").c_str());
    return zobrik::ErrorReportItem(bytes);
  }

  // The list file as the main loop writes it, from the tagged entries' first 15 characters.
  void WriteListFile(const std::vector<std::string>& names) {
    std::string bytes;
    for (const std::string& name : names) bytes += name + "\r\n";
    WriteHostFile("UTIL/ZBLST$.LS$", bytes);
  }

  std::vector<std::string> WorkFolderFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root() + "/" + kWorkFolder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string old_path_;
  platform::PtyChildRunner runner_{VORB_BIN_DIR "/vorbcmd"};
};

// The work directory made by ZOBRIK's MD command, then the listing of a good archive: no error
// report, and ZOBRIK's parser takes every member with a length above 0.
TEST_P(ArchiveBatchTest, TheListBatchFillsAReportTheColumnsRead) {
  MakeArchives();
  EXPECT_EQ(Run("MD\\UTIL\\$$ZBV$S.T$P", "", 2).exit_code, 0);
  ASSERT_TRUE(HostFileExists(kWorkFolder));

  const Outcome outcome = RunListBatch("GOOD.ZIP");
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.shown, std::vector<std::string>{" READING FILE: GOOD.ZIP"});
  if (GetParam() == Via::kChildRunner) {
    EXPECT_EQ(Attr(1, 2), 0x0E) << "the echo line keeps the listing's yellow on black";
  }
  EXPECT_EQ(TakeErrorReport(), std::nullopt);

  // Name (15) + date and time (15) + columns 1-29, fitted to 59. The empty member has length 0
  // and is left out; the 5-byte member, its only digit in column 7 ("      5"), is taken.
  const std::vector<std::string> expected = {
      "readme.txt     03-15-24  12:30     23  Stored      23   0% ",
      "docs/guide.doc 03-15-24  12:30     28  Stored      28   0% ",
      "A long name wit03-15-24  12:30     19  Stored      19   0% ",
      "tiny.txt       03-15-24  12:30      5  Stored       5   0% ",
      "ten.txt        03-15-24  12:30     10  Stored      10   0% ",
  };
  for (const std::string& entry : expected) ASSERT_EQ(entry.size(), 59u) << entry;
  EXPECT_EQ(MemberEntries(ReadHostFile(kReport)), expected);
}

// The whole names ZOBRIK's parser takes from the report's name column are the names PKUNZIP
// finds: a name past 15 characters with blanks in it, and one with a path.
TEST_P(ArchiveBatchTest, TheReportsWholeNamesNameTheMembers) {
  MakeArchives();
  MakeHostDirectory(kWorkFolder);
  RunListBatch("GOOD.ZIP");
  const zobrik::ParsedReport parsed =
      zobrik::ParseReport(zobrik::ReportLines(ReadHostFile(kReport)));
  std::remove((root() + "/" + kReport).c_str());  // as ZOBRIK deletes it once parsed
  WriteListFile(std::vector<std::string>(parsed.names.begin(), parsed.names.end()));
  EXPECT_EQ(RunActionBatch(std::string("PKUNZIP GOOD.ZIP @") + kListFile + " " + kWorkDirectory)
                .exit_code,
            0);
  EXPECT_EQ(TakeErrorReport(), std::nullopt);
  EXPECT_EQ(WorkFolderFiles(),
            (std::vector<std::string>{"A long name with blanks.text", "guide.doc", "readme.txt",
                                      "ten.txt", "tiny.txt"}));
}

// PKZIP's failures reach ZOBRIK as the ladder's one line, read back with its trailing blank; the
// exit code of the run stays PKZIP's.
TEST_P(ArchiveBatchTest, AFailedListingLeavesItsLadderText) {
  MakeArchives();
  MakeHostDirectory(kWorkFolder);
  struct Case {
    std::string archive;
    int exit_code;
    std::string shown;  // PKZIP's own message under the echo line
    std::string report;
  };
  // A message names the host file: the one a DOS name found, or where it looked.
  const Case cases[] = {
      {"NOSUCH.ZIP", 9, "ZIP file not found: " + root() + "/NOSUCH.ZIP",
       "File not found -- NO ZIP FILES FOUND! "},
      {"NOTZIP.ZIP", 2, "Not a ZIP file: NOTZIP.ZIP", "Error in ZIP File "},
      {"CUT.ZIP", 51, "Unexpected end of ZIP file: CUT.ZIP", "Unexpected EOF in ZIP file <?> "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.archive);
    const Outcome outcome = RunListBatch(c.archive);
    EXPECT_EQ(outcome.exit_code, c.exit_code);
    EXPECT_EQ(outcome.shown, (std::vector<std::string>{" READING FILE: " + c.archive, c.shown}));
    EXPECT_EQ(TakeErrorReport(), c.report);
  }
}

// View's and Extract's PKUNZIP lines take the names of the list file into the work directory, into
// the current directory (the command then ends in a blank) and, asked member by member on the
// terminal, over the files already there.
TEST_P(ArchiveBatchTest, ExtractionTakesTheListFilesMembers) {
  MakeArchives();
  MakeHostDirectory(kWorkFolder);
  MakeHostDirectory("OUT");
  WriteListFile({"readme.txt", "docs/guide.doc"});

  Outcome view =
      RunActionBatch(std::string("PKUNZIP GOOD.ZIP @") + kListFile + " " + kWorkDirectory);
  EXPECT_EQ(view.exit_code, 0);
  EXPECT_EQ(view.shown,
            (std::vector<std::string>{"Searching ZIP: GOOD.ZIP", "  Extracting: readme.txt",
                                      "  Extracting: docs/guide.doc"}));
  EXPECT_EQ(TakeErrorReport(), std::nullopt);
  EXPECT_EQ(WorkFolderFiles(), (std::vector<std::string>{"guide.doc", "readme.txt"}));
  EXPECT_EQ(ReadHostFile(std::string(kWorkFolder) + "/guide.doc"), "The guide to VORB archives.\n");

  const std::string extract = std::string("PKUNZIP GOOD.ZIP @") + kListFile + " ";
  EXPECT_EQ(RunActionBatch(std::string("PKUNZIP GOOD.ZIP @") + kListFile + " C:\\OUT").exit_code,
            0);
  EXPECT_EQ(ReadHostFile("OUT/readme.txt"), "Read me first, please.\n");
  EXPECT_EQ(ReadHostFile("OUT/guide.doc"), "The guide to VORB archives.\n");

  // Into the current directory, where readme.txt is the user's own and guide.doc an old copy. In
  // the child runner's terminal PKUNZIP asks member by member: n keeps the first, y replaces the
  // second. The interpreter run alone has no terminal to ask: both files stay. A file kept is a
  // warning either way: the ladder's two lines, and a key to go on.
  WriteHostFile("readme.txt", "the user's own\n");
  WriteHostFile("guide.doc", "old\n");
  const bool asked = GetParam() == Via::kChildRunner;
  const Outcome kept = RunActionBatch(extract, asked ? "ny " : " ");
  EXPECT_EQ(kept.exit_code, 1);
  ASSERT_GE(kept.shown.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(kept.shown.end() - 2, kept.shown.end()), kWarningLines);
  EXPECT_EQ(TakeErrorReport(), std::nullopt);
  EXPECT_EQ(ReadHostFile("readme.txt"), "the user's own\n");
  EXPECT_EQ(ReadHostFile("guide.doc"), asked ? "The guide to VORB archives.\n" : "old\n");
}

// What PKUNZIP cannot do comes back through the ladder as "Bad Parameter": a target directory that
// does not exist (nothing is written), and a list naming nothing in the archive (the first 15
// characters of a longer name, as the screen shows it, match no member).
TEST_P(ArchiveBatchTest, AnExtractionThatCannotRunReportsABadParameter) {
  MakeArchives();
  MakeHostDirectory(kWorkFolder);
  struct Case {
    std::vector<std::string> names;
    std::string target;
    int exit_code;
  };
  const Case cases[] = {
      {{"readme.txt"}, "C:\\NOWHERE", 10},
      {{"A long name wit"}, "", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names[0] + " to " + c.target);
    WriteListFile(c.names);
    const Outcome outcome =
        RunActionBatch(std::string("PKUNZIP GOOD.ZIP @") + kListFile + " " + c.target);
    EXPECT_EQ(outcome.exit_code, c.exit_code);
    EXPECT_EQ(TakeErrorReport(), "Bad Parameter Specified! (PKZIP v1.00+ REQUIRED) ");
    EXPECT_FALSE(HostFileExists("readme.txt"));
    EXPECT_FALSE(HostFileExists("NOWHERE"));
  }
}

// Delete with a password: the members named go, the rest pass unzip -t, and the password in the
// batch file is never shown.
TEST_P(ArchiveBatchTest, ADeleteWithAPasswordLeavesTheRest) {
  MakeArchives();
  WriteListFile({"ten.txt"});
  const Outcome outcome = RunActionBatch(std::string("PKZIP -d -sSECRET ENC.ZIP @") + kListFile);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.shown,
            (std::vector<std::string>{"Updating ZIP: ENC.ZIP", "  Deleting: ten.txt"}));
  EXPECT_EQ(TakeErrorReport(), std::nullopt);

  const ChildResult members = RunChild({"unzip", {"-Z", "-1", "ENC.ZIP"}, root(), "", -1});
  EXPECT_EQ(OutputLines(members.out), (std::vector<std::string>{"readme.txt", "docs/guide.doc"}));
  const ChildResult test = RunChild({"unzip", {"-t", "-P", "SECRET", "ENC.ZIP"}, root(), "", -1});
  EXPECT_EQ(test.exit_code, 0) << test.out;
}

// A wrong password: PKUNZIP names each member it skipped and ends with code 1; the ladder shows
// its two warning lines and waits for a key, writes no report, and nothing is extracted. The
// right password then extracts both members.
TEST_P(ArchiveBatchTest, AWrongPasswordShowsTheWarningAndWaitsForAKey) {
  MakeArchives();
  MakeHostDirectory(kWorkFolder);
  WriteListFile({"readme.txt", "ten.txt"});
  const std::string tail = std::string(" ENC.ZIP @") + kListFile + " " + kWorkDirectory;

  const Outcome wrong = RunActionBatch(std::string("PKUNZIP -s") + kWrongPassword + tail, " ");
  EXPECT_EQ(wrong.exit_code, 1);
  ASSERT_EQ(wrong.shown.size(), 5u) << testing::PrintToString(wrong.shown);
  EXPECT_EQ(wrong.shown[0], "Searching ZIP: ENC.ZIP");
  // The password fails the encryption header's check (MakeArchives sees to it): each member is
  // told before anything is written for it.
  EXPECT_EQ(wrong.shown[1], "  Skipped readme.txt: wrong password");
  EXPECT_EQ(wrong.shown[2], "  Skipped ten.txt: wrong password");
  EXPECT_EQ(std::vector<std::string>(wrong.shown.begin() + 3, wrong.shown.end()), kWarningLines);
  for (const std::string& line : wrong.shown)
    EXPECT_EQ(line.find(kWrongPassword), std::string::npos);
  EXPECT_EQ(TakeErrorReport(), std::nullopt);
  EXPECT_TRUE(WorkFolderFiles().empty());

  const Outcome right = RunActionBatch("PKUNZIP -sSECRET" + tail);
  EXPECT_EQ(right.exit_code, 0);
  EXPECT_EQ(TakeErrorReport(), std::nullopt);
  EXPECT_EQ(WorkFolderFiles(), (std::vector<std::string>{"readme.txt", "ten.txt"}));
}

INSTANTIATE_TEST_SUITE_P(BothWays, ArchiveBatchTest,
                         testing::Values(Via::kInterpreter, Via::kChildRunner),
                         [](const testing::TestParamInfo<Via>& info) {
                           return info.param == Via::kInterpreter ? "Interpreter" : "ChildRunner";
                         });

// View's next step: "LIST " and the extracted member's path, run through the interpreter in the
// child's screen; Esc leaves LIST, which gives the screen back as it found it.
class ViewerInChildRunner : public testing_support::TempDriveTest {
 protected:
  // True when one screen shown had `title` in row 1 and `body` in the rows after it.
  bool WasShown(const std::string& title, const std::vector<std::string>& body) const {
    for (const auto& frame : recorder_.frames()) {
      bool match = testing_support::RowText(frame, 1).find(title) != std::string::npos;
      for (size_t k = 0; match && k < body.size(); ++k)
        match = TrimRight(testing_support::RowText(frame, static_cast<int>(k) + 2)) == body[k];
      if (match) return true;
    }
    return false;
  }

  testing_support::ScreenRecorder recorder_;
};

TEST_F(ViewerInChildRunner, ListShowsTheExtractedMemberAndEscLeavesIt) {
  const char* path = std::getenv("PATH");
  const std::string old_path = path ? path : "";
  setenv("PATH", (std::string(VORB_BIN_DIR) + ":" + old_path).c_str(), 1);
  platform::PtyChildRunner runner(VORB_BIN_DIR "/vorbcmd");
  pc().runner = &runner;
  pc().display = &recorder_;
  WriteHostFile(std::string(kWorkFolder) + "/readme.txt", "Read me first, please.\nSecond line\n");
  console::Color(7, 0);
  console::Cls();
  keys().Type(platform::Key::Char(27));

  EXPECT_EQ(pc().runner->Run(std::string("LIST ") + kWorkDirectory + "\\readme.txt"), 0);
  EXPECT_EQ(keys().remaining(), 0u);
  EXPECT_TRUE(WasShown("$$ZBV$S.T$P\\readme.txt", {"Read me first, please.", "Second line"}))
      << Screen();
  EXPECT_EQ(TrimRight(Row(2)), "") << "LIST leaves no page behind\n" << Screen();
  pc().runner = nullptr;
  setenv("PATH", old_path.c_str(), 1);
}

}  // namespace
