// Keys read from the process's controlling terminal (/dev/tty), one at a time and without Enter,
// whatever standard input and output are: a question asked there shows and is answered also when
// the output is redirected, and in the pseudo-terminal ZOBRIK runs its children in.
//
// The terminal is in single-key mode only while a key is awaited. It gets its own mode back on
// every way out of that wait: the key, Ctrl-C, Ctrl-\, SIGTERM or SIGHUP (the signal then takes its
// course), and Ctrl-Z (the mode comes back when the program is continued).
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace outside {

class TerminalKeys {
 public:
  // nullptr when the process has no controlling terminal.
  static std::unique_ptr<TerminalKeys> Open();
  ~TerminalKeys();
  TerminalKeys(const TerminalKeys&) = delete;
  TerminalKeys& operator=(const TerminalKeys&) = delete;

  // Drops keys typed before, writes the question (UTF-8), and waits for keys until `answers`
  // takes one: that key, or -1 when the terminal has gone (end of input, an error).
  int Ask(std::string_view question, const std::function<bool(int)>& answers);
  // Writes UTF-8 text to the terminal; false when it could not.
  bool Write(std::string_view text);

 private:
  explicit TerminalKeys(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace outside
