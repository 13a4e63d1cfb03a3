/*
 * Converts ZIP member names between three forms: the stored bytes, CP437 text for listing and
 * matching, and UTF-8 host file names. IsUtf8 decides which reading a byte string gets.
 * DisplayName and InputText turn valid UTF-8 that has high bytes into CP437, and HostFileName
 * turns a last part that is not UTF-8 from CP437 into UTF-8. NameMatches tries a DOS pattern
 * against the whole name and then against its last part. No state is shared between calls.
 */
#include "member_names.h"

#include <cctype>
#include <vector>

#include "platform/cp437_unicode.h"

namespace outside {
namespace {

// Pure ASCII reads the same in CP437 and UTF-8, so only a high byte makes a conversion worth
// trying.
bool HasNonAscii(std::string_view bytes) {
  for (unsigned char c : bytes) {
    if (c >= 0x80) return true;
  }
  return false;
}

// Length of the UTF-8 sequence a lead byte starts, 0 for a byte that cannot lead one.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xc0 and 0xc1 could only start an overlong form of an ASCII character, so they lead nothing.
  if (lead >= 0xc2 && lead <= 0xdf) return 2;
  if (lead >= 0xe0 && lead <= 0xef) return 3;
  // Leads above 0xf4 would pass U+10FFFF, and 0x80 to 0xbf are continuation bytes, so both fall
  // through to 0.
  if (lead >= 0xf0 && lead <= 0xf4) return 4;
  return 0;
}

// The char goes through unsigned char because passing a negative value, which any high byte is as
// a char, to toupper is undefined.
char Fold(char c) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Both slashes become '/' before folding, so "DOCS\A.TXT" and "docs/a.txt" compare equal character
// by character.
bool SameChar(char pattern, char name) {
  if (pattern == '\\') pattern = '/';
  if (name == '\\') name = '/';
  return Fold(pattern) == Fold(name);
}

// Classic wildcard matching with one backtracking point: linear in practice, never exponential.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // `star` is the last '*' seen and `resume` the name position it now covers up to. On a mismatch
  // the star takes one more name byte and matching restarts after it. For example, "*.TXT" against
  // "A.B.TXT" first pairs '.' with the dot after A, fails at B, and retries until the star covers
  // "A.B".
  size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || SameChar(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

// The lead byte fixes each sequence's length, and every following byte must be 10xxxxxx. The
// second byte is then range-checked for the four leads whose first continuation is restricted. An
// empty string counts as valid.
bool IsUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const int length = SequenceLength(lead);
    // A sequence cut short by the end of the bytes makes the whole string invalid.
    if (length == 0 || i + length > bytes.size()) return false;
    for (int k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xc0) != 0x80) return false;
    }
    // For a one-byte sequence `second` is 0, and none of the checks below applies to such a lead.
    const auto second = static_cast<unsigned char>(length > 1 ? bytes[i + 1] : 0);
    if (lead == 0xe0 && second < 0xa0) return false;   // overlong
    if (lead == 0xed && second >= 0xa0) return false;  // surrogate
    if (lead == 0xf0 && second < 0x90) return false;   // overlong
    if (lead == 0xf4 && second >= 0x90) return false;  // past U+10FFFF
    i += length;
  }
  return true;
}

std::string InputText(std::string_view text) {
  // Only high-byte valid UTF-8 is converted, with '?' for characters CP437 lacks. Everything else,
  // including CP437 bytes, is copied unchanged.
  if (HasNonAscii(text) && IsUtf8(text)) return platform::Utf8ToCp437(text, '?');
  return std::string(text);
}

std::string DisplayName(std::string_view raw_name) {
  std::string name = InputText(raw_name);
  for (char& c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // The check runs after conversion, so it sees CP437 bytes: the C0 controls and DEL become '?'.
    if (byte < 0x20 || byte == 0x7f) c = '?';
  }
  return name;
}

std::string_view LastPart(std::string_view name) {
  // The cut is after the last '/', '\' or ':', so "C:FILE" gives "FILE" and "DOCS/" gives "".
  const size_t cut = name.find_last_of("/\\:");
  return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

std::string HostFileName(std::string_view raw_name) {
  const std::string_view last = LastPart(raw_name);
  // An empty part is a directory entry, and "." or ".." would name the target folder or its
  // parent, so none of them gets a host file.
  if (last.empty() || last == "." || last == "..") return {};
  // A UTF-8 or ASCII name is used as stored; any other is read as CP437.
  if (IsUtf8(last)) return std::string(last);
  return platform::Cp437ToUtf8(last);
}

bool NameMatches(std::string_view pattern, std::string_view display_name) {
  // DOS reads "*.*" as every name, dotted or not.
  if (pattern == "*.*") pattern = "*";
  // The last part is tried as well, so "A.TXT" selects "DOCS/A.TXT".
  return WildcardMatch(pattern, display_name) || WildcardMatch(pattern, LastPart(display_name));
}

}  // namespace outside
