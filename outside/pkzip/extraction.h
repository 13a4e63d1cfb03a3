// PKUNZIP's extraction: the members named (all when none are), written under their names without
// stored paths into the target directory, and nowhere else.
//
// Each member goes to a temporary file in the target and is renamed to its name only after it
// ended cleanly (whole, CRC right); the temporary is removed otherwise. Nothing follows or makes
// a symbolic link: the temporary is created exclusively and rename() replaces a link itself.
#pragma once

#include <functional>
#include <string>

#include "command_line.h"
#include "exit_codes.h"

namespace outside {

struct ExtractionSettings {
  // Asked before an existing file is replaced; gets the member's listing name (CP437), answers
  // yes or no, and for no has said that the file was kept (the run then ends with code 1).
  std::function<bool(const std::string&)> confirm_overwrite;
};

ExitCode Extract(const UnzipCommand& command, const ExtractionSettings& settings);

}  // namespace outside
