// Runs one program of a test case in its folder and collects what it wrote.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace standins_test {

struct ChildRun {
  std::string program;  // a path, or a name looked up on PATH
  std::vector<std::string> args;
  std::string directory;
  std::string input;            // standard input (then end of file)
  off_t file_size_limit = -1;   // RLIMIT_FSIZE for the child, -1 for none
  bool output_to_pipe = false;  // standard output a pipe rather than a file
  bool output_closed = false;   // standard output a pipe whose reader has gone
};

struct ChildResult {
  int exit_code = -1;  // -1 when the child did not exit normally (a signal)
  int signal = 0;      // the signal that ended the child, 0 when it exited
  std::string out;
  std::string err;
};

// The child runs in a session of its own, without a controlling terminal: a question meant for a
// person finds no terminal to ask, whatever terminal runs the tests.
ChildResult RunChild(const ChildRun& run);

// The lines of a program's output: "\r\n" and "\n" both end a line; no empty last line.
std::vector<std::string> OutputLines(const std::string& text);

}  // namespace standins_test
