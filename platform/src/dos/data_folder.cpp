/*
 * Picks where the program keeps user files: nothing changes when the program's own folder is
 * writable by the user or its host path is unknown; otherwise a per-user folder under
 * XDG_DATA_HOME or HOME is made with its parents and handed to DosFileSystem::UseDataFolder.
 */
#include "platform/data_folder.h"

#include <errno.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "dos_host.h"

namespace platform {
namespace {

bool IsAbsolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

std::string FolderOf(const std::string& host_path) {
  size_t slash = host_path.rfind('/');
  // A path directly under the root gives "/" rather than an empty folder.
  return slash == 0 ? "/" : host_path.substr(0, slash);
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes a host folder and its missing parents, new ones with mode 0700 as the XDG base directory
// rules ask. 0 when it is a folder afterwards, else the errno that stopped it.
int MakeFolders(const std::string& host_folder) {
  if (IsFolder(host_folder)) return 0;
  // The recursion ends at the root or an empty path, neither of which can be made.
  if (host_folder.empty() || host_folder == "/") return ENOENT;
  if (int parent = MakeFolders(FolderOf(host_folder)); parent != 0) return parent;
  // EEXIST from a folder made meanwhile counts as success; from anything else it becomes ENOTDIR.
  if (::mkdir(host_folder.c_str(), 0700) == 0 || (errno == EEXIST && IsFolder(host_folder)))
    return 0;
  return errno == EEXIST ? ENOTDIR : errno;
}

}  // namespace

std::string PerUserFolder(const char* xdg_data_home, const char* home) {
  // Relative values are ignored, so an unset or relative XDG_DATA_HOME falls back to HOME; with
  // neither usable the result is empty.
  if (IsAbsolute(xdg_data_home)) return JoinHostPath(xdg_data_home, "vorb");
  if (IsAbsolute(home)) return JoinHostPath(home, ".local/share/vorb");
  return "";
}

std::string PerUserFolderFromEnvironment() {
  const char* home = std::getenv("HOME");
  // An unset or relative HOME falls back to the account's home in the password database.
  if (!IsAbsolute(home)) {
    const struct passwd* account = ::getpwuid(::getuid());
    home = account ? account->pw_dir : nullptr;
  }
  return PerUserFolder(std::getenv("XDG_DATA_HOME"), home);
}

bool UserMayWriteIn(const std::string& host_folder) {
  // access() asks for the real user, which is who runs the program.
  return ::access(host_folder.c_str(), W_OK | X_OK) == 0;
}

bool ChooseDataFolder(DosFileSystem& dos, std::string* message) {
  DosResult<std::string> program = dos.ProgramHostPath();
  // Returning true with no message keeps the program's own folder in use.
  if (!program.ok() || UserMayWriteIn(FolderOf(program.value))) return true;
  const std::string folder = PerUserFolderFromEnvironment();
  auto fail = [&](std::string_view why) {
    if (message)
      *message = "cannot make the folder for your files, " + folder + ": " + std::string(why);
    return false;
  };
  if (folder.empty()) {
    if (message) *message = "no folder for your files: set HOME or XDG_DATA_HOME";
    return false;
  }
  if (int made = MakeFolders(folder); made != 0) return fail(std::strerror(made));
  DosError used = dos.UseDataFolder(folder);
  if (used != DosError::kNone) return fail(DosErrorMessage(used));
  return true;
}

}  // namespace platform
