// BASIC-style console output and keyboard line input: text written at the cursor in the current
// colours, as PRINT, COLOR, LOCATE, CLS and INPUT do.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace console {

// COLOR fg, bg: the colours of later console output (fg 16-31 blinks).
void Color(int fg, int bg);
// Sets the current colours from an attribute byte.
void ColorAttribute(int attr);
int CurrentAttribute();

// LOCATE row, col.
void Locate(int row, int col);
int CursorRow();
int CursorColumn();

// PRINT text; - writes at the cursor and leaves the cursor after the text. A text running past
// column 80 goes on at the start of the next row; past row 25 the screen scrolls up.
void Print(std::string_view text);
// PRINT text - the text, then a line end: the cursor goes to column 1 of the next row, and a line
// end on row 25 scrolls the whole screen up by one row.
void PrintLine(std::string_view text = {});
// CLS: blanks the screen in the current colours and puts the cursor at the top left.
void Cls();

struct LineInputOptions {
  int max_length = 0;   // 0: as much as fits on the line
  bool masked = false;  // echo '*' for each typed character
};

// The one-value rule of keyboard line input: surrounding blanks are dropped; a value that begins
// with a double quote runs to the closing quote, which is dropped with it; a comma outside quotes
// (or text after the closing quote) makes the line unacceptable (nullopt: "Redo from start").
std::optional<std::string> ParseInputLine(std::string_view line);

// INPUT "prompt"; value - writes the prompt unchanged (no question mark is added), reads a line
// with Backspace editing until Enter, and leaves the cursor on that line. A line that
// ParseInputLine refuses gives "Redo from start" on a line of its own, and the prompt again.
std::string LineInput(std::string_view prompt, LineInputOptions options = {});

}  // namespace console
