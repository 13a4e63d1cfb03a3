// Questions to the terminfo database, kept apart because <term.h> defines a macro for every
// capability name (cursor_visible, lines, columns ...).
#pragma once

#include <string>

#include "colors.h"

namespace platform::terminal {

// Whether TERM names a terminal that can show the screen; `reason` says why not. Looks the entry
// up without touching the terminal (setupterm only reads the database).
bool TerminalUsable(std::string& reason);

// What endwin() sends, prepared for a signal handler: normal attributes and colours, the cursor
// shown, keypad mode off, the normal screen back. Needs ncurses started.
std::string RestoreSequence();

// Normal attributes, then the cell's: bold, blink, reverse and its colour pair's foreground and
// background, for text written outside ncurses. Needs ncurses started.
std::string CellColorSequence(const CellColors& colors);
// Normal attributes and the terminal's own colours.
std::string NormalSequence();

}  // namespace platform::terminal
