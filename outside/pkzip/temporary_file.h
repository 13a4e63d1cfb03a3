// The one temporary file a stand-in may hold at a time (a member being extracted), removed when
// the run is interrupted (SIGINT, SIGTERM, SIGHUP, SIGQUIT) so that no half-written file stays in
// the target. The signal is then raised again, so the exit status still tells it.
#pragma once

#include <string>

namespace outside {

// Creates a fresh file "<directory>/PKUNZIP$.XXXXXX" (never an existing one, never through a
// link); returns its descriptor and fills *path, or -1 with errno set.
int CreateTemporaryFile(const std::string& directory, std::string* path);

// The temporary has been renamed or removed: an interruption no longer touches it.
void ForgetTemporaryFile();

}  // namespace outside
