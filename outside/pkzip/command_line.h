// The command lines of PKZIP and PKUNZIP, as ZOBRIK's batch files and a person give them:
//
//   PKZIP -v archive
//   PKZIP -d [-sPASSWORD] archive @listfile | names...
//   PKUNZIP [-sPASSWORD] [-o | -n] archive [@listfile | names...] [target]
//
// Without a "-s" word the password is VORB_ARCHIVE_PASSWORD's, when that is set: the command
// interpreter hands it over there, so that no process listing shows it.
//
// Options start with "-" or "/" and come before the archive name; everything after it is a name,
// a list file or the target. A "/" argument with a second "/" in it is a host path, not an option.
// The archive, list files and the target are host paths or DOS paths (host_paths.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace outside {

// The members a run works on: names (DOS wildcards allowed) and "@" list files, in the order
// given. Nothing named means every member (PKUNZIP only).
struct MemberSelection {
  std::vector<std::string> names;
  std::vector<std::string> list_files;
  bool empty() const { return names.empty() && list_files.empty(); }
};

struct ZipCommand {
  enum class Action { kList, kDelete };
  Action action = Action::kList;
  std::string password;  // accepted and not needed: a delete copies members as they are
  std::string archive;   // as given, ".ZIP" added unless it names a host file (ArchiveName)
  MemberSelection selection;
};

// What PKUNZIP does with a file that exists already.
enum class Overwrite {
  kAsk,     // asks on the terminal (none: keeps it)
  kAlways,  // -o
  kNever,   // -n
};

struct UnzipCommand {
  std::string password;
  Overwrite overwrite = Overwrite::kAsk;
  std::string archive;
  MemberSelection selection;
  std::string target;  // empty: the current directory
};

// A command line, or the text saying what is wrong with it.
template <typename Command>
struct Parsed {
  std::optional<Command> command;
  std::string error;
};

Parsed<ZipCommand> ParseZipCommand(const std::vector<std::string>& args);

// `is_directory` tells whether a name is an existing directory (the last argument is then the
// target).
Parsed<UnzipCommand> ParseUnzipCommand(const std::vector<std::string>& args,
                                       const std::function<bool(const std::string&)>& is_directory);

}  // namespace outside
