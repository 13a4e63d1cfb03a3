// Archive bytes into the PKZIP and PKUNZIP stand-ins' reading of them: the archive opened (or
// refused with a code and a message), its listing laid out for ZOBRIK's fixed columns, its members
// selected by name, and the host file name each would be extracted under.
//
// What ZOBRIK relies on is checked: the listing has no line break or control character inside a
// line and one line a member; "*" selects every file member; no host file name leaves the target
// directory.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "listing.h"
#include "member_names.h"
#include "member_selection.h"
#include "private_folder.h"
#include "zip_archive.h"

namespace {

using namespace outside;

constexpr size_t kNameColumn = 62;   // where a member line's name begins (1-based)
constexpr size_t kLinesAround = 10;  // the listing's lines besides the member lines

std::string folder;  // a private folder holding the archive of the run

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
      fuzz::Check(c >= 0x20, "no listing line holds a line break or a control character");
    }
  }
  for (size_t i = 0; i < members.size(); ++i) {
    fuzz::Check(lines[8 + i].size() >= kNameColumn, "a member line reaches its name column");
  }
}

void CheckHostNames(const std::vector<Member>& members) {
  for (const Member& member : members) {
    std::string name = HostFileName(member.raw_name);
    if (name.empty()) continue;
    fuzz::Check(name != "." && name != ".." &&
                    name.find_first_of(std::string_view("/\0", 2)) == std::string::npos,
                "a member is written inside the target directory");
  }
}

// "*" names every file member, unless a member is itself named "*" (it is then that member).
void CheckEverything(const ZipArchive& archive) {
  Matches all = MatchMembers({"*"}, archive);
  for (size_t i = 0; i < archive.count(); ++i) {
    if (DisplayName(archive.RawName(i)) == "*" || LastPart(DisplayName(archive.RawName(i))) == "*")
      return;
  }
  fuzz::Check(all.members == FileMembers(archive), "\"*\" selects every file member");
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
  CheckHostNames(members);
  CheckEverything(*archive);
  return 0;
}
