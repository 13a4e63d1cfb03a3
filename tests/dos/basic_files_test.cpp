// BASIC file statements on a temporary drive: how the programs read and write their text files.
#include "console/basic_files.h"

#include <sys/stat.h>

#include "console/disk_operations.h"
#include "temp_drive_test.h"

namespace {

using console::FileError;
using console::FileMode;
using testing_support::TempDriveTest;

// Fixture for reading and writing through file numbers. WriteHostFile, ReadHostFile and
// HostFileExists come from TempDriveTest, and every helper below uses file number 1.
class BasicFiles : public TempDriveTest {
 protected:
  // Writes the host file data.txt and opens it for input through the upper-case DOS name DATA.TXT.
  // ASSERT_EQ inside a void helper returns only from the helper, so a failed open does not stop
  // the test; the reads that follow then report errors.
  void OpenForInput(std::string_view content) {
    WriteHostFile("data.txt", content);
    ASSERT_EQ(console::OpenFile("DATA.TXT", FileMode::kInput, 1), FileError::kNone);
  }
  // Reads one string item from file 1. A failure comes back as "error N", with N the numeric
  // FileError, so that tests can compare errors as text: after the last item of a file the result
  // is "error 62". The "(unset)" start value shows up if a call succeeds without storing anything.
  // Trailing blanks are dropped by default.
  std::string Text(console::TrailingBlanks trailing = console::TrailingBlanks::kDropped) {
    std::string item = "(unset)";
    FileError error = console::InputFrom(1, item, trailing);
    return error == FileError::kNone ? item : "error " + std::to_string(static_cast<int>(error));
  }
  // Reads one integer item. The start value -99999 lies outside the accepted range of -32768 to
  // 32767, so a call that succeeds without storing a value shows up in the comparison.
  int Number() {
    int item = -99999;
    FileError error = console::InputFrom(1, item);
    EXPECT_EQ(error, FileError::kNone);
    return item;
  }
};

// The first line mixes unquoted numbers and quoted strings. Each read takes one comma-separated
// item and strips its quotes, and the line end after the last item is consumed.
TEST_F(BasicFiles, ReadsTheConfigurationLineItemByItem) {
  OpenForInput(
      "7,112,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n"
      "\"Altering this file *will* cause VORB to crash.\"\r\n");
  EXPECT_EQ(Number(), 7);
  EXPECT_EQ(Number(), 112);
  EXPECT_EQ(Number(), 15);
  EXPECT_EQ(Number(), 78);
  EXPECT_EQ(Number(), 12);
  EXPECT_EQ(Text(), "ZIP");
  EXPECT_EQ(Number(), 1);
  EXPECT_EQ(Text(), "A");
  EXPECT_EQ(Text(), "DEFAULT.WFS");
  // After "DEFAULT.WFS" the second line is still unread, so the file is not yet at its end.
  EXPECT_FALSE(console::EndOfFile(1));
  EXPECT_EQ(Text(), "Altering this file *will* cause VORB to crash.");
  // The second line's line end was consumed with its item, so the file reports its end at once.
  EXPECT_TRUE(console::EndOfFile(1));
  // A read past the end fails with error 62 instead of yielding an empty item.
  EXPECT_EQ(Text(), "error 62");
}

// Items may follow blank lines and leading spaces, may sit on lines ended by either LF or CR LF,
// and may be quoted or bare.
TEST_F(BasicFiles, ItemsSpreadOverLinesQuotedAndUnquoted) {
  OpenForInput(
      "  -7\r\n\r\n 112 , 15\n"
      "\"a, quoted\" , unquoted text  ,\"\"\r\n"
      "\"unterminated, to the line end\r\n"
      ",-32768,32767\r\n"
      "  last");
  EXPECT_EQ(Number(), -7);
  EXPECT_EQ(Number(), 112);
  EXPECT_EQ(Number(), 15);
  // Inside quotes the comma belongs to the item. The blanks between the closing quote and the next
  // comma are skipped.
  EXPECT_EQ(Text(), "a, quoted");
  // A bare item ends at the comma, and its trailing blanks are dropped.
  EXPECT_EQ(Text(), "unquoted text");
  // The quoted empty string "" is an item of its own, not a missing one.
  EXPECT_EQ(Text(), "");
  // A quote left open ends at the line end, so the comma inside it stays in the item.
  EXPECT_EQ(Text(), "unterminated, to the line end");
  EXPECT_EQ(Number(), 0);  // an empty field
  EXPECT_EQ(Number(), -32768);
  EXPECT_EQ(Number(), 32767);
  // The last item has no line end and still reads, without its leading blanks.
  EXPECT_EQ(Text(), "last");
  EXPECT_TRUE(console::EndOfFile(1));
}

TEST_F(BasicFiles, ErrorReportItemKeepsTrailingBlanksAndStopsAtAComma) {
  // What a batch file's "echo DISK FULL: ABORT > $qrt$.err" leaves.
  WriteHostFile("$qrt$.err", "  DISK FULL: ABORT \r\n");
  // FileExists reports true as -1 and finds the lower-case host file through its upper-case name.
  ASSERT_EQ(console::FileExists("$QRT$.ERR"), -1);
  ASSERT_EQ(console::OpenFile("$qrt$.err", FileMode::kInput, 1), FileError::kNone);
  // With kKept the leading blanks are still skipped, but the one blank before CR LF stays.
  EXPECT_EQ(Text(console::TrailingBlanks::kKept), "DISK FULL: ABORT ");
  ASSERT_EQ(console::CloseFile(1), FileError::kNone);
  ASSERT_EQ(console::KillFile("$QRT$.ERR"), FileError::kNone);
  EXPECT_FALSE(HostFileExists("$qrt$.err"));

  OpenForInput("Error in ZIP File, and more\r\nsecond line\r\n");
  // Even with kKept, a bare item stops at its first comma.
  EXPECT_EQ(Text(console::TrailingBlanks::kKept), "Error in ZIP File");
}

// Each case opens fresh content and checks the error of a single integer read. The file is closed
// after each case because reopening an open number fails.
TEST_F(BasicFiles, IntegerItemErrors) {
  struct Case {
    const char* content;
    FileError error;
  };
  // 32768 and -32769 are each one past an end of the range. "12a" is a type mismatch, not 12.
  // Content of blank lines only reads as past the end, just as an empty file does.
  const Case cases[] = {
      {"32768", FileError::kOverflow},           {"-32769", FileError::kOverflow},
      {"99999999999999", FileError::kOverflow},  {"abc", FileError::kTypeMismatch},
      {"12a", FileError::kTypeMismatch},         {"-", FileError::kTypeMismatch},
      {" \r\n  \r\n", FileError::kInputPastEnd}, {"", FileError::kInputPastEnd},
  };
  for (const Case& c : cases) {
    OpenForInput(c.content);
    int item = 0;
    EXPECT_EQ(console::InputFrom(1, item), c.error) << c.content;
    console::CloseFile(1);
  }
}

// LINE INPUT reads whole lines, commas included. CR LF, a bare LF or a bare CR each end one line.
TEST_F(BasicFiles, LineInputAndEndOfFile) {
  OpenForInput("first\r\nsecond\nthird\rfourth, with comma\r\n\r\nlast without end");
  std::string line;
  std::vector<std::string> lines;
  // The loop relies on EndOfFile turning true right after the last line is read, even though that
  // line has no terminator.
  while (!console::EndOfFile(1)) {
    ASSERT_EQ(console::LineInputFrom(1, line), FileError::kNone);
    lines.push_back(line);
  }
  // The CR LF pair "\r\n\r\n" after "fourth, with comma" yields one empty line.
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "third", "fourth, with comma", "",
                                             "last without end"}));
  EXPECT_EQ(console::LineInputFrom(1, line), FileError::kInputPastEnd);
  console::CloseFile(1);
  OpenForInput("");
  EXPECT_TRUE(console::EndOfFile(1)) << "an empty file is at its end at once";
  console::CloseFile(1);
  // After "text" is read, only the Ctrl-Z is left, and that counts as the end of the file.
  OpenForInput("text\r\n\x1a");
  ASSERT_EQ(console::LineInputFrom(1, line), FileError::kNone);
  EXPECT_TRUE(console::EndOfFile(1)) << "a Ctrl-Z ends a text file";
}

