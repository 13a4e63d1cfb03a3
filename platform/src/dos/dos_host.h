// Private helpers of the DOS file services: host errors in DOS terms.
#pragma once

#include "platform/dos_file_system.h"

namespace platform {

// The DOS error for a host errno; `otherwise` for errors DOS has no better word for.
DosError ErrorFromErrno(int error_number, DosError otherwise);

}  // namespace platform
