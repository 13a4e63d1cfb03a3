#include "dos_file_services.h"

#include <strings.h>
#include <unistd.h>

namespace outside::command {

std::optional<std::string> DosFileServices::HostPath(std::string_view dos_path) {
  auto resolved = dos_.Resolve(dos_path);
  if (!resolved.ok()) return std::nullopt;
  return resolved.value.host;
}

std::string DosFileServices::MakeDirectory(std::string_view dos_path) {
  platform::DosError error = dos_.MakeDirectory(dos_path);
  return error == platform::DosError::kNone ? std::string() : std::string(DosErrorMessage(error));
}

FileServices::Opened DosFileServices::Open(std::string_view dos_path, bool output, bool append) {
  using platform::OpenMode;
  OpenMode mode = !output ? OpenMode::kRead : append ? OpenMode::kAppend : OpenMode::kWrite;
  auto file = dos_.Open(dos_path, mode);
  if (!file.ok()) return Opened{-1, std::string(DosErrorMessage(file.error))};
  // The DOS file closes its descriptor; the caller gets its own.
  int fd = dup(file.value.fd());
  if (fd < 0) return Opened{-1, "Too many open files"};
  return Opened{fd, {}};
}

std::string DosFileServices::CurrentDirectory() {
  auto directory = dos_.CurrentDirectory();
  return directory.ok() ? directory.value : std::string();
}

std::optional<std::string> DosFileServices::FindEntry(const std::string& host_dir,
                                                      std::string_view name) {
  auto entries = dos_.ListDirectory(host_dir);
  if (!entries.ok()) return std::nullopt;
  std::string wanted(name);
  for (const auto& entry : entries.value) {
    if (strcasecmp(entry.name.c_str(), wanted.c_str()) == 0 ||
        strcasecmp(entry.host_name.c_str(), wanted.c_str()) == 0) {
      return host_dir + (host_dir.ends_with('/') ? "" : "/") + entry.host_name;
    }
  }
  return std::nullopt;
}

}  // namespace outside::command
