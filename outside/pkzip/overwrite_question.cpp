/*
 * Decides file by file whether an existing file may be replaced, combining the -o/-n mode with a
 * one-key question on the terminal. MayReplace opens the terminal only when the first file needs
 * asking. Ask shows the prompt, echoes the key and turns an A or N into a fixed mode for every
 * later file.
 */
#include "overwrite_question.h"

#include "platform/cp437_unicode.h"
#include "text_output.h"

namespace outside {

std::optional<OverwriteAnswer> AnswerForKey(int key) {
  switch (key) {
    case 'y':
    case 'Y': return OverwriteAnswer::kYes;
    // Only lower-case n is a plain no; upper-case N means none, so the two cases give different
    // answers.
    case 'n': return OverwriteAnswer::kNo;
    case 'a':
    case 'A': return OverwriteAnswer::kAll;
    case 'N': return OverwriteAnswer::kNone;
    default: return std::nullopt;
  }
}

std::string OverwritePrompt(const std::string& shown_name) {
  return shown_name + " already exists.  Overwrite (y/n, A = all, N = none)? ";
}

bool OverwriteQuestion::MayReplace(const std::string& shown_name) {
  // With no terminal the mode becomes kNever, so later files are kept without trying to open one
  // again.
  if (mode_ == Overwrite::kAsk && !terminal_) {
    terminal_ = TerminalKeys::Open();
    no_terminal_ = terminal_ == nullptr;
    if (no_terminal_) mode_ = Overwrite::kNever;
  }
  if (mode_ == Overwrite::kAlways) return true;
  if (mode_ == Overwrite::kAsk && Ask(shown_name)) return true;
  if (no_terminal_) {
    Warn("  Not overwritten: " + shown_name + " (no terminal to ask; -o overwrites)");
  } else {
    Out().Line("  Not overwritten: " + shown_name);
  }
  return false;
}

bool OverwriteQuestion::Ask(const std::string& shown_name) {
  // Queued output is flushed first, so the prompt appears after everything printed before it.
  Out().Flush();
  const int key = terminal_->Ask(platform::Cp437ToUtf8(OverwritePrompt(shown_name)),
                                 [](int key) { return AnswerForKey(key).has_value(); });
  // A negative key, from a terminal that went away, counts as N. Any other key passed the filter
  // above, so AnswerForKey has a value for it.
  const OverwriteAnswer answer = key < 0 ? OverwriteAnswer::kNone : *AnswerForKey(key);
  terminal_->Write(key < 0 ? "\n" : std::string(1, static_cast<char>(key)) + "\n");
  if (answer == OverwriteAnswer::kAll) mode_ = Overwrite::kAlways;
  if (answer == OverwriteAnswer::kNone) mode_ = Overwrite::kNever;
  return answer == OverwriteAnswer::kYes || answer == OverwriteAnswer::kAll;
}

}  // namespace outside
