#include "member_selection.h"

#include <cctype>
#include <fstream>
#include <unordered_map>

#include "host_paths.h"
#include "member_names.h"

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

// The key under which a name without wildcards is looked up: case folded, "\" as "/".
std::string Folded(std::string_view name) {
  std::string key(name);
  for (char& c : key) {
    c = c == '\\' ? '/' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return key;
}

// Plain names are looked up in a table of every member's whole name and last part, so that a
// hundred names against 65,535 members costs one pass, not a hundred.
class NameIndex {
 public:
  explicit NameIndex(const std::vector<std::string>& display_names) {
    for (size_t i = 0; i < display_names.size(); ++i) {
      const std::string whole = Folded(display_names[i]);
      index_.emplace(whole, i);
      const std::string last = Folded(LastPart(display_names[i]));
      if (last != whole) index_.emplace(last, i);
    }
  }
  template <typename Visit>
  void ForEach(const std::string& name, Visit visit) const {
    const auto [first, last] = index_.equal_range(Folded(name));
    for (auto it = first; it != last; ++it) visit(it->second);
  }

 private:
  std::unordered_multimap<std::string, size_t> index_;
};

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

Matches MatchMembers(const std::vector<std::string>& patterns, const std::vector<Member>& members) {
  std::vector<std::string> shown(members.size());
  for (size_t i = 0; i < members.size(); ++i) shown[i] = DisplayName(members[i].raw_name);
  std::vector<bool> taken(members.size(), false);
  NameIndex index(shown);
  Matches matches;
  for (const std::string& pattern : patterns) {
    bool matched = false;
    auto take = [&](size_t i) {
      if (members[i].IsDirectory()) return;
      taken[i] = true;
      matched = true;
    };
    if (HasWildcard(pattern)) {
      for (size_t i = 0; i < members.size(); ++i) {
        if (NameMatches(pattern, shown[i])) take(i);
      }
    } else {
      index.ForEach(pattern, take);
    }
    if (!matched) matches.unmatched.push_back(pattern);
  }
  for (size_t i = 0; i < members.size(); ++i) {
    if (taken[i]) matches.members.push_back(i);
  }
  return matches;
}

}  // namespace outside