TEST_F(BasicFiles, WriteAndPrintLinesEndWithCrLf) {
  ASSERT_EQ(console::OpenFile("VORB.CNF", FileMode::kOutput, 1), FileError::kNone);
  // WRITE output: numbers bare, strings in quotes, commas between items, and CR LF after each
  // call.
  EXPECT_EQ(console::WriteTo(1, {7, 112, 15, 78, 12, "ZIP", 1, "A", "DEFAULT.WFS"}),
            FileError::kNone);
  // A negative number and an empty string come out as -1,"",0.
  EXPECT_EQ(console::WriteTo(1, {-1, "", 0}), FileError::kNone);
  // A string holding a double quote is refused with kIllegalFunctionCall, and the expected file
  // shows that nothing of that call was written.
  EXPECT_EQ(console::WriteTo(1, {1, "say \"hi\""}), FileError::kIllegalFunctionCall);
  // PrintLineTo writes the text exactly as given, quotes included, followed by CR LF.
  EXPECT_EQ(console::PrintLineTo(1, "\"Altering this file *will* cause VORB to crash.\""),
            FileError::kNone);
  ASSERT_EQ(console::CloseFile(1), FileError::kNone);
  EXPECT_EQ(ReadHostFile("VORB.CNF"),
            "7,112,15,78,12,\"ZIP\",1,\"A\",\"DEFAULT.WFS\"\r\n"
            "-1,\"\",0\r\n"
            "\"Altering this file *will* cause VORB to crash.\"\r\n");

  // Output truncates, append adds.
  ASSERT_EQ(console::OpenFile("vorb.cnf", FileMode::kOutput, 2), FileError::kNone);
  // Opening "vorb.cnf" for output under a different case replaces the contents written above.
  console::PrintLineTo(2, "ECHO OFF");
  console::CloseFile(2);
  ASSERT_EQ(console::OpenFile("VORB.CNF", FileMode::kAppend, 2), FileError::kNone);
  // PrintTo writes no line end, so the empty PrintLineTo after it is what ends the CLS line.
  console::PrintTo(2, "CLS");
  console::PrintLineTo(2, "");
  console::CloseFile(2);
  EXPECT_EQ(ReadHostFile("VORB.CNF"), "ECHO OFF\r\nCLS\r\n");
}

