// What the interpreter asks of the DOS file services: DOS paths to host paths, directories made,
// and the entries of a directory matched by their DOS names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace outside::command {

class FileServices {
 public:
  virtual ~FileServices() = default;
  // The host path a DOS path names: existing components matched as DOS matches them, a missing
  // last component taken as written. nullopt when the path cannot name anything (no such drive,
  // a missing directory on the way).
  virtual std::optional<std::string> HostPath(std::string_view dos_path) = 0;
  // Makes the directory; an empty text on success, otherwise why it failed.
  virtual std::string MakeDirectory(std::string_view dos_path) = 0;
  // Opens a file for a redirection: created or truncated (or appended to) for output, an existing
  // file for input. The descriptor belongs to the caller; on failure -1 and why.
  struct Opened {
    int fd = -1;
    std::string error;
  };
  virtual Opened Open(std::string_view dos_path, bool output, bool append) = 0;
  // The current directory as DOS shows it (for the prompt of echoed commands), e.g. "C:\UTIL".
  virtual std::string CurrentDirectory() = 0;
  // The entries of `host_dir` whose host name or DOS name is one of `names`, ignoring case, from
  // one read of the directory, no entry examined: ordered by name index, then in listing order.
  // Empty when the directory cannot be read.
  struct Match {
    size_t name_index = 0;
    std::string host_path;
  };
  virtual std::vector<Match> MatchEntries(const std::string& host_dir,
                                          const std::vector<std::string>& names) = 0;
};

}  // namespace outside::command
