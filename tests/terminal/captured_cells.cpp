/*
 * Turns tmux capture rows into cells. Each row is walked byte by byte: CSI sequences are skipped,
 * with only SGR applied to a running state. Every other character, taken whole as UTF-8, becomes
 * one cell that copies the state. The state carries from row to row, because tmux does not repeat
 * colours at a row's start.
 */
#include "captured_cells.h"

#include <cstdlib>

namespace terminal_testing {
namespace {

std::vector<int> Parameters(const std::string& text) {
  std::vector<int> numbers;
  size_t start = 0;
  for (;;) {
    size_t end = text.find_first_of(";:", start);
    // Both ';' and ':' separate fields, and an empty field reads as 0, so "" gives {0}, a reset;
    // "38;5;208" gives 38, 5, 208.
    numbers.push_back(std::atoi(text.substr(start, end - start).c_str()));
    if (end == std::string::npos) return numbers;
    start = end + 1;
  }
}

// ECMA-48 SGR, as far as tmux writes it.
void ApplySgr(const std::vector<int>& codes, CapturedCell& state) {
  for (size_t i = 0; i < codes.size(); ++i) {
    int code = codes[i];
    // 0 resets every colour and attribute to the default.
    if (code == 0) {
      state = CapturedCell{};
    } else if (code == 1) {
      state.bold = true;
    } else if (code == 5) {
      state.blink = true;
    } else if (code == 7) {
      state.reverse = true;
    } else if (code == 22) {
      state.bold = false;
    } else if (code == 25) {
      state.blink = false;
    } else if (code == 27) {
      state.reverse = false;
    } else if (code >= 30 && code <= 37) {
      state.fg = code - 30;
    } else if (code >= 40 && code <= 47) {
      state.bg = code - 40;
    } else if (code >= 90 && code <= 97) {
      // Bright colours take 8-15: code 91 gives 9.
      state.fg = code - 90 + 8;
    } else if (code >= 100 && code <= 107) {
      state.bg = code - 100 + 8;
    } else if (code == 39) {
      state.fg = -1;
    } else if (code == 49) {
      state.bg = -1;
    } else if ((code == 38 || code == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (code == 38 ? state.fg : state.bg) = codes[i + 2];
      // Only the 256-colour form 38;5;N is read. Skipping the 5 and N stops N being read as a code
      // of its own, so 38;5;1 sets fg 1, not bold.
      i += 2;
    }
  }
}

// The length comes from the lead byte alone; a stray continuation byte counts as a two-byte start.
size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return 2;
}

std::vector<CapturedCell> ParseRow(const std::string& row, CapturedCell& state) {
  std::vector<CapturedCell> cells;
  size_t at = 0;
  while (at < row.size()) {
    if (row[at] == '\x1b' && at + 1 < row.size() && row[at + 1] == '[') {
      size_t end =
          row.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", at + 2);
      // An unterminated sequence ends the row; nothing after it becomes a cell.
      if (end == std::string::npos) break;
      // Other final letters, such as cursor moves, are dropped with no effect on the state.
      if (row[end] == 'm') ApplySgr(Parameters(row.substr(at + 2, end - at - 2)), state);
      at = end + 1;
      continue;
    }
    size_t length = Utf8Length(static_cast<unsigned char>(row[at]));
    CapturedCell cell = state;
    // substr stops at the row's end, so a cut-off character keeps only the bytes that are there.
    cell.text = row.substr(at, length);
    cells.push_back(cell);
    at += length;
  }
  return cells;
}

}  // namespace

std::vector<std::vector<CapturedCell>> ParseCapturedRows(const std::vector<std::string>& rows) {
  std::vector<std::vector<CapturedCell>> cells;
  CapturedCell state;
  for (const std::string& row : rows) cells.push_back(ParseRow(row, state));
  return cells;
}

}  // namespace terminal_testing
