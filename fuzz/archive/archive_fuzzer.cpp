// Archive bytes into the PKZIP and PKUNZIP stand-ins' reading of them: the archive opened by their
// central-directory reader (or refused with a code and a message), its listing laid out for
// ZOBRIK's fixed columns, its members selected by name, the host file each would be extracted to,
// each member's local header and data read as an extraction reads them, and a delete's rewrite.
//
// What ZOBRIK and its users rely on is checked: the listing has one line a member and no control
// character; each member's name column, alone or in a list file, selects that member and no
// other, for an extraction and for a delete; "*" selects every file member; the file an
// extraction writes for a member is the one ZOBRIK looks for, and stays in the target directory;
// ZOBRIK's reading of the listing finds each member under its listed name; no member gives out
// more than its declared size; the archive a delete writes reads back with exactly the members
// kept, in their order.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "archive_check.h"
#include "archive_rewrite.h"
#include "central_directory.h"
#include "fuzz_check.h"
#include "listing.h"
#include "local_header.h"
#include "member_data.h"
#include "member_selection.h"
#include "member_table.h"
#include "platform/archive_names.h"
#include "private_folder.h"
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

// Data read no further than this: a tiny input may declare gigabytes.
constexpr uint64_t kLargestRead = 1 << 20;

// The file members that have a name to be selected by: a member whose stored name is empty (which
// lists with an empty name column) is reached by patterns alone.
std::vector<size_t> NamedFiles(const MemberNames& names) {
  std::vector<size_t> named;
  for (size_t i : FileMembers(names)) {
    if (!names.Text(i).empty()) named.push_back(i);
  }
  return named;
}

void CheckListing(const std::vector<std::string>& lines, const MemberNames& names) {
  fuzz::Check(lines.size() == names.count() + kLinesAround, "the listing has a line a member");
  for (const std::string& line : lines) {
    for (unsigned char c : line) {
      fuzz::Check(c >= 0x20 && c != 0x7f,
                  "no listing line holds a line break or a control character");
    }
  }
  for (size_t i = 0; i < names.count(); ++i) {
    fuzz::Check(lines[8 + i].size() >= kNameColumn - (names.Text(i).empty() ? 1 : 0),
                "a member line reaches its name column");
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
  for (size_t i : NamedFiles(names)) {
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
  for (size_t i : NamedFiles(names)) list += listed[i] + "\r\n";
  std::string path = PathOf("ZBLST$.LS$");
  WriteFile(path, list);
  MemberSelection selection;
  selection.list_files.push_back(path);
  Patterns patterns = ReadPatterns(selection);
  fuzz::Check(patterns.failure.code == ExitCode::kOk, "the list file reads");
  Matches matches = MatchMembers(patterns.names, names, Reach::kExact);
  fuzz::Check(matches.members == NamedFiles(names) && matches.unmatched.empty(),
              "a list file of listed names selects exactly those members");
}

// ZOBRIK reads the listing back from its report file: every member of a length above 0 is found,
// in order, under the name its line shows.
void CheckReportRead(const std::vector<std::string>& lines, const std::vector<uint64_t>& sizes,
                     const std::vector<std::string>& listed) {
  std::string report;
  for (const std::string& line : lines) report += line + "\r\n";
  zobrik::ParsedReport parsed = zobrik::ParseReport(zobrik::ReportLines(report));
  std::vector<std::string> expected, found;
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (sizes[i] > 0) expected.push_back(listed[i]);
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

// Each member's local header, checked against its entry, and its data as an extraction reads it.
void ReadMembers(const MemberTable& table) {
  const CentralDirectory& directory = table.directory();
  MemberData data;
  CentralEntry entry;
  std::string name;
  for (size_t i = 0; i < table.count(); ++i) {
    fuzz::Check(table.Entry(i, &entry, &name), "an entry read once reads again");
    uint64_t data_offset = 0;
    if (!CheckLocalHeader(directory.fd(), entry, directory.layout().directory_offset,
                          &data_offset) ||
        !IsPlainData(entry) || entry.size > kLargestRead || entry.comp_size > kLargestRead) {
      continue;
    }
    uint64_t given = 0;
    const DataResult result =
        data.Copy(directory.fd(), entry, data_offset, [&given](const char*, size_t size) {
          given += size;
          return true;
        });
    fuzz::Check(given <= entry.size, "no member gives out more than its declared size");
    fuzz::Check(result.outcome != DataOutcome::kWhole || given == entry.size,
                "a whole member gives out its declared size");
  }
}

// Deletes the first member as PKZIP -d writes the new archive, and reads that back.
void CheckDelete(const MemberTable& table) {
  if (table.count() == 0 || table.Overlap()) return;
  std::vector<bool> deleted(table.count(), false);
  deleted[0] = true;
  const std::string path = PathOf("NEW.ZIP");
  const int out = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  fuzz::Check(out >= 0, "the new archive can be made");
  std::vector<KeptMember> kept_members;
  const RewriteResult written = WriteWithout(table, deleted, out, &kept_members);
  fuzz::Check(written.error == 0 && !written.reading, "the new archive is written");
  // What the delete checks before the rename; it may refuse (a kept member's local header that
  // disagrees with its entry is copied as it stands), and must never fail otherwise.
  NewArchiveReadsBack(out, table, kept_members);
  close(out);
  OpenFailure failure;
  auto directory = CentralDirectory::Open(path, path, &failure);
  fuzz::Check(directory != nullptr, "the new archive opens");
  auto kept = MemberTable::Read(*directory, &failure);
  fuzz::Check(kept != nullptr && kept->count() == table.count() - 1,
              "the new archive holds the members kept");
  for (size_t i = 0; i < kept->count(); ++i) {
    fuzz::Check(kept->Name(i) == table.Name(i + 1), "the members kept keep their names and order");
    fuzz::Check(kept->Crc(i) == table.Crc(i + 1), "the members kept keep their CRCs");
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
  auto directory = CentralDirectory::Open(path, "FUZZ.ZIP", &failure);
  if (!directory) {
    fuzz::Check(failure.code != ExitCode::kOk && !failure.message.empty(),
                "a refused archive is refused with a code and a message");
    return 0;
  }
  std::vector<std::string> lines;
  if (!WriteListing(
          *directory, "FUZZ.ZIP", ListedNames::kListingNames,
          [&lines](std::string_view line) { lines.emplace_back(line); }, &failure)) {
    fuzz::Check(lines.empty() && failure.code == ExitCode::kZipError,
                "a damaged directory lists nothing and says so");
    return 0;
  }
  auto table = MemberTable::Read(*directory, &failure);
  fuzz::Check(table != nullptr, "a directory that lists reads");
  std::vector<uint64_t> sizes;
  directory->ForEach([&sizes](uint64_t, const CentralEntry& entry) { sizes.push_back(entry.size); },
                     &failure);
  MemberNames names = table->Names();
  CheckListing(lines, names);
  std::vector<std::string> listed = NameColumns(lines, sizes.size());
  CheckSelection(names, listed);
  CheckListFile(names, listed);
  CheckExtractedFiles(names, listed);
  CheckReportRead(lines, sizes, listed);
  ReadMembers(*table);
  CheckDelete(*table);
  return 0;
}
