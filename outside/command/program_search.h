// Finding an outside command as DOS does: in the current directory, then in each directory of
// PATH, by name ignoring case, with or without a .COM, .EXE or .BAT ending; before them all, in
// the folder of the programs that started the interpreter.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_services.h"

namespace outside::command {

struct Candidate {
  std::string name;  // an entry name to look for in each directory
  bool batch = false;
};

// The names a command word may be found under, in DOS's order of preference. A host program has
// no ending, so a bare name finds it first, and "PKZIP.EXE" finds the host's "pkzip" as well.
// Empty for an ending DOS cannot run (".TXT").
std::vector<Candidate> CandidateNames(std::string_view name);

struct FoundProgram {
  std::string host_path;
  bool batch = false;
};

// `word` is the command as written, perhaps with a DOS directory ("C:\UTIL\PKZIP"): then only that
// directory is searched. Otherwise the programs folder comes first (a host folder, VORB_PROGRAMS;
// empty for none), then the current directory, then `path_list`, the host's PATH (directories
// separated by ':').
std::optional<FoundProgram> FindProgram(FileServices& files, std::string_view word,
                                        std::string_view programs_folder,
                                        std::string_view path_list);

}  // namespace outside::command
