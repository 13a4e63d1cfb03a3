// PKZIP -d: removes the members named from the archive without ever damaging it.
//
// The new archive is written beside the old one (the kept members copied as they stand, in large
// blocks), made durable and renamed into place only when complete (a full disk, a crash or a kill
// leave the original byte for byte), keeps the original's mode, and is written at the target of a
// symbolic link rather than over the link. A read-only archive is refused, and so is one whose
// members overlap or whose deleted members' local headers disagree with their entries; deleting
// every member leaves an empty archive, not a missing file. The new archive must read back as the
// members kept before it replaces the old one. Deletes in one folder take turns (archive_lock.h).
// An interruption (Ctrl-C, SIGTERM, SIGHUP) before the rename removes the new archive and leaves
// the old one; one that arrives from the rename on is held until the new archive is in place, and
// the run then ends with its own code and says so.
#pragma once

#include "command_line.h"
#include "exit_codes.h"

namespace outside {

ExitCode Delete(const ZipCommand& command);

}  // namespace outside
