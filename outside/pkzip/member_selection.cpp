#include "member_selection.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>

#include "host_paths.h"
#include "platform/cp437_unicode.h"
#include "text_output.h"

namespace outside {
namespace {

std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// A name as given, for a message (CP437): a name written in UTF-8 converted, and control characters
// written as the listing writes them, so a name cannot move the cursor or change the terminal.
std::string Shown(std::string_view name) {
  std::string converted;
  const bool utf8 = std::any_of(name.begin(), name.end(),
                                [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) &&
                    platform::IsValidUtf8(name);
  if (utf8) name = converted = platform::Utf8ToCp437(name, '?');
  std::string shown;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      shown += c;
      continue;
    }
    char escape[4];
    std::snprintf(escape, sizeof escape, "^%02X", byte);
    shown += escape;
  }
  return shown;
}

}  // namespace

Patterns ReadPatterns(const MemberSelection& selection) {
  Patterns patterns;
  patterns.names = selection.names;
  for (const std::string& list_file : selection.list_files) {
    const std::string host_path = HostPath(list_file);
    // "Not found" only when nothing is there: a folder, a FIFO (which would block the open) or a
    // file that cannot be opened is a list file that cannot be read.
    struct stat info {};
    if (stat(host_path.c_str(), &info) != 0 && errno == ENOENT) {
      patterns.failure = {ExitCode::kFileNotFound, "List file not found: " + host_path};
      return patterns;
    }
    std::ifstream in;
    if (S_ISREG(info.st_mode)) in.open(host_path, std::ios::binary);
    if (!in.is_open()) {
      patterns.failure = {ExitCode::kSevereZipError, "Cannot read list file: " + host_path};
      return patterns;
    }
    bool first_line = true;
    for (std::string line; std::getline(in, line); first_line = false) {
      // A list written by hand in a UTF-8 editor may begin with a byte order mark.
      if (first_line && line.starts_with("\xef\xbb\xbf")) line.erase(0, 3);
      std::string name = Trim(line);
      if (!name.empty()) patterns.names.push_back(std::move(name));
    }
  }
  return patterns;
}

std::vector<size_t> FileMembers(const MemberNames& members) {
  std::vector<size_t> files;
  for (size_t i = 0; i < members.count(); ++i) {
    if (!members.IsDirectory(i)) files.push_back(i);
  }
  return files;
}

Matches MatchMembers(const std::vector<std::string>& names, const MemberNames& members,
                     Reach reach) {
  std::vector<bool> taken(members.count(), false);
  Matches matches;
  for (const std::string& name : names) {
    const std::vector<size_t> selected = members.Select(name, reach);
    if (selected.empty()) matches.unmatched.push_back(name);
    for (size_t i : selected) taken[i] = true;
  }
  for (size_t i = 0; i < members.count(); ++i) {
    if (taken[i]) matches.members.push_back(i);
  }
  return matches;
}

std::optional<ExitCode> ReportMatches(const Matches& matches, std::string_view action,
                                      const std::string& archive, Outcome& outcome) {
  if (matches.members.empty()) {
    Warn(HostText{"No file(s) to " + std::string(action) + " in " + archive});
    return ExitCode::kNothingMatched;
  }
  for (const std::string& name : matches.unmatched) {
    Warn("  No file matching " + Shown(name));
    outcome.Note(ExitCode::kWarning);
  }
  return std::nullopt;
}

}  // namespace outside
