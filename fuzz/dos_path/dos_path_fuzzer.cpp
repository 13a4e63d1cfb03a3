// DOS paths and patterns (one a line of the input) resolved on a small tree of awkward host names:
// C: is the tree, D: a folder in it, the current directory another. What resolves stays on its
// drive, exists as said, and has a DOS path that leads back to it; every name a search finds
// leads back to its entry. Each line is also read as a VORB_DRIVES setting.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/dos_file_system.h"
#include "private_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::DosFileSystem;
using platform::DosResult;
using platform::ResolvedPath;

constexpr size_t kMostLines = 16;  // a bound on the work of one input

// Set up once in LLVMFuzzerInitialize and shared by every input: the host tree, and the DOS file
// system whose drives C: and D: map into it.
fs::path tree;
std::unique_ptr<DosFileSystem> dos;

void MakeTree() {
  tree = fuzz::MakePrivateFolder("dos_path_fuzz");
  // create_directories also makes the nested "Deep/er/est" and gives the files below their parent
  // folders (UTIL, sub dir, NUL.D), because an ofstream creates no directory.
  for (const char* name : {"sub dir", "UTIL", "util.d", "Deep/er/est", ".config", "NUL.D"}) {
    fs::create_directories(tree / name);
  }
  // Several host names here compete for one DOS name: three spellings of README.TXT, two
  // Inner.Zip, a ~1 name beside a long name of the same stem. Others are a device name, names
  // starting with "-" or "@", a non-ASCII byte and command-line punctuation.
  for (const char* name : {"README.TXT",
                           "readme.txt",
                           "ReadMe.Txt",
                           "Long File Name.zip",
                           "Long File Name 2.zip",
                           "a.b.c",
                           "NUL",
                           "nul.txt",
                           "-option",
                           "@list",
                           "\xc3\x84rger.txt",
                           "ARCHIVE~1.ZIP",
                           "archive file.zip",
                           "UTIL/ZOBRIK",
                           "sub dir/inner.zip",
                           "sub dir/Inner.Zip",
                           ".hidden",
                           "Deep/er/est/x",
                           "NUL.D/NUL",
                           "semi;colon",
                           "brack[et]"}) {
    // Each file holds its own name as its contents.
    std::ofstream(tree / name) << name;
  }
  // "link" leads to a directory inside the tree. "dangling" leads nowhere, so lstat finds it while
  // stat fails.
  fs::create_directory_symlink("sub dir", tree / "link");
  fs::create_symlink("nowhere", tree / "dangling");
}

std::string Root(char drive) {
  return dos->drives().Root(drive);
}

// The root must end at a "/" boundary: with root "/t/sub dir", host "/t/sub dirt" fails because
// host[root.size()] is 't'. starts_with plus host != root ensures that index is in range.
bool IsInside(const std::string& root, const std::string& host) {
  return host == root || (host.starts_with(root) && host[root.size()] == '/');
}

void CheckResolved(const ResolvedPath& path) {
  fuzz::Check(path.drive >= 'A' && path.drive <= 'Z' && !Root(path.drive).empty(),
              "a path resolves on a mapped drive");
  // The device lies outside every drive root, so the containment and existence checks are skipped
  // for it.
  if (path.is_device) {
    fuzz::Check(path.host == "/dev/null", "the null device is /dev/null");
    return;
  }
  fuzz::Check(IsInside(Root(path.drive), path.host), "a path never leaves its drive");
  struct stat info {};
  // lstat, so a dangling link counts as existing. stat is used only for the directory test, where
  // it can fail.
  fuzz::Check((lstat(path.host.c_str(), &info) == 0) == path.exists, "a path exists as said");
  if (path.exists && stat(path.host.c_str(), &info) == 0) {
    fuzz::Check(S_ISDIR(info.st_mode) == path.is_directory, "a directory is said to be one");
  }
  if (!path.exists) return;
  // Round trip: the entry's DOS path must resolve back to the same host path.
  DosResult<std::string> dos_path = dos->DosPathOf(path.host);
  fuzz::Check(dos_path.ok(), "an existing entry has a DOS path");
  DosResult<ResolvedPath> again = dos->Resolve(dos_path.value);
  fuzz::Check(again.ok() && again.value.host == path.host, "an entry's DOS path leads back to it");
}

// Each entry a search finds can be reached by the name it was found under.
void CheckFound(std::string_view pattern) {
  auto found = dos->Find(pattern, platform::kAttrHidden | platform::kAttrDirectory);
  if (!found.ok() || found.value.empty()) return;
  // Everything up to and including the last "\", "/" or ":": "D:X\*.ZIP" gives "D:X\"; a pattern
  // with none of them gives the empty string.
  std::string_view directory = pattern.substr(0, pattern.find_last_of("\\/:") + 1);
  DosResult<ResolvedPath> folder = dos->Resolve(directory);
  fuzz::Check(folder.ok(), "a searched directory resolves");
  std::string host_folder = folder.value.host;
  // Found host names are appended to the folder, which may already end with "/".
  if (!host_folder.ends_with('/')) host_folder += '/';
  for (const platform::DosEntry& entry : found.value) {
    DosResult<ResolvedPath> path = dos->Resolve(std::string(directory) + entry.name);
    fuzz::Check(path.ok() && path.value.host == host_folder + entry.host_name,
                "a name found leads to the entry found");
  }
}

void CheckDriveSetting(std::string_view text) {
  std::string message;
  auto drives = platform::DriveMap::Parse(text, &message);
  if (drives) {
    fuzz::Check(drives->FirstDrive() != 0, "a drive setting maps a drive");
  } else {
    fuzz::Check(message.starts_with("VORB_DRIVES: "), "a refused setting names the variable");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  MakeTree();
  // The current directory is neither drive's root, so relative paths resolve apart from C: and D:.
  fuzz::Check(chdir((tree / "Deep").c_str()) == 0, "the current directory can be entered");
  platform::DriveMap drives;
  drives.Map('C', tree.string());
  drives.Map('D', (tree / "sub dir").string());
  dos = std::make_unique<DosFileSystem>(drives);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // pos <= size lets a last empty line be read, as when the input is empty or ends with "\n". The
  // find's npos falls back to size through min.
  for (size_t line = 0, pos = 0; line < kMostLines && pos <= bytes.size(); ++line) {
    size_t end = std::min(bytes.find('\n', pos), bytes.size());
    std::string_view text = bytes.substr(pos, end - pos);
    pos = end + 1;
    DosResult<ResolvedPath> resolved = dos->Resolve(text);
    if (resolved.ok()) CheckResolved(resolved.value);
    CheckFound(text);
    CheckDriveSetting(text);
  }
  return 0;
}
