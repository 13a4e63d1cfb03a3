// The one temporary file a stand-in may hold at a time (a member being extracted, a delete's new
// archive), removed when the run is interrupted (SIGINT, SIGTERM, SIGHUP, SIGQUIT, and SIGPIPE when
// the reader of the output has gone) so that no half-written file stays behind. The signal is
// then raised again, so the exit status still tells it.
#pragma once

#include <string>
#include <string_view>

namespace outside {

// Names of the stand-ins' temporary files: PREFIX$.XXXXXX, the X's six letters or digits.
inline constexpr std::string_view kExtractionPrefix = "PKUNZIP$";
inline constexpr std::string_view kDeletionPrefix = "PKZIP$";

// Creates a fresh file "<directory>/<prefix>.XXXXXX" (never an existing one, never through a
// link); returns its descriptor and fills *path, or -1 with errno set.
int CreateTemporaryFile(const std::string& directory, std::string_view prefix, std::string* path);

// The temporary has been renamed or removed: an interruption no longer touches it.
void ForgetTemporaryFile();

// True when `name` (no folder) has the form of a temporary file of this prefix.
bool IsTemporaryName(std::string_view name, std::string_view prefix);

// Holds the interruptions back from its making to the end of the process: they stay pending
// while what must not be cut short (renaming the new archive into place) is done.
class InterruptionsHeld {
 public:
  InterruptionsHeld();
  // True when an interruption arrived since the hold began; takes it, so it never ends the run.
  bool TakeArrived();
};

}  // namespace outside
