// PKUNZIP's question before it replaces a file that exists, asked on the terminal
// (terminal_keys.h) and answered by one key:
//
//   y, Y  yes                n  no
//   A, a  yes, and to every later file without asking
//   N     no, and to every later file without asking
//
// Other keys are ignored; a terminal that goes away answers N. With -o every file is replaced and
// with -n none, without asking. Without a terminal to ask, no file is replaced. Each file kept is
// named on the screen, and the run then ends with code 1 (the caller's part).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "command_line.h"
#include "terminal_keys.h"

namespace outside {

enum class OverwriteAnswer { kYes, kNo, kAll, kNone };

// The answer a key gives; nullopt for a key that answers nothing.
std::optional<OverwriteAnswer> AnswerForKey(int key);

// "NAME already exists.  Overwrite (y/n, A = all, N = none)? " (CP437, as the name).
std::string OverwritePrompt(const std::string& shown_name);

class OverwriteQuestion {
 public:
  explicit OverwriteQuestion(Overwrite mode) : mode_(mode) {}

  // True when the existing file (shown by its member's listing name) may be replaced; otherwise
  // says that it was kept.
  bool MayReplace(const std::string& shown_name);

 private:
  bool Ask(const std::string& shown_name);

  Overwrite mode_;  // kAsk until -o, -n, an A, an N or a missing terminal decides for every file
  bool no_terminal_ = false;
  std::unique_ptr<TerminalKeys> terminal_;
};

}  // namespace outside
