#include "listed_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/dos_file_system.h"

namespace outside {

ListedFile FindListedFile(const std::string& name) {
  // Looked up before the DOS file services start: they move a current folder that lies on no
  // mapped drive, and a relative host path would then name another file.
  struct stat entry {};
  if (!name.empty() && stat(name.c_str(), &entry) == 0) return {name, ""};
  std::string message;
  auto dos = platform::DosFileSystem::FromEnvironment(&message);
  if (!dos) return {"", message};
  const auto resolved = dos->Resolve(name);
  if (!resolved.ok()) {
    return {"", CannotReadMessage(name, std::string(platform::DosErrorMessage(resolved.error)))};
  }
  if (!resolved.value.exists) {
    return {"", CannotReadMessage(resolved.value.host, std::strerror(ENOENT))};
  }
  return {resolved.value.host, ""};
}

std::string CannotReadMessage(const std::string& path, const std::string& reason) {
  return "LIST: cannot read " + path + ": " + reason;
}

}  // namespace outside