TEST_F(BasicFiles, StatementErrorsAreValues) {
  WriteHostFile("data.txt", "x");
  EXPECT_EQ(console::OpenFile("NONE.TXT", FileMode::kInput, 1), FileError::kFileNotFound);
  EXPECT_EQ(console::OpenFile("NOPE\\NEW.TXT", FileMode::kOutput, 1), FileError::kPathNotFound);
  // Only file numbers 1 to 255 are accepted, so both 0 and 256 are rejected.
  EXPECT_EQ(console::OpenFile("DATA.TXT", FileMode::kInput, 0), FileError::kBadFileNumber);
  EXPECT_EQ(console::OpenFile("DATA.TXT", FileMode::kInput, 256), FileError::kBadFileNumber);
  ASSERT_EQ(console::OpenFile("DATA.TXT", FileMode::kInput, 1), FileError::kNone);
  // Reopening an open number fails even when the file is the same.
  EXPECT_EQ(console::OpenFile("DATA.TXT", FileMode::kInput, 1), FileError::kFileAlreadyOpen);
  // File 1 is open for input, so printing to it is a bad mode. Number 3 was never opened, so
  // statements on it report a bad file number.
  EXPECT_EQ(console::PrintLineTo(1, "no"), FileError::kBadFileMode);
  EXPECT_EQ(console::PrintLineTo(3, "no"), FileError::kBadFileNumber);
  std::string line;
  EXPECT_EQ(console::LineInputFrom(3, line), FileError::kBadFileNumber);
  EXPECT_EQ(console::CloseFile(3), FileError::kBadFileNumber);
  // The drive's root folder cannot be opened as an output file.
  EXPECT_EQ(console::OpenFile("C:\\", FileMode::kOutput, 2), FileError::kPermissionDenied);

  EXPECT_EQ(console::KillFile("NONE.TXT"), FileError::kFileNotFound);
  WriteHostFile("locked.txt", "keep");
  // Attribute 1 makes the file read-only. Both opening it for output and killing it are then
  // refused, and its text stays.
  ASSERT_EQ(console::SetFileAttribute("LOCKED.TXT", 1), 0);
  EXPECT_EQ(console::OpenFile("LOCKED.TXT", FileMode::kOutput, 2), FileError::kPermissionDenied);
  EXPECT_EQ(console::KillFile("LOCKED.TXT"), FileError::kPermissionDenied);
  EXPECT_EQ(ReadHostFile("locked.txt"), "keep");
}

