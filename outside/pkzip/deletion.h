// PKZIP -d: removes the members named from the archive without ever damaging it.
//
// The new archive is written beside the old one (the kept members copied as they stand, in large
// blocks), made durable and renamed into place only when complete (a full disk, a crash or a kill
// leave the original byte for byte), keeps the original's mode, and is written at the target of a
// symbolic link rather than over the link. A read-only archive is refused, and so is one whose
// members overlap or whose deleted members' local headers disagree with their entries; deleting
// every member leaves an empty archive, not a missing file. An interruption (Ctrl-C, SIGTERM)
// takes effect only once the rewrite has ended.
#pragma once

#include "command_line.h"
#include "exit_codes.h"

namespace outside {

ExitCode Delete(const ZipCommand& command);

}  // namespace outside
