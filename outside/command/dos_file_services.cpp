/*
 * Passes the interpreter's file requests to the DOS layer in dos_. Each method makes one call
 * there and turns a DOS failure into a message, nullopt, an empty string or an empty list, so
 * callers never handle DOS error codes.
 */
#include "dos_file_services.h"

#include <unistd.h>

namespace outside::command {

std::optional<std::string> DosFileServices::HostPath(std::string_view dos_path) {
  auto resolved = dos_.Resolve(dos_path);
  // Any resolution failure gives nullopt, and the error itself is dropped.
  if (!resolved.ok()) return std::nullopt;
  return resolved.value.host;
}

std::string DosFileServices::MakeDirectory(std::string_view dos_path) {
  platform::DosError error = dos_.MakeDirectory(dos_path);
  return error == platform::DosError::kNone ? std::string() : std::string(DosErrorMessage(error));
}

FileServices::Opened DosFileServices::Open(std::string_view dos_path, bool output, bool append) {
  using platform::OpenMode;
  // Output picks append or write; for input, append is ignored.
  OpenMode mode = !output ? OpenMode::kRead : append ? OpenMode::kAppend : OpenMode::kWrite;
  auto file = dos_.Open(dos_path, mode);
  if (!file.ok()) return Opened{-1, std::string(DosErrorMessage(file.error))};
  // The DOS file closes its descriptor; the caller gets its own.
  int fd = dup(file.value.fd());
  // A failed dup gets one fixed message, whatever the cause.
  if (fd < 0) return Opened{-1, "Too many open files"};
  return Opened{fd, {}};
}

std::string DosFileServices::CurrentDirectory() {
  auto directory = dos_.CurrentDirectory();
  // Callers get an empty string when the directory cannot be read.
  return directory.ok() ? directory.value : std::string();
}

std::vector<FileServices::Match> DosFileServices::MatchEntries(
    const std::string& host_dir, const std::vector<std::string>& names) {
  auto found = dos_.MatchNames(host_dir, names);
  std::vector<Match> matches;
  if (!found.ok()) return matches;
  // Joins with exactly one "/": "/a" and "/a/" both give "/a/name".
  std::string prefix = host_dir.ends_with('/') ? host_dir : host_dir + "/";
  for (const platform::NameMatch& match : found.value) {
    // name_index tells which requested name each match answers.
    matches.push_back(Match{match.name_index, prefix + match.host_name});
  }
  return matches;
}

}  // namespace outside::command
