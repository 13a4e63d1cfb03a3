#include "member_selection.h"

#include <cctype>
#include <fstream>
#include <unordered_map>

#include "host_paths.h"
#include "member_names.h"
#include "text_output.h"

namespace outside {
namespace {

std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

bool HasWildcard(const std::string& pattern) {
  return pattern.find_first_of("*?") != std::string::npos;
}

// The key under which a name without wildcards is compared: case folded, "\" as "/".
void Fold(std::string_view name, std::string* key) {
  key->assign(name);
  for (char& c : *key) {
    c = c == '\\' ? '/' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
}

}  // namespace

Patterns ReadPatterns(const MemberSelection& selection) {
  Patterns patterns;
  for (const std::string& name : selection.names) patterns.names.push_back(InputText(name));
  for (const std::string& list_file : selection.list_files) {
    std::ifstream in(HostPath(list_file), std::ios::binary);
    if (!in) {
      patterns.failure = {ExitCode::kFileNotFound, "List file not found: " + list_file};
      return patterns;
    }
    for (std::string line; std::getline(in, line);) {
      std::string name = Trim(line);
      if (!name.empty()) patterns.names.push_back(InputText(name));
    }
  }
  return patterns;
}

// Every name goes into a small table that each member's whole name and last part are looked up
// in, so that a hundred names against 65,535 members costs one pass over the members.
namespace {

bool IsDirectoryName(std::string_view name) {
  return !name.empty() && name.back() == '/';
}

// Most names are printable ASCII and are their own display form: no copy is made for them.
std::string_view Shown(std::string_view raw, std::string* buffer) {
  for (unsigned char c : raw) {
    if (c < 0x20 || c >= 0x7f) {
      *buffer = DisplayName(raw);
      return *buffer;
    }
  }
  return raw;
}

}  // namespace

std::vector<size_t> FileMembers(const ZipArchive& archive) {
  std::vector<size_t> members;
  for (size_t i = 0; i < archive.count(); ++i) {
    if (!IsDirectoryName(archive.RawName(i))) members.push_back(i);
  }
  return members;
}

// A name is first looked up as it is written: a member's own name may hold "*" or "?" (a Linux
// name, or a character the listing shows as "?"), and ZOBRIK's list file names that member by its
// listed name. Only a name with wildcards that names no member as written is matched as a
// pattern, so tagging "a*b.txt" never takes "ab.txt" with it.
Matches MatchMembers(const std::vector<std::string>& patterns, const ZipArchive& archive) {
  std::unordered_multimap<std::string, size_t> plain;  // folded name -> pattern number
  std::string key;
  for (size_t p = 0; p < patterns.size(); ++p) {
    Fold(patterns[p], &key);
    plain.emplace(key, p);
  }
  std::vector<bool> pattern_matched(patterns.size(), false);
  std::vector<bool> taken(archive.count(), false);
  std::string buffer;
  for (size_t i = 0; i < archive.count(); ++i) {
    const std::string_view raw = archive.RawName(i);
    if (IsDirectoryName(raw)) continue;
    const std::string_view shown = Shown(raw, &buffer);
    auto look_up = [&](std::string_view name) {
      Fold(name, &key);
      const auto [first, last] = plain.equal_range(key);
      for (auto it = first; it != last; ++it) pattern_matched[it->second] = taken[i] = true;
    };
    look_up(shown);
    if (LastPart(shown).size() != shown.size()) look_up(LastPart(shown));
  }
  std::vector<size_t> wild;
  for (size_t p = 0; p < patterns.size(); ++p) {
    if (!pattern_matched[p] && HasWildcard(patterns[p])) wild.push_back(p);
  }
  if (!wild.empty()) {
    for (size_t i = 0; i < archive.count(); ++i) {
      const std::string_view raw = archive.RawName(i);
      if (IsDirectoryName(raw)) continue;
      const std::string_view shown = Shown(raw, &buffer);
      for (size_t p : wild) {
        if (NameMatches(patterns[p], shown)) pattern_matched[p] = taken[i] = true;
      }
    }
  }
  Matches matches;
  for (size_t i = 0; i < archive.count(); ++i) {
    if (taken[i]) matches.members.push_back(i);
  }
  for (size_t p = 0; p < patterns.size(); ++p) {
    if (!pattern_matched[p]) matches.unmatched.push_back(patterns[p]);
  }
  return matches;
}

std::optional<ExitCode> ReportMatches(const Matches& matches, std::string_view action,
                                      const std::string& archive, Outcome& outcome) {
  if (matches.members.empty()) {
    Warn("No file(s) to " + std::string(action) + " in " + archive);
    return ExitCode::kNothingMatched;
  }
  for (const std::string& name : matches.unmatched) {
    Warn("  No file matching " + name);
    outcome.Note(ExitCode::kWarning);
  }
  return std::nullopt;
}

}  // namespace outside
