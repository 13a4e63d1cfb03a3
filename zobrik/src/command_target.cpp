/*
 * Turns the command line into an archive name: the arguments are joined with single blanks, the
 * tail is trimmed of leading blanks, cut at a carriage return or NUL and upper-cased, and a target
 * DOS cannot hold as written is replaced by its full DOS name.
 */
#include "zobrik/command_target.h"

#include "console/disk_operations.h"
#include "platform/dos_file_system.h"

namespace zobrik {
namespace {

// True when DOS can hold every component as written: an optional drive, then 8.3 names, "." and
// ".." separated by backslashes.
bool DosCanHold(std::string_view path) {
  // A drive prefix goes first, then one leading backslash, so "C:\" alone is left empty and
  // refused.
  if (path.size() >= 2 && path[1] == ':') path.remove_prefix(2);
  if (path.starts_with('\\')) path.remove_prefix(1);
  if (path.empty()) return false;
  for (;;) {
    const size_t end = path.find('\\');
    const std::string_view part = path.substr(0, end);
    if (part != "." && part != ".." && !platform::IsValid83Name(part)) return false;
    if (end == std::string_view::npos) return true;
    path.remove_prefix(end + 1);
  }
}

}  // namespace

std::string CommandTail(const std::vector<std::string>& arguments) {
  std::string tail;
  for (const std::string& argument : arguments) {
    // Compared by address, so a blank goes before every argument but the first even when two
    // arguments are equal strings.
    if (&argument != &arguments.front()) tail += ' ';
    tail += argument;
  }
  return tail;
}

std::string CommandTargetFromTail(std::string_view tail) {
  const size_t start = tail.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  tail.remove_prefix(start);
  tail = tail.substr(0, tail.find_first_of(std::string_view("\r\0", 2)));
  std::string target(tail);
  for (char& c : target)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return target;
}

std::string ArchiveNameForTarget(std::string_view target) {
  if (DosCanHold(target)) return std::string(target);
  return console::FullDosName(target);
}

}  // namespace zobrik
