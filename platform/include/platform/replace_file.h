// Replacing a file whole with given bytes, so that no failure can leave it half written: the
// one-call form of ReplacementFile (dos_file_system.h). A full disk, a write error or a kill at any
// moment before the rename leaves the old file exactly as it was; afterwards the new file is
// complete. A symbolic link is followed to its final target, which is replaced: the link stays a
// link. The old file's permission bits carry over to the new one.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos_file_system.h"

namespace platform {

// Replaces (or creates) the host file with exactly `bytes`. A read-only file is refused with
// kAccessDenied, as DOS refuses to open one for writing; a missing directory gives kPathNotFound,
// a full disk kDiskFull. On failure the temporary file is removed.
DosError ReplaceHostFile(const std::string& host_path, std::string_view bytes);

// The same for a DOS path of the file system.
DosError ReplaceFile(DosFileSystem& dos, std::string_view dos_path, std::string_view bytes);

}  // namespace platform
