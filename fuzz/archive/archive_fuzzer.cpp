// Archive bytes into the PKZIP and PKUNZIP stand-ins' reading of them: the archive opened (or
// refused with a code and a message), its listing laid out for ZOBRIK's fixed columns, its members
// selected by name, and the host file each would be extracted to.
//
// What ZOBRIK and its users rely on is checked: the listing has one line a member and no control
// character; each member's name column, alone or in a list file, selects that member and no
// other, for an extraction and for a delete; "*" selects every file member; the file an
// extraction writes for a member is the one ZOBRIK looks for, and stays in the target directory;
// ZOBRIK's reading of the listing finds each member under its listed name.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "listing.h"
#include "member_selection.h"
#include "platform/archive_names.h"
#include "private_folder.h"
#include "zip_archive.h"
#include "zobrik/report_parser.h"

namespace {

using namespace outside;

constexpr size_t kNameColumn = 62;   // where a member line's name begins (1-based)
constexpr size_t kLinesAround = 10;  // the listing's lines besides the member lines

std::string folder;  // a private folder: the archive and the list file of the run

std::string PathOf(std::string_view name) {
  return folder + "/" + std::string(name);
}

void WriteFile(const std::string& path, std::string_view bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  fuzz::Check(file != nullptr, "a file of the run can be written");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

void CheckListing(const std::vector<std::string>& lines, const std::vector<Member>& members) {
  fuzz::Check(lines.size() == members.size() + kLinesAround, "the listing has a line a member");
  for (const std::string& line : lines) {
    for (unsigned char c : line) {
      fuzz::Check(c >= 0x20 && c != 0x7f,
                  "no listing line holds a line break or a control character");
    }
  }
  for (size_t i = 0; i < members.size(); ++i) {
    fuzz::Check(lines[8 + i].size() >= kNameColumn, "a member line reaches its name column");
  }
}

// The name column of the member lines, trailing blanks removed, as ZOBRIK takes it.
std::vector<std::string> NameColumns(const std::vector<std::string>& lines, size_t members) {
  std::vector<std::string> names;
  for (size_t i = 0; i < members; ++i) {
    std::string name = lines[8 + i].substr(kNameColumn - 1);
    names.push_back(name.erase(name.find_last_not_of(' ') + 1));
  }
  return names;
}

void CheckSelection(const MemberNames& names, const std::vector<std::string>& listed) {
  for (size_t i = 0; i < names.count(); ++i) {
    if (names.IsDirectory(i)) continue;
    for (Reach reach : {Reach::kExact, Reach::kFoldingCase}) {
      fuzz::Check(names.Select(listed[i], reach) == std::vector<size_t>{i},
                  "a member's listed name selects that member and no other");
    }
  }
  for (size_t i = 0; i < names.count(); ++i) {
    if (names.Text(i) == "*") return;  // "*" is then that member's own name
  }
  fuzz::Check(names.Select("*", Reach::kExact) == FileMembers(names),
              "\"*\" selects every file member");
}

// ZOBRIK's way: the tagged members' name columns in a list file, read back by the stand-ins.
void CheckListFile(const MemberNames& names, const std::vector<std::string>& listed) {
  std::string list;
  for (size_t i : FileMembers(names)) list += listed[i] + "\r\n";
  std::string path = PathOf("ZBLST$.LS$");
  WriteFile(path, list);
  MemberSelection selection;
  selection.list_files.push_back(path);
  Patterns patterns = ReadPatterns(selection);
  fuzz::Check(patterns.failure.code == ExitCode::kOk, "the list file reads");
  Matches matches = MatchMembers(patterns.names, names, Reach::kExact);
  fuzz::Check(matches.members == FileMembers(names) && matches.unmatched.empty(),
              "a list file of listed names selects exactly those members");
}

// ZOBRIK reads the listing back from its report file: every member of a length above 0 is found,
// in order, under the name its line shows.
void CheckReportRead(const std::vector<std::string>& lines, const std::vector<Member>& members,
                     const std::vector<std::string>& listed) {
  std::string report;
  for (const std::string& line : lines) report += line + "\r\n";
  zobrik::ParsedReport parsed = zobrik::ParseReport(zobrik::ReportLines(report));
  std::vector<std::string> expected, found;
  for (size_t i = 0; i < members.size(); ++i) {
    if (members[i].size > 0) expected.push_back(listed[i]);
  }
  for (int i = 1; i <= parsed.count; ++i) found.push_back(parsed.names[i]);
  fuzz::Check(found == expected, "ZOBRIK reads each member of the listing under its listed name");
}

void CheckExtractedFiles(const MemberNames& names, const std::vector<std::string>& listed) {
  for (size_t i : FileMembers(names)) {
    std::string file = platform::ExtractedFileName(names.Text(i));
    fuzz::Check(file == platform::ExtractedFileNameFor(listed[i]),
                "ZOBRIK looks for the file an extraction writes");
    if (file.empty()) continue;
    fuzz::Check(file != "." && file != ".." && file.find('/') == std::string::npos,
                "a member is written inside the target directory");
    for (unsigned char c : file) {
      fuzz::Check(c >= 0x20 && c != 0x7f, "no control character reaches a host file name");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TZ", "UTC", 1);
  folder = fuzz::MakePrivateFolder("archive_fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = PathOf("FUZZ.ZIP");
  WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
  OpenFailure failure;
  auto archive = ZipArchive::Open(path, false, "FUZZ.ZIP", &failure);
  if (!archive) {
    fuzz::Check(failure.code != ExitCode::kOk && !failure.message.empty(),
                "a refused archive is refused with a code and a message");
    return 0;
  }
  std::vector<Member> members;
  if (!archive->ReadAll(&members)) return 0;
  std::vector<std::string> lines = FormatListing("FUZZ.ZIP", members);
  CheckListing(lines, members);
  MemberNames names = NamesOf(*archive);
  std::vector<std::string> listed = NameColumns(lines, members.size());
  CheckSelection(names, listed);
  CheckListFile(names, listed);
  CheckExtractedFiles(names, listed);
  CheckReportRead(lines, members, listed);
  return 0;
}
