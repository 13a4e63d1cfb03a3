/*
 * Logs each command line; returns the scripted child's result, else 0.
 */
#include "platform/scripted_child_runner.h"

namespace platform {

int ScriptedChildRunner::Run(std::string_view command_line) {
  command_lines_.emplace_back(command_line);
  return child_ ? child_(command_line) : 0;
}

}  // namespace platform
