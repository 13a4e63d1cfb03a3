// Turns terminfo entries into byte strings that can be written outside ncurses. TerminalUsable
// loads the entry for TERM only to check it, then frees it. The sequence builders read the entry
// ncurses has loaded and pass each capability through tputs. The tputs callback Collect appends to
// the string that the file-scope pointer collected names, which Append sets for the span of one
// call.
#define NCURSES_WIDECHAR 1

#include "terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace platform::terminal {
namespace {

bool Usable(const char* capability) {
  // tigetstr returns a null pointer for a capability the entry lacks, and (char*)-1 for a name
  // that is not a string capability; either way nothing is sent.
  return capability != nullptr && capability != reinterpret_cast<const char*>(-1);
}

}  // namespace

bool TerminalUsable(std::string& reason) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    reason = "TERM is not set, so the terminal is unknown";
    return false;
  }
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
    reason = std::string("the terminal type TERM=") + term + " is not known here";
    return false;
  }
  bool addressable = Usable(tigetstr(const_cast<char*>("cup")));
  // The entry is freed right after its one lookup, so the check leaves no terminal set up.
  del_curterm(cur_term);
  if (!addressable) {
    reason = std::string("the terminal type TERM=") + term + " cannot place its cursor";
    return false;
  }
  return true;
}

namespace {

std::string* collected = nullptr;
int Collect(int byte) {
  collected->push_back(static_cast<char>(byte));
  return byte;
}

// Appends a capability (with its padding, as tputs sends it); nothing when the terminal lacks it.
void Append(std::string& bytes, const char* capability) {
  if (!Usable(capability)) return;
  collected = &bytes;
  tputs(capability, 1, Collect);
  collected = nullptr;
}

const char* Capability(const char* name) {
  return tigetstr(const_cast<char*>(name));
}

// A colour capability with its colour number filled in.
void AppendColor(std::string& bytes, const char* name, int color) {
  const char* capability = Capability(name);
  // tiparm fills the colour number into the parameterised string before its padding is handled; a
  // lacking capability adds nothing.
  if (Usable(capability)) Append(bytes, tiparm(capability, color));
}

}  // namespace

std::string RestoreSequence() {
  std::string bytes;
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) Append(bytes, Capability(name));
  return bytes;
}

std::string CellColorSequence(const CellColors& colors) {
  std::string bytes;
  Append(bytes, Capability("sgr0"));
  if (colors.bold) Append(bytes, Capability("bold"));
  if (colors.blink) Append(bytes, Capability("blink"));
  if (colors.reverse) Append(bytes, Capability("rev"));
  // A pair of 0 sends no colour at all, so the terminal keeps the colours that sgr0 left.
  if (colors.pair != 0) {
    AppendColor(bytes, "setaf", colors.fg);
    AppendColor(bytes, "setab", colors.bg);
  }
  return bytes;
}

std::string NormalSequence() {
  std::string bytes;
  Append(bytes, Capability("sgr0"));
  Append(bytes, Capability("op"));
  return bytes;
}

}  // namespace platform::terminal
