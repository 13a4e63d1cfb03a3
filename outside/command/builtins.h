// The interpreter's built-in commands, one table: name and what runs it.
#pragma once

#include <string_view>

#include "interpreter.h"

namespace outside::command {

// `tail` is everything after the command's name, its first character included ("echo." gives ".",
// "md\x" gives "\x", "echo text" gives " text").
using BuiltinRun = void (*)(Interpreter& interpreter, std::string_view tail,
                            const Streams& streams);

struct Builtin {
  std::string_view name;
  BuiltinRun run;
};

// The built-in command of this name (ignoring case), or nullptr.
const Builtin* FindBuiltin(std::string_view name);

}  // namespace outside::command