// A file for its owner alone is a fresh one, 0600, whatever stood under its name: a file of any
// mode is replaced, a symbolic link is replaced itself and what it points to is left alone. A
// folder for its owner alone is 0700.
TEST_F(BasicFiles, OwnerOnlyFilesAndFolders) {
  // lstat reports a symbolic link's own mode rather than its target's. Only the permission bits
  // are kept. 0777777 on failure cannot equal any masked mode, so a missing entry fails the
  // comparison.
  const auto mode = [this](const std::string& name) {
    struct stat info;
    return ::lstat((root() + "/" + name).c_str(), &info) == 0 ? info.st_mode & 0777 : 0777777;
  };
  // Opens the file for output as owner-only, writes text with no line end, and closes it. An
  // ASSERT here returns only from the lambda.
  const auto write = [](std::string_view name, std::string_view text) {
    ASSERT_EQ(console::OpenFile(name, FileMode::kOutput, 1, platform::Sharing::kOwnerOnly),
              FileError::kNone);
    console::PrintTo(1, text);
    ASSERT_EQ(console::CloseFile(1), FileError::kNone);
  };
  write("NEW.BAT", "new");
  EXPECT_EQ(mode("NEW.BAT"), 0600u);

  WriteHostFile("open.bat", "old and longer");
  ::chmod((root() + "/open.bat").c_str(), 0666);
  // The old file was 0666 and held longer text. Afterwards it is 0600 and holds exactly "secret",
  // with no tail of the old text left.
  write("OPEN.BAT", "secret");
  EXPECT_EQ(mode("open.bat"), 0600u);
  EXPECT_EQ(ReadHostFile("open.bat"), "secret");

  WriteHostFile("elsewhere.txt", "keep");
  ::symlink((root() + "/elsewhere.txt").c_str(), (root() + "/link.bat").c_str());
  // lstat on link.bat now sees a plain 0600 file, and elsewhere.txt still holds "keep".
  write("LINK.BAT", "secret");
  EXPECT_EQ(mode("link.bat"), 0600u);  // a plain file now
  EXPECT_EQ(ReadHostFile("elsewhere.txt"), "keep");

  // Read-only stays refused, as DOS refuses it.
  WriteHostFile("locked.bat", "keep");
  // Owner-only sharing does not get past a read-only file: the open is refused and the text is
  // kept.
  ASSERT_EQ(console::SetFileAttribute("LOCKED.BAT", 1), 0);
  EXPECT_EQ(console::OpenFile("LOCKED.BAT", FileMode::kOutput, 1, platform::Sharing::kOwnerOnly),
            FileError::kPermissionDenied);
  EXPECT_EQ(ReadHostFile("locked.bat"), "keep");

  // MakeDirectory returns 0 on success, and an owner-only folder gets mode 0700.
  ASSERT_EQ(console::MakeDirectory("PRIVATE", platform::Sharing::kOwnerOnly), 0);
  EXPECT_EQ(mode("PRIVATE"), 0700u);
}

}  // namespace
