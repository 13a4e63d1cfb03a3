// Listing host directories with DOS names, and find first/next over them.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "dos_host.h"
#include "platform/dos_file_system.h"

namespace platform {
namespace {

bool IsHiddenName(std::string_view host_name) {
  // A leading dot, as in ".profile", marks the entry hidden.
  return !host_name.empty() && host_name[0] == '.';
}

// "C:\UTIL\*.ZIP" -> ("C:\UTIL\", "*.ZIP"); "C:*.*" -> ("C:", "*.*"); "*.ZIP" -> ("", "*.ZIP").
std::pair<std::string_view, std::string_view> SplitPattern(std::string_view pattern) {
  size_t last = pattern.find_last_of("\\/:");
  if (last == std::string_view::npos) return {std::string_view(), pattern};
  return {pattern.substr(0, last + 1), pattern.substr(last + 1)};
}

}  // namespace

std::string JoinHostPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  // A slash is added only when missing, so an empty directory gives "/name".
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

std::string HostCurrentDirectory() {
  char buffer[PATH_MAX];
  // An empty string when getcwd fails, such as for a path longer than PATH_MAX.
  return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

DosResult<std::vector<NameEntry>> ListNames(const std::string& directory) {
  using Result = DosResult<std::vector<NameEntry>>;
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return Result::Fail(ErrorFromErrno(errno, DosError::kPathNotFound));
  std::vector<NameEntry> entries;
  // readdir returns null both at the end and on error, so errno is cleared first and read after
  // the loop to tell the two apart.
  errno = 0;
  while (const dirent* item = ::readdir(dir)) {
    std::string_view name = item->d_name;
    if (name == "." || name == "..") continue;
    // The DOS name is filled in below, once all host names are known.
    entries.push_back(NameEntry{std::string(), std::string(name), item->d_type});
  }
  int read_error = errno;
  ::closedir(dir);
  if (read_error != 0) return Result::Fail(ErrorFromErrno(read_error, DosError::kReadFault));
  // Sorting by host name bytes hands AssignDosNames the same order for the same names whatever
  // order readdir gave; its results line up with the entries by index.
  std::sort(entries.begin(), entries.end(),
            [](const NameEntry& a, const NameEntry& b) { return a.host_name < b.host_name; });
  std::vector<std::string> host_names;
  host_names.reserve(entries.size());
  for (const NameEntry& entry : entries) host_names.push_back(entry.host_name);
  std::vector<std::string> names = AssignDosNames(host_names);
  for (size_t i = 0; i < entries.size(); ++i) entries[i].name = std::move(names[i]);
  return {std::move(entries)};
}

bool IsDirectoryEntry(const std::string& directory, const NameEntry& entry) {
  // d_type settles most entries; only links, which stat follows, and entries of unknown type need
  // a stat call.
  if (entry.type == DT_DIR) return true;
  if (entry.type != DT_LNK && entry.type != DT_UNKNOWN) return false;
  struct stat info;
  return ::stat(JoinHostPath(directory, entry.host_name).c_str(), &info) == 0 &&
         S_ISDIR(info.st_mode);
}

uint8_t AttributesOf(std::string_view host_name, const struct stat& info) {
  // Every non-directory is marked archive; read-only follows the owner's write bit alone, ignoring
  // group and other bits.
  uint8_t attributes = S_ISDIR(info.st_mode) ? kAttrDirectory : kAttrArchive;
  if ((info.st_mode & S_IWUSR) == 0) attributes |= kAttrReadOnly;
  if (IsHiddenName(host_name)) attributes |= kAttrHidden;
  return attributes;
}

std::optional<DosEntry> Examine(int directory_fd, const NameEntry& entry) {
  struct stat info;
  // Flag 0 follows symbolic links, so a link is reported as what it points to; a dangling link, or
  // an fd of -1 from a failed directory open, fails here and the entry is left out.
  if (::fstatat(directory_fd, entry.host_name.c_str(), &info, 0) != 0) return std::nullopt;
  // Pipes, sockets and devices are no files a DOS program could use (reading one may block).
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) return std::nullopt;
  // Directories report size 0; the time is the host's modification time in seconds.
  return DosEntry{entry.name, entry.host_name, AttributesOf(entry.host_name, info),
                  S_ISDIR(info.st_mode) ? 0 : static_cast<int64_t>(info.st_size),
                  static_cast<int64_t>(info.st_mtime)};
}

DirectoryHandle::DirectoryHandle(const std::string& directory)
    : fd_(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

DirectoryHandle::~DirectoryHandle() {
  if (fd_ >= 0) ::close(fd_);
}

DosResult<std::vector<DosEntry>> DosFileSystem::ListDirectory(std::string_view host_directory) {
  std::string directory(host_directory);
  DosResult<std::vector<NameEntry>> names = ListNames(directory);
  if (!names.ok()) return DosResult<std::vector<DosEntry>>::Fail(names.error);
  // The names come from one read of the directory and the handle from a later open, so entries
  // removed in between are dropped by Examine.
  DirectoryHandle handle(directory);
  std::vector<DosEntry> entries;
  entries.reserve(names.value.size());
  // Order follows ListNames, by host name; pipes, sockets and devices are left out.
  for (const NameEntry& name : names.value) {
    if (std::optional<DosEntry> entry = Examine(handle.fd(), name)) entries.push_back(*entry);
  }
  return {std::move(entries)};
}

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Sizes are compared first, so strncasecmp compares names of equal length only.
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

void AddMatches(const std::vector<std::string>& names, std::string_view dos_name,
                std::string_view host_name, std::vector<NameMatch>& matches) {
  for (size_t i = 0; i < names.size(); ++i) {
    // A host name matching several requested names gives one match for each, recorded by the
    // requested name's index.
    if (SameIgnoringCase(names[i], host_name) || SameIgnoringCase(names[i], dos_name)) {
      matches.push_back(NameMatch{i, std::string(host_name)});
    }
  }
}

}  // namespace

DosResult<std::vector<NameMatch>> DosFileSystem::MatchNames(std::string_view host_directory,
                                                            const std::vector<std::string>& names) {
  using Result = DosResult<std::vector<NameMatch>>;
  std::string directory(host_directory);
  std::vector<NameMatch> matches;
  // Only when a requested name holds '~' are DOS names assigned and compared; otherwise host names
  // alone are matched in one plain directory read, with no sort or name assignment.
  bool aliases = std::any_of(names.begin(), names.end(),
                             [](const std::string& name) { return name.find('~') != name.npos; });
  if (aliases) {
    DosResult<std::vector<NameEntry>> listed = ListNames(directory);
    if (!listed.ok()) return Result::Fail(listed.error);
    for (const NameEntry& entry : listed.value)
      AddMatches(names, entry.name, entry.host_name, matches);
  } else {
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return Result::Fail(ErrorFromErrno(errno, DosError::kPathNotFound));
    errno = 0;
    while (const dirent* item = ::readdir(dir)) {
      std::string_view name = item->d_name;
      if (name != "." && name != "..") AddMatches(names, {}, name, matches);
    }
    int read_error = errno;
    ::closedir(dir);
    if (read_error != 0) return Result::Fail(ErrorFromErrno(read_error, DosError::kReadFault));
  }
  // Matches come grouped by requested name in request order, and several host names matching one
  // name, such as case variants, follow in host name byte order.
  std::sort(matches.begin(), matches.end(), [](const NameMatch& a, const NameMatch& b) {
    return a.name_index != b.name_index ? a.name_index < b.name_index : a.host_name < b.host_name;
  });
  return {std::move(matches)};
}

DosResult<std::vector<DosEntry>> DosFileSystem::Find(std::string_view pattern,
                                                     uint8_t search_attributes) {
  return FindEntries(pattern, search_attributes, /*details=*/true);
}

DosResult<std::vector<std::string>> DosFileSystem::FindNames(std::string_view pattern,
                                                             uint8_t search_attributes) {
  auto found = FindEntries(pattern, search_attributes, /*details=*/false);
  if (!found.ok()) return DosResult<std::vector<std::string>>::Fail(found.error);
  std::vector<std::string> names;
  names.reserve(found.value.size());
  // Only the DOS names are kept, moved out of the found entries.
  for (DosEntry& entry : found.value) names.push_back(std::move(entry.name));
  return {std::move(names)};
}

// Find first/next. Without details, a regular file or directory that readdir already named as one
// is not examined further (a listing of thousands of names then costs one directory read).
DosResult<std::vector<DosEntry>> DosFileSystem::FindEntries(std::string_view pattern,
                                                            uint8_t search_attributes,
                                                            bool details) {
  using Result = DosResult<std::vector<DosEntry>>;
  auto [directory_part, name_pattern] = SplitPattern(pattern);
  DosResult<ResolvedPath> directory = Resolve(directory_part);
  if (!directory.ok()) return Result::Fail(directory.error);
  // A directory part that names a file or nothing fails as path not found.
  if (!directory.value.exists || !directory.value.is_directory) {
    return Result::Fail(DosError::kPathNotFound);
  }
  std::vector<DosEntry> found;
  // An empty name pattern, as in "C:\UTIL\", finds nothing without being an error.
  if (name_pattern.empty()) return {std::move(found)};
  const std::string& host = directory.value.host;
  DosResult<std::vector<NameEntry>> names = ListNames(host);
  if (!names.ok()) return Result::Fail(names.error);
  // Either the hidden or the system search bit admits dot names; nothing here is ever marked
  // system.
  bool with_hidden = (search_attributes & (kAttrHidden | kAttrSystem)) != 0;
  bool with_directories = (search_attributes & kAttrDirectory) != 0;
  DirectoryHandle handle(host);
  for (NameEntry& name : names.value) {
    if (!DosWildcardMatch(name_pattern, name.name)) continue;
    if (!with_hidden && IsHiddenName(name.host_name)) continue;
    // Entries readdir named as directories are dropped before any stat; links and unknown types
    // are checked after Examine.
    if (!with_directories && name.type == DT_DIR) continue;
    if (!details && name.type == DT_REG) {
      // Only the two names and the archive attribute are filled; read-only, size and time are not
      // looked up.
      found.push_back(DosEntry{std::move(name.name), std::move(name.host_name), kAttrArchive});
      continue;
    }
    std::optional<DosEntry> entry = Examine(handle.fd(), name);
    if (!entry) continue;
    // Catches a link or an entry of unknown type that Examine found to be a directory.
    if (!with_directories && (entry->attributes & kAttrDirectory)) continue;
    found.push_back(std::move(*entry));
  }
  return {std::move(found)};
}

}  // namespace platform
