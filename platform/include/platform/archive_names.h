// Names of ZIP archive members as the PKZIP stand-in lists them and the PKZIP and PKUNZIP
// stand-ins take them back, and the host file PKUNZIP writes for a member. Pure functions, shared
// by the stand-ins and by ZOBRIK (through the DOS file services), so that both sides follow one
// rule.
//
// A stored name is a byte string. Its text: a name that is valid UTF-8 and holds a byte above 127
// is UTF-8 (as Info-ZIP on Linux and most archivers of today store names); any other name is CP437,
// the ZIP format's old rule. Control bytes stay control characters (a name is no screen: byte 1 is
// not the smiling face).
//
// The listing name. Each member line of PKZIP's listing ends in the member's listing name, CP437
// text that names that one member and no other, also after other members were deleted:
//
//   - A character shows as itself when CP437 has it, except those escaped below.
//   - "^XX" (two upper-case hex digits) is the character whose CP437 code is XX. It is written for
//     control characters and DEL; for "*", "?" and "^" (so a listing name is never a wildcard
//     pattern and "^" always starts an escape); for a "-" or "@" that begins the name (an option,
//     a list file); for blanks and tabs that begin or end the name (list files are read trimmed);
//     for the first character above 127 when the name would otherwise be valid UTF-8 (so that
//     a listing name is never mistaken for a hand-written UTF-8 name, below); and for the first
//     character of a name that would begin with the bytes of a byte order mark (a list file's
//     first line drops one).
//   - "^{X}" is a character CP437 lacks, X its Unicode code point in upper-case hex: 日本.txt is
//     "^{65E5}^{672C}.txt".
//   - Members whose names have the same text are twins. Each twin's listing name ends in "^#"
//     and its CRC-32 in eight lower-case hex digits, as the listing's CRC column shows it:
//     "readme.txt^#deb82b39". That mark belongs to the member itself, so it still names that member
//     once its twins are gone, and never another one. Only twins with the same CRC as well are
//     told apart by their order: "^#deb82b39:2/3" is the second of the three twins with that CRC,
//     and it names nothing once their number has changed.
//
// A name written exactly the way ListingName writes one is a listing name whatever the archive
// holds: the stand-ins never read it any other way (never as a stored name or a pattern), so a
// name taken from a listing names nothing once its member is gone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The text of a stored name, as UTF-8 (see above).
std::string StoredNameText(std::string_view stored_name);

// CP437 bytes as UTF-8 text, control bytes kept as control characters.
std::string Cp437NameText(std::string_view cp437);

// What tells a member apart from the other members whose names have the same text.
struct NameTwin {
  uint32_t crc = 0;
  int number = 0;  // 1..count among the twins with this CRC; 0 when no other twin has it
  int count = 0;
  bool operator==(const NameTwin&) const = default;
};

// The listing name (CP437) of a member whose name has this text (UTF-8); `twin` for twins only.
std::string ListingName(std::string_view text, const std::optional<NameTwin>& twin = std::nullopt);

// A name read the way the listing writes names.
struct ListingNameParts {
  std::string text;  // UTF-8
  std::optional<NameTwin> twin;
};

// A name as a UTF-8 terminal shows it (or a person types it there), back in CP437: each character
// becomes the CP437 byte that shows exactly it. nullopt when a character has none above 127.
std::optional<std::string> Cp437FromUtf8(std::string_view utf8);

// The parts of a listing name; nullopt when `name` is not written exactly as ListingName writes
// the name it reads as.
std::optional<ListingNameParts> ParseListingName(std::string_view name);

// Reads whatever escapes and twin mark a name holds, with hex digits in either case, and takes
// every other byte as a CP437 character (for a name typed by hand, e.g. in another case).
ListingNameParts ReadListingNameLoosely(std::string_view name);

// The host file name (UTF-8) PKUNZIP writes for a member whose name has this text: the last part
// of the name ("/", "\" and ":" separate), each control character as "_". Empty when there is
// none: a directory entry ("DOCS/"), ".", "..".
std::string ExtractedFileName(std::string_view text);

// The host file name PKUNZIP writes for the member a name of a list file selects: a listing name
// by its text, any other name taken as a stored name. Empty for a wildcard pattern (it names no
// one file) and for a name without a usable file name.
std::string ExtractedFileNameFor(std::string_view list_name);

}  // namespace platform
