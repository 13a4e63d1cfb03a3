// A child runner for tests: no interpreter is started. Each command line is recorded, and the
// test plays the child in a callback: it writes the files the child would write ($qrt$.err, a
// report), creates or deletes files, and returns the exit code the child would end with.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/child_runner.h"

namespace platform {

class ScriptedChildRunner : public ChildRunner {
 public:
  // What a run does: given the command line, acts as the child and returns its exit code.
  using Child = std::function<int(std::string_view command_line)>;

  // Plays the child of every later run (replacing the previous one). Without one, a run does
  // nothing and ends with code 0.
  void OnRun(Child child) { child_ = std::move(child); }

  // Records the command line, then runs the test's child.
  int Run(std::string_view command_line) override;

  // Every command line run so far, in order.
  const std::vector<std::string>& command_lines() const { return command_lines_; }
  void Clear() { command_lines_.clear(); }

 private:
  Child child_;
  std::vector<std::string> command_lines_;
};

}  // namespace platform
