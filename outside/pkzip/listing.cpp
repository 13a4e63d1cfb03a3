/*
 * Builds the verbose listing one line at a time. WriteListing first has DirectoryTwins read the
 * whole central directory to find members whose names have twins, then gives the fixed heading
 * lines. It then reads the directory a second time with ForEach, formatting each member through
 * FormatMemberLine and summing lengths and compressed sizes, and ends with a separator and a
 * totals line. FormatMemberLine joins fixed-width fields: SevenWide sizes, a method padded to
 * seven, the ratio, the DOS date and time decoded from their bit fields, the CRC in hex, then the
 * attributes. No helper keeps state between calls.
 */
#include "listing.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>

#include "directory_twins.h"
#include "platform/archive_names.h"

namespace outside {
namespace {

constexpr std::string_view kHeading =
    " Length  Method   Size  Ratio   Date    Time   CRC-32  Attr  Name";
constexpr std::string_view kOpeningSeparator =
    " ------  ------   ----- -----   ----    ----   ------  ----  ----";
// The 1-based column where names begin: PadTo fills a line to 61 characters, so the text appended
// next starts in column 62.
constexpr int kNameColumn = 62;

// Names the libzip the stand-ins were built with, which PKUNZIP reads encrypted members with.
std::string Banner() {
  return " PKZIP stand-in of the VORB shell, release 1.0 (libzip " VORB_LIBZIP_VERSION ")";
}

// Masking with 3 keeps the index within the four options: flags 0x0004 give (4 >> 1) & 3 = 2,
// "DeflatF".
std::string DeflateName(uint16_t general_flags) {
  // Bits 1 and 2 of a deflated member tell the option it was compressed with.
  static constexpr const char* kOptions[] = {"DeflatN", "DeflatX", "DeflatF", "DeflatS"};
  return kOptions[(general_flags >> 1) & 3];
}

// A line already at or past column - 1 is returned as it is, never cut.
std::string PadTo(std::string line, int column) {
  if (static_cast<int>(line.size()) < column - 1) line.resize(column - 1, ' ');
  return line;
}

}  // namespace

// Up to 9,999,999, digits are written from the right into seven spaces; the do-while writes at
// least one, so 0 gives "      0". A larger value is divided by 1024 until it fits six digits, and
// each further division moves one unit letter on. For example, 10,000,000 / 1024 = 9765 gives "
// 9765K". Even 2^64 - 1 stops at index 4, "P".
std::string SevenWide(uint64_t value) {
  static constexpr const char* kUnits[] = {"K", "M", "G", "T", "P", "E"};
  if (value <= 9999999) {
    std::string field(7, ' ');
    int at = 6;
    do {
      field[at--] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0);
    return field;
  }
  char field[32];
  int unit = 0;
  value /= 1024;
  while (value > 999999) {
    value /= 1024;
    ++unit;
  }
  std::snprintf(field, sizeof field, "%6llu%s", static_cast<unsigned long long>(value),
                kUnits[unit]);
  return field;
}

// The 128-bit product keeps size x 100 from overflowing. For length 1000, size 250 gives 100 - 25
// = 75 and size 1500 gives -50. Length 3, size 1 gives 100 - 33 = 67, because the division floors.
int CompressionRatio(uint64_t length, uint64_t size) {
  if (length == 0) return 0;
  if (size >= length * 2) return -99;  // an encrypted or stored tiny member grows
  const long long ratio =
      100 - static_cast<long long>((static_cast<unsigned __int128>(size) * 100) / length);
  return ratio < -99 ? -99 : static_cast<int>(ratio);
}

std::string MethodName(const CentralEntry& member) {
  switch (member.method) {
    case ZIP_CM_STORE: return "Stored";
    case ZIP_CM_SHRINK: return "Shrunk";
    case ZIP_CM_REDUCE_1: return "Reduce1";
    case ZIP_CM_REDUCE_2: return "Reduce2";
    case ZIP_CM_REDUCE_3: return "Reduce3";
    case ZIP_CM_REDUCE_4: return "Reduce4";
    case ZIP_CM_IMPLODE: return "Implode";
    case ZIP_CM_DEFLATE: return DeflateName(member.flags);
    case ZIP_CM_DEFLATE64: return "Defl64";
    case ZIP_CM_PKWARE_IMPLODE: return "DCLImpl";
    case ZIP_CM_BZIP2: return "BZip2";
    case ZIP_CM_LZMA: return "LZMA";
    case ZIP_CM_TERSE: return "Terse";
    case ZIP_CM_LZ77: return "LZ77";
    case 93: return "Zstd";
    case ZIP_CM_XZ: return "XZ";
    case ZIP_CM_JPEG: return "JPEG";
    case ZIP_CM_WAVPACK: return "WavPack";
    case ZIP_CM_PPMD: return "PPMd";
    default: return "Unknown";
  }
}

// Each attribute replaces one position of "--w"; read-only turns the final 'w' into 'r'.
std::string AttributeText(const CentralEntry& member) {
  std::string text = "--w";
  if (member.IsHidden()) text[0] = 'h';
  if (member.IsSystem()) text[1] = 's';
  if (member.IsReadOnly()) text[2] = 'r';
  return text;
}

namespace {

// Hand-made fields: a listing of 65,535 members spends most of its time here, and snprintf's
// format parsing costs more than the digits.
void AppendTwoDigits(std::string& line, int value) {
  // The % 10 on the tens digit keeps a value above 99 to its last two digits.
  line += static_cast<char>('0' + value / 10 % 10);
  line += static_cast<char>('0' + value % 10);
}

void AppendHex8(std::string& line, uint32_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  // Always eight lowercase digits, from the highest nibble down, with leading zeros kept.
  for (int shift = 28; shift >= 0; shift -= 4) line += kDigits[(value >> shift) & 0xf];
}

void AppendRatio(std::string& line, int ratio) {
  char field[8];
  // Ratios stay within -99..100, so "%3d%%" always takes four characters.
  std::snprintf(field, sizeof field, "%3d%%", ratio);
  line += field;
}

}  // namespace

std::string FormatMemberLine(const CentralEntry& member, std::string_view listing_name) {
  const std::string method = MethodName(member);
  std::string line;
  line.reserve(80);
  line += SevenWide(member.size);
  line += "  ";
  line += method;
  // Pads the method to seven characters; the min keeps a longer name from making the count wrap
  // around.
  line.append(7 - std::min<size_t>(method.size(), 7), ' ');
  line += SevenWide(member.comp_size);
  line += ' ';
  AppendRatio(line, CompressionRatio(member.size, member.comp_size));
  line += "  ";
  // The member's own DOS date and time, as stored: no time zone is involved.
  AppendTwoDigits(line, (member.dos_date >> 5) & 15);
  line += '-';
  AppendTwoDigits(line, member.dos_date & 31);
  line += '-';
  AppendTwoDigits(line, ((member.dos_date >> 9) + 80) % 100);
  line += "  ";
  AppendTwoDigits(line, member.dos_time >> 11);
  line += ':';
  AppendTwoDigits(line, (member.dos_time >> 5) & 63);
  line += "  ";
  AppendHex8(line, member.crc);
  line += ' ';
  line += AttributeText(member);
  line += "  ";
  line += listing_name;
  return line;
}

bool WriteListing(const CentralDirectory& directory, std::string_view shown_archive_name,
                  ListedNames listed, const std::function<void(std::string_view)>& line,
                  OpenFailure* failure) {
  DirectoryTwins twins;
  // A damaged directory is found here, before any line is given.
  if (!twins.Find(directory, failure)) return false;
  for (const std::string& heading :
       {std::string(), Banner(), std::string(" Lists, extracts and deletes ZIP members."),
        std::string(), "Searching ZIP: " + std::string(shown_archive_name), std::string(),
        std::string(kHeading), std::string(kOpeningSeparator)}) {
    line(heading);
  }
  uint64_t total_length = 0, total_size = 0;
  const bool read = directory.ForEach(
      [&](uint64_t index, const CentralEntry& member) {
        const std::string text = platform::StoredNameText(member.name);
        // kStoredText shows the UTF-8 text; otherwise the CP437 listing name is built with the
        // member's twin information.
        line(FormatMemberLine(member, listed == ListedNames::kStoredText
                                          ? text
                                          : platform::ListingName(text, twins.Of(index))));
        total_length += member.size;
        total_size += member.comp_size;
      },
      failure);
  // The first reading checked the directory; a second that fails means the file changed.
  if (!read) return false;
  // Dashes sit under the length, size and ratio totals, and seven more sit at the name column
  // under the member count.
  line(PadTo(" ------          ------  ---", kNameColumn) + "-------");
  char ratio[16];
  std::snprintf(ratio, sizeof ratio, " %3d%%", CompressionRatio(total_length, total_size));
  // The totals line ends with the member count in the name column.
  line(PadTo(SevenWide(total_length) + std::string(9, ' ') + SevenWide(total_size) + ratio,
             kNameColumn) +
       SevenWide(directory.count()));
  return true;
}

}  // namespace outside
