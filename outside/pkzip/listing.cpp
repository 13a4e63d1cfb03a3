#include "listing.h"

#include <zip.h>

#include <cstdio>
#include <ctime>

#include "member_names.h"

namespace outside {
namespace {

constexpr std::string_view kHeading =
    " Length  Method   Size  Ratio   Date    Time   CRC-32  Attr  Name";
constexpr std::string_view kOpeningSeparator =
    " ------  ------   ----- -----   ----    ----   ------  ----  ----";
constexpr int kNameColumn = 62;

std::string Banner() {
  return std::string(" PKZIP stand-in of the VORB shell, release 1.0 (libzip ") +
         zip_libzip_version() + ")";
}

std::string DeflateName(uint16_t general_flags) {
  // Bits 1 and 2 of a deflated member tell the option it was compressed with.
  static constexpr const char* kOptions[] = {"DeflatN", "DeflatX", "DeflatF", "DeflatS"};
  return kOptions[(general_flags >> 1) & 3];
}

std::string PadTo(std::string line, int column) {
  if (static_cast<int>(line.size()) < column - 1) line.resize(column - 1, ' ');
  return line;
}

}  // namespace

std::string SevenWide(uint64_t value) {
  static constexpr const char* kUnits[] = {"K", "M", "G", "T", "P", "E"};
  char field[32];
  if (value <= 9999999) {
    std::snprintf(field, sizeof field, "%7llu", static_cast<unsigned long long>(value));
    return field;
  }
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

int CompressionRatio(uint64_t length, uint64_t size) {
  if (length == 0) return 0;
  if (size >= length * 2) return -99;  // an encrypted or stored tiny member grows
  const long long ratio =
      100 - static_cast<long long>((static_cast<unsigned __int128>(size) * 100) / length);
  return ratio < -99 ? -99 : static_cast<int>(ratio);
}

std::string MethodName(const Member& member) {
  switch (member.method) {
    case ZIP_CM_STORE: return "Stored";
    case ZIP_CM_SHRINK: return "Shrunk";
    case ZIP_CM_REDUCE_1: return "Reduce1";
    case ZIP_CM_REDUCE_2: return "Reduce2";
    case ZIP_CM_REDUCE_3: return "Reduce3";
    case ZIP_CM_REDUCE_4: return "Reduce4";
    case ZIP_CM_IMPLODE: return "Implode";
    case ZIP_CM_DEFLATE: return DeflateName(member.general_flags);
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

std::string AttributeText(const Member& member) {
  std::string text = "--w";
  if (member.IsHidden()) text[0] = 'h';
  if (member.IsSystem()) text[1] = 's';
  if (member.IsReadOnly()) text[2] = 'r';
  return text;
}

std::string FormatMemberLine(const Member& member) {
  struct tm local {};
  const time_t mtime = member.mtime;
  localtime_r(&mtime, &local);
  char date_time[32];
  std::snprintf(date_time, sizeof date_time, "%02d-%02d-%02d  %02d:%02d", (local.tm_mon + 1) % 100,
                local.tm_mday % 100, local.tm_year % 100, local.tm_hour % 100, local.tm_min % 100);
  char middle[64];
  std::snprintf(middle, sizeof middle, "  %-7s", MethodName(member).c_str());
  char tail[64];
  std::snprintf(tail, sizeof tail, " %3d%%  %s  %08lx %-3s  ",
                CompressionRatio(member.size, member.comp_size), date_time,
                static_cast<unsigned long>(member.crc), AttributeText(member).c_str());
  return SevenWide(member.size) + middle + SevenWide(member.comp_size) + tail +
         DisplayName(member.raw_name);
}

std::vector<std::string> FormatListing(std::string_view shown_archive_name,
                                       const std::vector<Member>& members) {
  std::vector<std::string> lines = {"", Banner(), " Lists, extracts and deletes ZIP members.", "",
                                    "Searching ZIP: " + std::string(shown_archive_name), "",
                                    std::string(kHeading), std::string(kOpeningSeparator)};
  lines.reserve(members.size() + 10);
  uint64_t total_length = 0, total_size = 0;
  for (const Member& member : members) {
    lines.push_back(FormatMemberLine(member));
    total_length += member.size;
    total_size += member.comp_size;
  }
  lines.push_back(PadTo(" ------          ------  ---", kNameColumn) + "-------");
  char ratio[16];
  std::snprintf(ratio, sizeof ratio, " %3d%%", CompressionRatio(total_length, total_size));
  lines.push_back(PadTo(SevenWide(total_length) + std::string(9, ' ') + SevenWide(total_size) +
                            ratio,
                        kNameColumn) +
                  SevenWide(members.size()));
  return lines;
}

}  // namespace outside
