// Where PKUNZIP put a member: the host file its naming rule gives, found by its DOS name.
#include <sys/stat.h>

#include "dos_host.h"
#include "platform/archive_names.h"
#include "platform/dos_file_system.h"

namespace platform {
namespace {

bool IsRegularFile(const std::string& host_path) {
  struct stat info;
  return ::lstat(host_path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The file of that host name in the directory; one that differs in ASCII case only when there is
// none of the very name (an extraction takes a name typed in another case for its member).
std::string FindHostFile(const std::string& directory, const std::string& host_name) {
  std::string path = JoinHostPath(directory, host_name);
  if (IsRegularFile(path)) return path;
  DosResult<std::vector<NameEntry>> listing = ListNames(directory);
  if (!listing.ok()) return {};
  for (const NameEntry& entry : listing.value) {
    if (!EqualsIgnoringAsciiCase(entry.host_name, host_name)) continue;
    path = JoinHostPath(directory, entry.host_name);
    if (IsRegularFile(path)) return path;
  }
  return {};
}

}  // namespace

DosResult<std::string> DosFileSystem::FindExtractedFile(std::string_view dos_directory,
                                                        std::string_view list_name) {
  using Result = DosResult<std::string>;
  DosResult<ResolvedPath> directory = Resolve(dos_directory);
  if (!directory.ok()) return Result::Fail(directory.error);
  if (!directory.value.exists || !directory.value.is_directory) {
    return Result::Fail(DosError::kPathNotFound);
  }
  const std::string host_name = ExtractedFileNameFor(list_name);
  if (host_name.empty()) return Result::Fail(DosError::kFileNotFound);
  const std::string path = FindHostFile(directory.value.host, host_name);
  if (path.empty()) return Result::Fail(DosError::kFileNotFound);
  return DosPathOf(path);
}

}  // namespace platform
