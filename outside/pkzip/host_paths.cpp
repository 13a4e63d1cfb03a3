#include "host_paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <memory>

namespace outside {
namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The entry of a host directory whose name equals the component ignoring case, or the component
// as written when none does.
std::string FindIgnoringCase(const std::string& directory, const std::string& component) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.empty() ? "." : directory.c_str()),
                                          closedir);
  if (!dir) return component;
  while (const dirent* entry = readdir(dir.get())) {
    if (strcasecmp(entry->d_name, component.c_str()) == 0) return entry->d_name;
  }
  return component;
}

// DOS path to host path: a drive letter names the host root, "\" separates, and each component
// matches a host entry ignoring case.
std::string ResolveDos(std::string_view dos_path) {
  std::string path;
  if (dos_path.size() >= 2 && dos_path[1] == ':') {
    dos_path.remove_prefix(2);
    if (dos_path.empty() || (dos_path[0] != '\\' && dos_path[0] != '/')) path = ".";
  }
  if (!dos_path.empty() && (dos_path[0] == '\\' || dos_path[0] == '/')) path = "/";
  size_t start = 0;
  while (start <= dos_path.size()) {
    size_t end = dos_path.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = dos_path.size();
    const std::string component(dos_path.substr(start, end - start));
    if (!component.empty()) {
      if (!path.empty() && path.back() != '/') path += '/';
      path += FindIgnoringCase(path, component);
    }
    start = end + 1;
  }
  return path.empty() ? "." : path;
}

}  // namespace

std::string HostPath(std::string_view name) {
  const std::string as_given(name);
  if (Exists(as_given)) return as_given;
  return ResolveDos(name);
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
