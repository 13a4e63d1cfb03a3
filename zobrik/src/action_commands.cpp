/*
 * Builds the PKUNZIP and PKZIP -d command lines from the archive name, the list file and the
 * password. Both commands share the archive-and-list part, in which the archive name loses its
 * trailing blanks. The password word is added only when a password is set.
 */
#include "zobrik/action_commands.h"

namespace zobrik {
namespace {

std::string PasswordWord(std::string_view password) {
  if (password.empty()) return {};
  return "-s" + std::string(password) + " ";
}

// ARCHIVE @LISTFILE
std::string ArchiveAndList(std::string_view archive_name, std::string_view list_file) {
  return std::string(TrimmedArchiveName(archive_name)) + " @" + std::string(list_file);
}

}  // namespace

// Example: "A.ZIP   " has its last non-blank at index 4, so 4 + 1 = 5 characters give "A.ZIP". An
// empty or all-blank name finds npos, and npos + 1 wraps to 0, giving the empty text.
std::string_view TrimmedArchiveName(std::string_view archive_name) {
  return archive_name.substr(0, archive_name.find_last_not_of(' ') + 1);
}

std::string UnzipCommand(std::string_view archive_name, std::string_view list_file,
                         std::string_view password, std::string_view target) {
  return "PKUNZIP " + PasswordWord(password) + ArchiveAndList(archive_name, list_file) + " " +
         std::string(target);
}

std::string DeleteCommand(std::string_view archive_name, std::string_view list_file,
                          std::string_view password) {
  return "PKZIP -d " + PasswordWord(password) + ArchiveAndList(archive_name, list_file);
}

}  // namespace zobrik
