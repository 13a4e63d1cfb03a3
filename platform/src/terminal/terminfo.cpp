#define NCURSES_WIDECHAR 1

#include "terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace platform::terminal {
namespace {

bool Usable(const char* capability) {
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

}  // namespace

std::string RestoreSequence() {
  std::string bytes;
  collected = &bytes;
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) {
    const char* capability = tigetstr(const_cast<char*>(name));
    if (Usable(capability)) tputs(capability, 1, Collect);
  }
  collected = nullptr;
  return bytes;
}

}  // namespace platform::terminal
