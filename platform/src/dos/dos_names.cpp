// DOS names for host names, the FCB form of names and patterns, and wildcard matching. Pure
// functions: everything here works on names alone.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/dos_file_system.h"

namespace platform {
namespace {

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The characters DOS allows in a file name besides letters and digits.
bool IsDosNameCharacter(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("$%'-_@~`!(){}^#&").find(c) != std::string_view::npos;
}

// A name beginning with '-' would read as an option on an archiver's command line, one beginning
// with '@' as a list file; such host names get aliases that begin with '_'.
bool IsCommandLineMarker(char c) {
  return c == '-' || c == '@';
}

bool IsValidField(std::string_view field, size_t max_length) {
  if (field.empty() || field.size() > max_length) return false;
  for (char c : field) {
    if (!IsDosNameCharacter(c)) return false;
  }
  return true;
}

// One field of an alias: blanks and dots dropped, other characters DOS does not allow become '_'
// (one per UTF-8 character), letters upper case.
std::string AliasField(std::string_view text, size_t max_length) {
  std::string field;
  for (size_t i = 0; i < text.size() && field.size() < max_length; ++i) {
    char c = text[i];
    if (c == ' ' || c == '.') continue;
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // UTF-8 continuation byte
    field += IsDosNameCharacter(c) ? Upper(c) : '_';
  }
  if (!field.empty() && IsCommandLineMarker(field[0])) field[0] = '_';
  return field;
}

struct AliasParts {
  std::string base;  // up to 8 characters
  std::string ext;   // up to 3 characters
};

AliasParts SplitForAlias(std::string_view host_name) {
  size_t first = host_name.find_first_not_of('.');
  std::string_view rest = first == std::string_view::npos ? "" : host_name.substr(first);
  size_t dot = rest.rfind('.');
  std::string_view base = dot == std::string_view::npos ? rest : rest.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? "" : rest.substr(dot + 1);
  AliasParts parts{AliasField(base, 8), AliasField(ext, 3)};
  if (parts.base.empty()) parts.base = "_";
  return parts;
}

std::string AliasName(const AliasParts& parts, int n) {
  std::string tail = "~" + std::to_string(n);
  size_t keep = tail.size() >= 8 ? 0 : 8 - tail.size();
  std::string name = parts.base.substr(0, keep) + tail;
  if (!parts.ext.empty()) name += "." + parts.ext;
  return name;
}

void AppendFcbField(std::string& out, std::string_view field, size_t width) {
  size_t start = out.size();
  for (char c : field) {
    if (out.size() - start == width) break;
    if (c == '*') {
      out.append(width - (out.size() - start), '?');
      break;
    }
    out += Upper(c);
  }
  out.append(width - (out.size() - start), ' ');
}

}  // namespace

bool IsNulDeviceName(std::string_view name) {
  std::string_view base = name.substr(0, name.find('.'));
  return base.size() == 3 && Upper(base[0]) == 'N' && Upper(base[1]) == 'U' &&
         Upper(base[2]) == 'L';
}

bool IsValid83Name(std::string_view name) {
  size_t dot = name.find('.');
  if (dot == std::string_view::npos) return IsValidField(name, 8) && !IsCommandLineMarker(name[0]);
  return IsValidField(name.substr(0, dot), 8) && !IsCommandLineMarker(name[0]) &&
         IsValidField(name.substr(dot + 1), 3);
}

std::string FcbForm(std::string_view name_or_pattern) {
  size_t dot = name_or_pattern.find('.');
  std::string_view name = name_or_pattern.substr(0, dot);
  std::string_view ext =
      dot == std::string_view::npos ? std::string_view() : name_or_pattern.substr(dot + 1);
  std::string fcb;
  fcb.reserve(11);
  AppendFcbField(fcb, name, 8);
  AppendFcbField(fcb, ext, 3);
  return fcb;
}

bool DosWildcardMatch(std::string_view pattern, std::string_view dos_name) {
  std::string p = FcbForm(pattern);
  std::string n = FcbForm(dos_name);
  for (size_t i = 0; i < 11; ++i) {
    if (p[i] != '?' && p[i] != n[i]) return false;
  }
  return true;
}

std::vector<std::string> AssignDosNames(const std::vector<std::string>& host_names) {
  std::vector<std::string> names(host_names.size());
  std::unordered_set<std::string> taken;
  taken.reserve(host_names.size() * 2);
  // Valid 8.3 names first, in host byte order: an all-upper-case name sorts before every other
  // spelling of itself, so it always keeps its own name.
  for (size_t i = 0; i < host_names.size(); ++i) {
    // NUL names the null device in every directory; a host file of that name needs an alias.
    if (!IsValid83Name(host_names[i]) || IsNulDeviceName(host_names[i])) continue;
    std::string upper;
    for (char c : host_names[i]) upper += Upper(c);
    if (taken.insert(upper).second) names[i] = std::move(upper);
  }
  // Then aliases, each the lowest free number for its base and extension. The next number to try
  // is kept per base and extension, so a directory of many similar long names stays linear.
  std::unordered_map<std::string, int> next_number;
  for (size_t i = 0; i < host_names.size(); ++i) {
    if (!names[i].empty()) continue;
    AliasParts parts = SplitForAlias(host_names[i]);
    int& n = next_number[parts.base + "." + parts.ext];
    std::string alias;
    do {
      alias = AliasName(parts, ++n);
    } while (!taken.insert(alias).second);
    names[i] = std::move(alias);
  }
  return names;
}

}  // namespace platform
