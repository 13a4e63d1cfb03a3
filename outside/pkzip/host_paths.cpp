#include "host_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <memory>

#include "platform/archive_names.h"
#include "platform/cp437_unicode.h"
#include "platform/dos_file_system.h"

namespace outside {
namespace {

std::unique_ptr<platform::DosFileSystem>& FileSystem() {
  static std::unique_ptr<platform::DosFileSystem> dos;
  return dos;
}

// The folder the program was started in, and whether the DOS file services left it.
struct Start {
  std::string folder;
  bool left = false;
};

Start& TheStart() {
  static Start start;
  return start;
}

std::string CurrentFolder() {
  char path[PATH_MAX];
  return getcwd(path, sizeof path) ? std::string(path) : std::string();
}

// A host path as the word means it: from the folder the program was started in.
std::string InStartFolder(std::string_view word) {
  const Start& start = TheStart();
  if (word.empty() || word[0] == '/' || !start.left) return std::string(word);
  return start.folder + "/" + std::string(word);
}

bool HasHighBytes(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

}  // namespace

bool StartDosFileServices(std::string* message) {
  TheStart().folder = CurrentFolder();
  FileSystem() = platform::DosFileSystem::FromEnvironment(message);
  TheStart().left = !TheStart().folder.empty() && CurrentFolder() != TheStart().folder;
  return FileSystem() != nullptr;
}

std::string HostPath(std::string_view word) {
  const std::string as_host = InStartFolder(word);
  struct stat info;
  if (word.empty() || stat(as_host.c_str(), &info) == 0 || !FileSystem()) return as_host;
  std::string dos_path(word);
  if (HasHighBytes(word) && platform::IsValidUtf8(word)) {
    // Typed in a UTF-8 terminal: the DOS name is in the PC's characters. A character the PC
    // lacks can be in no DOS name.
    std::optional<std::string> cp437 = platform::Cp437FromUtf8(word);
    if (!cp437) return as_host;
    dos_path = std::move(*cp437);
  }
  // A path the DOS services cannot resolve (a folder on the way is missing) is used as it was
  // written: opening it then fails as "not found", and the message names it.
  const auto resolved = FileSystem()->Resolve(dos_path);
  return resolved.ok() ? resolved.value.host : as_host;
}

std::string StartFolder() {
  return TheStart().left ? TheStart().folder : std::string(".");
}

std::string ArchiveName(std::string_view word) {
  struct stat info;
  if (!word.empty() && stat(InStartFolder(word).c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
    return std::string(word);
  }
  return WithZipExtension(word);
}

std::string WithZipExtension(std::string_view archive_name) {
  const size_t last_part = archive_name.find_last_of("\\/:");
  const std::string_view base =
      last_part == std::string_view::npos ? archive_name : archive_name.substr(last_part + 1);
  std::string result(archive_name);
  if (!base.empty() && base.find('.') == std::string_view::npos) result += ".ZIP";
  return result;
}

}  // namespace outside
