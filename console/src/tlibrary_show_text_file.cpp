// ShowTextFile: a help screen read from a short text file, shown in a full-screen frame.
#include "console/basic_console.h"
#include "console/basic_files.h"
#include "console/disk_operations.h"
#include "console/table.h"
#include "console/tlibrary.h"
#include "console/toolkit.h"
#include "platform/program_end.h"

namespace console {
namespace {

constexpr int kMaxLines = 24;   // line 1 the title, lines 2..24 the body on rows 2..24
constexpr int kLineWidth = 78;  // the frame's interior, columns 2..79
constexpr int kTitleWidth = 75;

void ShowMissing(std::string_view file_name) {
  MessageBox("ERROR", "CANNOT LOCATE " + std::string(file_name) + " FILE.", 10, 10, 3, 1,
             MakeAttribute(1, 3), MakeAttribute(14, 3));
}

// Reads up to 24 lines of file number 1, each cut to 78 characters, and closes it.
Table<std::string> ReadLines() {
  Table<std::string> lines(kMaxLines);
  std::string line;
  for (int i = 1; i <= kMaxLines && LineInputFrom(1, line) == FileError::kNone; ++i)
    lines[i] = line.substr(0, kLineWidth);
  CloseFile(1);
  return lines;
}

void ShowLines(const Table<std::string>& lines, int frame_attr, int text_attr) {
  SetBoxShadow(0);
  DrawBox(2, 2, 24, 79, 0, 0, kBoxSingleTopDoubleSide, frame_attr, lines[1].substr(0, kTitleWidth));
  ColorAttribute(text_attr);
  for (int i = 2; i <= kMaxLines; ++i) {
    if (lines[i].empty()) continue;
    Locate(i, 2);
    Print(lines[i]);
  }
  ColorAttribute(frame_attr);
  Locate(25, 26);
  Print("[ PRESS ANY KEY TO CONTINUE ]");
  Color(7, 0);
  WaitKey();
}

}  // namespace

int ShowTextFile(std::string_view drive, std::string_view file_name, int frame_attr,
                 int text_attr) {
  DriveRetry(drive);  // an aborted retry goes on as if the drive were ready
  ScreenBuffer saved;
  SaveScreen(saved);
  // A name that exists but cannot be read as a file (a directory, no permission) is as good as
  // missing: it gets the same box rather than the empty-file screen.
  if (FileExists(file_name) == 0 || OpenFile(file_name, FileMode::kInput, 1) != FileError::kNone) {
    ShowMissing(file_name);
  } else {
    if (CheckEmptyFile(" ", file_name) != 0) {
      CloseAllFiles();
      platform::EndProgram(0);
    }
    ShowLines(ReadLines(), frame_attr, text_attr);
  }
  RestoreScreen(saved);
  FlushKeyboard();
  return 0;
}

}  // namespace console
