#include "host_paths.h"

#include <memory>

#include "platform/dos_file_system.h"

namespace outside {
namespace {

std::unique_ptr<platform::DosFileSystem>& FileSystem() {
  static std::unique_ptr<platform::DosFileSystem> dos;
  return dos;
}

}  // namespace

bool StartDosFileServices(std::string* message) {
  FileSystem() = platform::DosFileSystem::FromEnvironment(message);
  return FileSystem() != nullptr;
}

std::string HostPath(std::string_view name) {
  if (FileSystem()) {
    const auto resolved = FileSystem()->Resolve(name);
    if (resolved.ok()) return resolved.value.host;
  }
  // A path the DOS services cannot resolve (a directory on the way is missing): opening it then
  // fails as "not found".
  return std::string(name);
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
