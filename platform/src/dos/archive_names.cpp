/*
 * Converts archive member names between three forms: the stored bytes (UTF-8 or CP437), Unicode
 * text held as UTF-8, and a listing name made of CP437 bytes with '^' escapes and an optional
 * trailing twin mark. ListingName builds a listing name from text. ReadListingNameLoosely undoes
 * it for any input, and ParseListingName accepts a name only when ListingName rebuilds it byte for
 * byte, so each text and twin has one accepted listing name. ExtractedFileNameFor turns a listing
 * name, or failing that a stored name, into the last path component to write on the host.
 */
#include "platform/archive_names.h"

#include <cstdio>

#include "platform/cp437_unicode.h"

namespace platform {
namespace {

// Starts every escape: ^XX for one CP437 byte, ^{X} for a code point and ^# for a twin mark; a
// literal '^' is itself written ^5E.
constexpr char kEscape = '^';
constexpr std::string_view kTwinMark = "^#";

bool IsControl(char32_t c) {
  return c < 0x20 || c == 0x7f;
}

bool IsBlankOrTab(char32_t c) {
  return c == ' ' || c == '\t';
}

bool HasHighByte(std::string_view bytes) {
  for (unsigned char c : bytes) {
    if (c >= 0x80) return true;
  }
  return false;
}

// Printable ASCII that no rule escapes wherever it stands: such a name is its own text and its
// own listing name, the common case, made without decoding.
bool IsPlainAscii(std::string_view name) {
  // An empty name, or one starting with '-' or '@', takes the escaping path; so does a leading or
  // trailing space, which is escaped there.
  if (name.empty() || name.front() == '-' || name.front() == '@') return false;
  if (name.front() == ' ' || name.back() == ' ') return false;
  for (unsigned char c : name) {
    // Tabs and other controls fall below 0x20, so any of them, a byte above 0x7E, or a '*', '?' or
    // '^' anywhere sends the name down the escaping path.
    if (c < 0x20 || c >= 0x7f || c == '*' || c == '?' || c == kEscape) return false;
  }
  return true;
}

// The code point that begins at `*at` in valid UTF-8 text; moves `*at` past it.
char32_t NextCodePoint(std::string_view text, size_t* at) {
  const auto lead = static_cast<unsigned char>(text[*at]);
  // The lead byte gives the count of trail bytes, and 0x3f >> extra keeps its payload bits: 0x1f
  // for two-byte, 0x0f for three-byte and 0x07 for four-byte characters. Example: C3 A9 gives
  // (0x03 << 6) | 0x29 = 0xE9.
  const int extra = lead < 0x80 ? 0 : lead < 0xe0 ? 1 : lead < 0xf0 ? 2 : 3;
  char32_t c = extra == 0 ? lead : lead & (0x3f >> extra);
  // The bound stops reading at the end of the text; `*at` still moves by the full length, which
  // ends the callers' loops.
  for (int k = 1; k <= extra && *at + k < text.size(); ++k) {
    c = (c << 6) | (static_cast<unsigned char>(text[*at + k]) & 0x3f);
  }
  *at += extra + 1;
  return c;
}

// The CP437 byte above 127 that shows exactly this character (not a look-alike).
std::optional<uint8_t> HighCp437Byte(char32_t c) {
  if (c < 0x80) return std::nullopt;
  const std::optional<uint8_t> byte = UnicodeToCp437(c);
  // A byte whose own character differs from `c` is refused, as is any byte below 0x80, so a
  // look-alike never stands in; the caller then writes ^{X} instead.
  if (!byte || *byte < 0x80 || Cp437ToUnicode(*byte) != c) return std::nullopt;
  return byte;
}

char32_t Cp437Character(uint8_t byte) {
  return byte < 0x80 ? byte : Cp437ToUnicode(byte);
}

void AppendByteEscape(std::string& out, uint8_t byte) {
  char hex[4];
  // Two uppercase hex digits plus the terminator fill the four bytes: '*' (0x2A) becomes ^2A.
  std::snprintf(hex, sizeof hex, "%02X", byte);
  out += kEscape;
  out += hex;
}

bool MustEscape(char32_t c, size_t index, size_t first_kept, size_t last_kept) {
  if (IsControl(c) || c == '*' || c == '?' || c == kEscape) return true;
  // Only the first character is checked for '-' and '@'.
  if (index == 0 && (c == '-' || c == '@')) return true;
  // Blanks and tabs are escaped only in the leading and trailing runs; those between kept
  // characters stay.
  return IsBlankOrTab(c) && (index < first_kept || index > last_kept);
}

// A listing name above 127 that happens to be valid UTF-8 gets its first such character escaped:
// the continuation bytes after it then stand alone, so the name is no longer valid UTF-8.
void BreakUtf8(std::string& name) {
  // Pure ASCII and names that are not valid UTF-8 are left alone. Example: the CP437 bytes C3 A9
  // would read as valid UTF-8, so C3 becomes ^C3 and A9 is left as a lone trail byte.
  if (!HasHighByte(name) || !IsValidUtf8(name)) return;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<uint8_t>(name[i]);
    if (byte < 0x80) continue;
    std::string escape;
    AppendByteEscape(escape, byte);
    name.replace(i, 1, escape);
    return;
  }
}

void AppendTwinMark(std::string& out, const NameTwin& twin) {
  char mark[48];
  // The crc is written as eight lowercase hex digits; number and count follow only when count is
  // positive.
  if (twin.count > 0) {
    std::snprintf(mark, sizeof mark, "^#%08x:%d/%d", twin.crc, twin.number, twin.count);
  } else {
    std::snprintf(mark, sizeof mark, "^#%08x", twin.crc);
  }
  out += mark;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A run of hex digits as a number; nullopt when empty, too long or not all hex.
std::optional<uint32_t> HexNumber(std::string_view digits, size_t max_digits) {
  // max_digits bounds the value: eight hex digits still fit in uint32_t.
  if (digits.empty() || digits.size() > max_digits) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    const int digit = HexValue(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}

std::optional<int> DecimalNumber(std::string_view digits) {
  // Six digits at most keep the value below 1000000, far from int overflow.
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The twin mark that ends a name ("^#deb82b39" or "^#deb82b39:2/3"), if the name ends in one.
std::optional<NameTwin> ReadTwinMark(std::string_view name, size_t* mark_start) {
  // The last "^#" is taken, and the mark must run to the name's end: eight hex digits, then
  // nothing or ":number/count". Example: "X^#0000001f" gives crc 0x1f and *mark_start 1; number
  // and count stay as NameTwin starts them.
  const size_t at = name.rfind(kTwinMark);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = name.substr(at + kTwinMark.size());
  NameTwin twin;
  const std::optional<uint32_t> crc = HexNumber(rest.substr(0, 8), 8);
  // The size check turns a run shorter than eight into a failure even when the digits that are
  // there are hex.
  if (!crc || rest.size() < 8) return std::nullopt;
  twin.crc = *crc;
  rest.remove_prefix(8);
  if (!rest.empty()) {
    const size_t slash = rest.find('/');
    // The number lies between the ':' and the first '/', the count after it; either being empty,
    // not decimal or longer than six digits fails the whole mark, leaving *mark_start unchanged.
    if (rest[0] != ':' || slash == std::string_view::npos) return std::nullopt;
    const std::optional<int> number = DecimalNumber(rest.substr(1, slash - 1));
    const std::optional<int> count = DecimalNumber(rest.substr(slash + 1));
    if (!number || !count) return std::nullopt;
    twin.number = *number;
    twin.count = *count;
  }
  *mark_start = at;
  return twin;
}

// One escape at `*at` ("^XX" or "^{X}"): its character, `*at` moved past it; nullopt when there is
// none there.
std::optional<char32_t> ReadEscape(std::string_view name, size_t* at) {
  // `*at` indexes the '^' and moves only on success, so the caller can read a failed '^' as
  // itself.
  std::string_view rest = name.substr(*at + 1);
  if (!rest.empty() && rest[0] == '{') {
    const size_t close = rest.find('}');
    if (close == std::string_view::npos) return std::nullopt;
    // One to six hex digits, at most 0x10FFFF and no surrogate; *at moves past the '^', the braces
    // and the digits: "^{41}" at 0 gives close 3 and moves to 5.
    const std::optional<uint32_t> c = HexNumber(rest.substr(1, close - 1), 6);
    if (!c || *c > 0x10ffff || (*c >= 0xd800 && *c <= 0xdfff)) return std::nullopt;
    *at += close + 2;
    return *c;
  }
  const std::optional<uint32_t> byte = HexNumber(rest.substr(0, 2), 2);
  // A two-digit escape is a CP437 byte, so ^41 gives 'A' and a byte above 0x7F gives its CP437
  // character.
  if (!byte || rest.size() < 2) return std::nullopt;
  *at += 3;
  return Cp437Character(static_cast<uint8_t>(*byte));
}

}  // namespace

std::string Cp437NameText(std::string_view cp437) {
  std::string text;
  text.reserve(cp437.size());
  // Every byte maps to one character, so this never fails; the text grows as bytes above 0x7F
  // become multi-byte UTF-8.
  for (char c : cp437) AppendUtf8(text, Cp437Character(static_cast<uint8_t>(c)));
  return text;
}

std::string StoredNameText(std::string_view stored_name) {
  // ASCII and valid UTF-8 are taken as UTF-8; only other bytes are read as CP437.
  if (!HasHighByte(stored_name)) return std::string(stored_name);
  if (IsValidUtf8(stored_name)) return std::string(stored_name);
  return Cp437NameText(stored_name);
}

std::string ListingName(std::string_view text, const std::optional<NameTwin>& twin) {
  std::string out;
  if (IsPlainAscii(text)) {
    out.assign(text);
  } else {
    std::u32string characters;
    // Escaping works on characters, so first_kept and last_kept count characters, not bytes.
    for (size_t at = 0; at < text.size();) characters += NextCodePoint(text, &at);
    // first_kept ends at the first non-blank character and last_kept one past the last; for an
    // all-blank name both stop at the size, so every character is escaped. Example: " a " gives 1
    // and 2, and the listing name ^20a^20.
    size_t first_kept = 0, last_kept = characters.size();
    while (first_kept < characters.size() && IsBlankOrTab(characters[first_kept])) ++first_kept;
    while (last_kept > first_kept && IsBlankOrTab(characters[last_kept - 1])) --last_kept;
    for (size_t i = 0; i < characters.size(); ++i) {
      const char32_t c = characters[i];
      if (c < 0x80 && MustEscape(c, i, first_kept, last_kept - 1)) {
        AppendByteEscape(out, static_cast<uint8_t>(c));
      } else if (c < 0x80) {
        out += static_cast<char>(c);
      } else if (const std::optional<uint8_t> byte = HighCp437Byte(c)) {
        out += static_cast<char>(*byte);
      } else {
        // A character with no exact CP437 byte is written as its code point in uppercase hex
        // without leading zeros.
        char escape[16];
        std::snprintf(escape, sizeof escape, "^{%X}", static_cast<unsigned>(c));
        out += escape;
      }
    }
    // Runs on the finished CP437 bytes, after escaping, so every high byte it meets stands for
    // itself.
    BreakUtf8(out);
    // A list file's first line drops a byte order mark (the bytes EF BB BF), so no listing
    // name begins with one.
    if (out.starts_with("\xEF\xBB\xBF")) out.replace(0, 1, "^EF");
  }
  // The mark goes after the escaped text; the text never holds "^#", since its '^' only starts ^XX
  // or ^{X}, so ReadTwinMark's search for the last "^#" finds the mark.
  if (twin) AppendTwinMark(out, *twin);
  return out;
}

std::optional<std::string> Cp437FromUtf8(std::string_view utf8) {
  std::string cp437;
  for (size_t at = 0; at < utf8.size();) {
    // Controls and other ASCII characters pass through unchanged; the first character without an
    // exact CP437 byte fails the whole conversion.
    const char32_t c = NextCodePoint(utf8, &at);
    if (c < 0x80) {
      cp437 += static_cast<char>(c);
    } else if (const std::optional<uint8_t> byte = HighCp437Byte(c)) {
      cp437 += static_cast<char>(*byte);
    } else {
      return std::nullopt;
    }
  }
  return cp437;
}

ListingNameParts ReadListingNameLoosely(std::string_view name) {
  ListingNameParts parts;
  size_t end = name.size();
  // The twin mark comes off first; without one `end` stays at the full size.
  parts.twin = ReadTwinMark(name, &end);
  name = name.substr(0, end);
  // Plain ASCII holds no '^', so the bytes are already the text.
  if (IsPlainAscii(name)) {
    parts.text.assign(name);
    return parts;
  }
  for (size_t at = 0; at < name.size();) {
    std::optional<char32_t> c;
    // A '^' that starts no valid escape is read as the character '^' itself, so any input yields
    // some text.
    if (name[at] == kEscape) c = ReadEscape(name, &at);
    if (!c) c = Cp437Character(static_cast<uint8_t>(name[at++]));
    AppendUtf8(parts.text, *c);
  }
  return parts;
}

std::optional<ListingNameParts> ParseListingName(std::string_view name) {
  ListingNameParts parts = ReadListingNameLoosely(name);
  // Without a twin, a plain ASCII name is its own listing name, so the round trip is skipped.
  if (!parts.twin && IsPlainAscii(name)) return parts;
  // Only the one form ListingName makes passes: lowercase escapes such as ^2a, an uppercase crc,
  // or ^{41} where a plain 'A' would do all fail here.
  if (ListingName(parts.text, parts.twin) != name) return std::nullopt;
  return parts;
}

std::string ExtractedFileName(std::string_view text) {
  // Only the part after the last '/', '\' or ':' is kept: "a/b\c:d" gives "d".
  const size_t cut = text.find_last_of("/\\:");
  std::string name(cut == std::string_view::npos ? text : text.substr(cut + 1));
  // An empty result means no file name; this also covers a text ending in a separator.
  if (name.empty() || name == "." || name == "..") return {};
  for (char& c : name) {
    // Bytes from 0x80 up are UTF-8 and stay; only controls become '_'.
    if (IsControl(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

std::string ExtractedFileNameFor(std::string_view list_name) {
  if (std::optional<ListingNameParts> parts = ParseListingName(list_name)) {
    return ExtractedFileName(parts->text);
  }
  // A name that does not parse but holds '*' or '?' gets no file name; any other is read as a
  // stored name.
  if (list_name.find_first_of("*?") != std::string_view::npos) return {};
  return ExtractedFileName(StoredNameText(list_name));
}

}  // namespace platform
