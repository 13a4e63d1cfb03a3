/*
 * Searches for the file an outside command names. CandidateNames turns the command word into entry
 * names in order of preference. FindProgram tries those names in the DOS directory the word gives,
 * or else in the programs folder, then the current directory, then each PATH directory. Each
 * directory is read once through FileServices::MatchEntries, and FindIn takes the first match that
 * Runnable accepts.
 */
#include "program_search.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace outside::command {
namespace {

// A match counts only as a regular file; a batch file is read rather than executed, so only
// programs need execute permission.
bool Runnable(const std::string& host_path, bool batch) {
  struct stat info {};
  if (stat(host_path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return batch || access(host_path.c_str(), X_OK) == 0;
}

// One read of the directory for every candidate; only what it found is examined, in the
// candidates' order of preference.
std::optional<FoundProgram> FindIn(FileServices& files, const std::string& host_dir,
                                   const std::vector<Candidate>& candidates) {
  std::vector<std::string> names;
  names.reserve(candidates.size());
  for (const Candidate& candidate : candidates) names.push_back(candidate.name);
  for (const FileServices::Match& match : files.MatchEntries(host_dir, names)) {
    // name_index points back into candidates, because names was built from them in the same order.
    bool batch = candidates[match.name_index].batch;
    if (Runnable(match.host_path, batch)) return FoundProgram{match.host_path, batch};
  }
  return std::nullopt;
}

}  // namespace

std::vector<Candidate> CandidateNames(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) {
    std::string bare(name);
    return {{bare, false}, {bare + ".com", false}, {bare + ".exe", false}, {bare + ".bat", true}};
  }
  std::string_view ending = name.substr(dot + 1);
  std::string base(name.substr(0, dot));
  // "GO.BAT" gives only itself; "PKZIP.EXE" gives "PKZIP.EXE" then "PKZIP"; "README.TXT" gives
  // nothing.
  if (strcasecmp(std::string(ending).c_str(), "bat") == 0) return {{std::string(name), true}};
  if (strcasecmp(std::string(ending).c_str(), "com") == 0 ||
      strcasecmp(std::string(ending).c_str(), "exe") == 0) {
    return {{std::string(name), false}, {base, false}};
  }
  return {};
}

std::optional<FoundProgram> FindProgram(FileServices& files, std::string_view word,
                                        std::string_view programs_folder,
                                        std::string_view path_list) {
  // A slash, backslash or drive colon means the word carries its own directory: "C:\UTIL\PKZIP"
  // splits into "C:\UTIL\" and "PKZIP", and only there is searched.
  size_t last = word.find_last_of("\\/:");
  if (last != std::string_view::npos) {
    std::string dir(word.substr(0, last + 1));
    // "C:\UTIL\" -> "C:\UTIL"; a root ("\", "C:\") keeps its backslash.
    if (dir.size() > 1 && dir[dir.size() - 2] != ':' && dir.back() != ':') dir.pop_back();
    auto host_dir = files.HostPath(dir);
    if (!host_dir) return std::nullopt;
    return FindIn(files, *host_dir, CandidateNames(word.substr(last + 1)));
  }
  auto candidates = CandidateNames(word);
  // An ending DOS cannot run finds nothing anywhere, so no directory is read.
  if (candidates.empty()) return std::nullopt;
  if (!programs_folder.empty()) {
    if (auto found = FindIn(files, std::string(programs_folder), candidates)) return found;
  }
  // A current directory the file services cannot map is skipped rather than failing the search.
  if (auto here = files.HostPath(".")) {
    if (auto found = FindIn(files, *here, candidates)) return found;
  }
  size_t pos = 0;
  // The <= lets the text after the last ':' be taken too; empty entries are skipped, so "a::b"
  // tries a, then b.
  while (pos <= path_list.size()) {
    size_t end = path_list.find(':', pos);
    if (end == std::string_view::npos) end = path_list.size();
    std::string dir(path_list.substr(pos, end - pos));
    if (!dir.empty()) {
      if (auto found = FindIn(files, dir, candidates)) return found;
    }
    pos = end + 1;
  }
  return std::nullopt;
}

}  // namespace outside::command
