/*
 * Emulates BASIC's text console (COLOR, LOCATE, PRINT, CLS and LINE INPUT) on top of video memory.
 * One file-wide attribute, current_attr, colours every cell these functions write and every line
 * that a scroll or CLS brings in. Characters reach the screen through PutAtCursor, which wraps
 * past the last column, and NewLine, which scrolls the whole screen up from the last row.
 * LineInput reads a line with ReadLine and parses it with ParseInputLine, printing "Redo from
 * start" and the prompt again until the line is acceptable.
 */
#include "console/basic_console.h"

#include <algorithm>

#include "console/toolkit.h"
#include "platform/pc.h"

namespace console {
namespace {

using platform::VideoMemory;

// Set by Color or ColorAttribute and read by every write here; it starts at 7, which is 7 on 0.
int current_attr = 7;

VideoMemory& Video() {
  return *platform::CurrentPc().video;
}

void ScrollScreenUp() {
  ScrollWindowUp(1, 1, VideoMemory::kRows, VideoMemory::kCols, current_attr, 1);
}

// Moves the cursor to column 1 of the next row, scrolling when it is on the last row.
void NewLine() {
  int row = CursorRow();
  if (row >= VideoMemory::kRows) {
    ScrollScreenUp();
    row = VideoMemory::kRows;
  } else {
    ++row;
  }
  Video().SetCursor(row, 1);
}

void PutAtCursor(char ch) {
  int row = CursorRow();
  int col = CursorColumn();
  // After a character in the last column the cursor stands one past the edge, and the wrap waits
  // for the next character, so filling the last cell of the last row does not scroll at once.
  if (col > VideoMemory::kCols) {
    NewLine();
    row = CursorRow();
    col = 1;
  }
  Video().Put(row, col, {static_cast<uint8_t>(ch), static_cast<uint8_t>(current_attr)});
  Video().SetCursor(row, col + 1);
}

}  // namespace

void Color(int fg, int bg) {
  current_attr = MakeAttribute(fg, bg);
}
void ColorAttribute(int attr) {
  // Only the low byte is kept, so 0x11F becomes 0x1F.
  current_attr = attr & 0xFF;
}
int CurrentAttribute() {
  return current_attr;
}

void Locate(int row, int col) {
  Video().SetCursor(row, col);
}
int CursorRow() {
  return Video().cursor_row();
}
int CursorColumn() {
  return Video().cursor_col();
}

void Print(std::string_view text) {
  for (char ch : text) PutAtCursor(ch);
}

void PrintLine(std::string_view text) {
  Print(text);
  NewLine();
}

void Cls() {
  ScrollWindowUp(1, 1, VideoMemory::kRows, VideoMemory::kCols, current_attr, 0);
  Locate(1, 1);
}

// Blank input gives an empty string. Quoted text gives what lies between the quotes, or everything
// after an unclosed quote. Unquoted text loses its outer blanks. Anything but blanks after the
// closing quote, or a comma in unquoted text, gives nullopt. For example ` "A,B" ` gives A,B and
// `A,B` gives nullopt.
std::optional<std::string> ParseInputLine(std::string_view line) {
  auto first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string();
  line.remove_prefix(first);
  if (line.front() == '"') {
    auto close = line.find('"', 1);
    if (close == std::string_view::npos) return std::string(line.substr(1));
    if (line.find_first_not_of(' ', close + 1) != std::string_view::npos) return std::nullopt;
    return std::string(line.substr(1, close - 1));
  }
  if (line.find(',') != std::string_view::npos) return std::nullopt;
  return std::string(line.substr(0, line.find_last_not_of(' ') + 1));
}

namespace {

// Reads one line at the cursor: printable characters are echoed, Backspace erases, Esc clears
// the line, Enter ends it. The cursor stays on the line.
std::string ReadLine(const LineInputOptions& options) {
  std::string typed;
  int start_col = CursorColumn();
  // Columns from the start to the right edge: starting at column 71 with 80 columns gives 10, so
  // the typed line never wraps.
  int room = VideoMemory::kCols - start_col + 1;
  int limit = options.max_length > 0 ? std::min(options.max_length, room) : room;
  Video().ShowCursor(true);
  for (;;) {
    platform::Key key = WaitKey();
    if (key.extended()) continue;
    if (key.ch == platform::ascii::kEnter) break;
    if (key.ch == platform::ascii::kBackspace || key.ch == platform::ascii::kEsc) {
      // Esc erases everything typed and Backspace one character (nothing on an empty line); each
      // erasure steps the cursor back and blanks that cell.
      size_t erase =
          key.ch == platform::ascii::kEsc ? typed.size() : std::min<size_t>(1, typed.size());
      for (size_t i = 0; i < erase; ++i) {
        typed.pop_back();
        Locate(CursorRow(), CursorColumn() - 1);
        Video().Put(CursorRow(), CursorColumn(), {' ', static_cast<uint8_t>(current_attr)});
      }
      continue;
    }
    // Control characters, and keys typed once the limit is reached, are dropped without echo.
    if (key.ch < platform::ascii::kSpace || static_cast<int>(typed.size()) >= limit) continue;
    typed += static_cast<char>(key.ch);
    PutAtCursor(options.masked ? '*' : static_cast<char>(key.ch));
  }
  Video().ShowCursor(false);
  return typed;
}

}  // namespace

std::string LineInput(std::string_view prompt, LineInputOptions options) {
  for (;;) {
    Print(prompt);
    // A line that ParseInputLine rejects is followed by a new line, the message and the prompt
    // again; the loop ends only on an acceptable line.
    if (auto value = ParseInputLine(ReadLine(options))) return *value;
    NewLine();
    PrintLine("Redo from start");
  }
}

}  // namespace console
