// Drives, the current directory and DOS path resolution.
#include "platform/dos_file_system.h"

#include <dirent.h>
#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos_host.h"
#include "platform/cp437_unicode.h"

namespace platform {
namespace {

// Gives 0..25 only for an upper-case 'A'..'Z'; any other byte yields an index outside
// drive_directories_.
int DriveIndex(char letter) {
  return letter - 'A';
}

char UpperLetter(char letter) {
  return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

// Resolves symbolic links and dot components so that root prefixes compare against canonical host
// paths; an empty root, or one realpath cannot resolve, is kept as given.
std::string CanonicalRoot(const std::string& root) {
  char resolved[PATH_MAX];
  if (!root.empty() && ::realpath(root.c_str(), resolved) != nullptr) return resolved;
  return root;
}

// The host path below a drive root, as components ("/media/usb/a/b" under "/media/usb" -> a, b).
std::vector<std::string> ComponentsBelow(const std::string& root, std::string_view host) {
  std::vector<std::string> parts;
  // A root of "/" cuts nothing, since every leading slash is then a separator ("/a/b" gives a, b);
  // any other root's length is cut off, so host must lie inside root.
  std::string_view rest = host.substr(root == "/" ? 0 : root.size());
  while (!rest.empty()) {
    size_t start = rest.find_first_not_of('/');
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    size_t end = rest.find('/');
    parts.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
  }
  return parts;
}

}  // namespace

// Sizes must match, then each byte is compared after upper-casing ASCII letters, so "readme.TXT"
// equals "README.txt".
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperLetter(a[i]) != UpperLetter(b[i])) return false;
  }
  return true;
}

namespace {

// A DOS path split into drive, rootedness and components ("\" and "/" both separate).
struct DosPathParts {
  char drive = 0;  // 0: the current drive
  bool rooted = false;
  std::vector<std::string_view> components;  // "" (from "A\\B" or a trailing "\") dropped
};

DosPathParts SplitDosPath(std::string_view path) {
  DosPathParts parts;
  // Any byte followed by ':' counts as a drive prefix; it is upper-cased but not range-checked
  // here, and Resolve rejects letters outside A..Z.
  if (path.size() >= 2 && path[1] == ':') {
    parts.drive = UpperLetter(path[0]);
    path.remove_prefix(2);
  }
  // Rootedness is tested after the drive prefix, so "C:\X" is rooted while "C:X" is relative to
  // C's current directory.
  parts.rooted = !path.empty() && (path[0] == '\\' || path[0] == '/');
  while (!path.empty()) {
    size_t end = path.find_first_of("\\/");
    std::string_view component = path.substr(0, end);
    if (!component.empty()) parts.components.push_back(component);
    path = end == std::string_view::npos ? std::string_view() : path.substr(end + 1);
  }
  return parts;
}

// A name a new file may be created under: no wildcard, no character that DOS never allows in a
// name and no control character.
bool IsCreatableName(std::string_view component) {
  for (char c : component) {
    // Bytes below 0x20 are control characters; the unsigned cast keeps CP437 bytes 0x80 and up
    // from reading as negative and being refused.
    if (static_cast<unsigned char>(c) < 0x20) return false;
    if (std::string_view("*?\"<>|").find(c) != std::string_view::npos) return false;
  }
  return true;
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperLetter(c);
  return upper;
}

// True only for a valid 8.3 name that is already all upper case, which is then its own DOS name.
bool IsAllUpperValid83(std::string_view name) {
  return IsValid83Name(name) && UpperAscii(name) == name;
}

// The letters a data folder of its own may take, in the order they are tried: U (for the user),
// then from Z down, never the floppies' A and B nor C.
constexpr std::string_view kDataFolderLetters = "UZYXWVTSRQPONMLKJIHGFED";

// Inside means root is "/", host equals root, or root is followed by '/', so "/media/usb2" is not
// inside "/media/usb".
bool IsInside(const std::string& root, std::string_view host) {
  return root == "/" || host == root || (host.starts_with(root) && host[root.size()] == '/');
}

struct HostMatch {
  std::string host_name;
  bool is_directory = false;
};

// An entry of `directory` for a DOS path component: the host name byte for byte, else the DOS
// name ignoring case, else the host name ignoring case.
std::optional<HostMatch> FindEntry(const std::string& directory, std::string_view component) {
  // The component's UTF-8 spelling is tried first; a stat hit is the exact match and spares
  // listing the directory.
  std::string host_name = Cp437ToUtf8(component);
  struct stat info;
  if (::stat(JoinHostPath(directory, host_name).c_str(), &info) == 0) {
    return HostMatch{std::move(host_name), S_ISDIR(info.st_mode)};
  }
  // Otherwise the directory's assigned DOS names are searched; a listing that fails counts as not
  // found.
  DosResult<std::vector<NameEntry>> listing = ListNames(directory);
  if (!listing.ok()) return std::nullopt;
  std::string upper = UpperAscii(component);
  const NameEntry* by_host = nullptr;
  for (const NameEntry& entry : listing.value) {
    // A DOS-name match returns at once; a case-insensitive host-name match is only remembered, and
    // the first one in listing order is used when no DOS name matches.
    if (entry.name == upper) return HostMatch{entry.host_name, IsDirectoryEntry(directory, entry)};
    if (!by_host && EqualsIgnoringAsciiCase(entry.host_name, host_name)) by_host = &entry;
  }
  if (by_host) return HostMatch{by_host->host_name, IsDirectoryEntry(directory, *by_host)};
  return std::nullopt;
}

}  // namespace

// Each mapped root is canonicalized; with none mapped the default map is used, and the current
// drive is then taken from the process's working directory.
DosFileSystem::DosFileSystem(DriveMap drives) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (drives.IsMapped(letter)) drives_.Map(letter, CanonicalRoot(drives.Root(letter)));
  }
  if (drives_.FirstDrive() == 0) drives_ = DriveMap::Default();
  SyncWithHost();
}

// A bad VORB_DRIVES value gives nullptr, and the parse error is copied into message when message
// is not null.
std::unique_ptr<DosFileSystem> DosFileSystem::FromEnvironment(std::string* message) {
  DriveMapSetting setting = DriveMapFromEnvironment();
  if (!setting.error.empty()) {
    if (message) *message = setting.error;
    return nullptr;
  }
  return std::make_unique<DosFileSystem>(std::move(setting.drives));
}

// Letters outside A..Z are ignored. Remapping forgets the drive's remembered directory, and if the
// drive was current the choice is reset so SyncWithHost takes it from the cwd again.
void DosFileSystem::MapDrive(char letter, std::string host_root) {
  letter = UpperLetter(letter);
  if (letter < 'A' || letter > 'Z') return;
  drives_.Map(letter, CanonicalRoot(host_root));
  drive_directories_[DriveIndex(letter)].clear();
  if (letter == current_drive_) current_drive_ = 0;
  SyncWithHost();
}

// The current drive follows the process's current directory: kept while the cwd lies on it (two
// drives may nest), otherwise taken from the cwd; a cwd on no drive is moved to the first drive.
std::string DosFileSystem::SyncWithHost() {
  std::string cwd = HostCurrentDirectory();
  if (current_drive_ != 0 && !cwd.empty()) {
    if (IsInside(drives_.Root(current_drive_), cwd)) return cwd;
  }
  // When roots nest, DriveOf picks the longest: a cwd of "/media/usb/x" with C=/ and D=/media/usb
  // gives D.
  current_drive_ = cwd.empty() ? 0 : drives_.DriveOf(cwd);
  if (current_drive_ == 0) {
    current_drive_ = drives_.FirstDrive();
    cwd = drives_.Root(current_drive_);
    // If the chdir to the first drive's root fails, the cwd returned is whatever the host reports,
    // while current_drive_ still names the first drive.
    if (::chdir(cwd.c_str()) != 0) cwd = HostCurrentDirectory();
  }
  return cwd;
}

char DosFileSystem::CurrentDrive() {
  SyncWithHost();
  return current_drive_;
}

// The current drive's directory is the live cwd; another drive's is the one remembered when it was
// left or set by ChangeDirectory, and otherwise its root.
std::string DosFileSystem::DriveDirectory(char letter) {
  std::string cwd = SyncWithHost();
  if (letter == current_drive_) return cwd;
  const std::string& remembered = drive_directories_[DriveIndex(letter)];
  return remembered.empty() ? drives_.Root(letter) : remembered;
}

DosError DosFileSystem::SelectDrive(char letter) {
  letter = UpperLetter(letter);
  if (letter < 'A' || letter > 'Z' || !drives_.IsMapped(letter)) return DosError::kInvalidDrive;
  std::string cwd = SyncWithHost();
  if (letter == current_drive_) return DosError::kNone;
  // The remembered directory is tried first, then the root if it has vanished; only when both fail
  // is the drive not ready, with no state changed.
  std::string target = DriveDirectory(letter);
  if (::chdir(target.c_str()) != 0) {
    target = drives_.Root(letter);
    if (::chdir(target.c_str()) != 0) return DosError::kDriveNotReady;
  }
  // Only after a successful chdir: the drive being left remembers its cwd, and the new drive's
  // memory is cleared because the live cwd now stands for it.
  drive_directories_[DriveIndex(current_drive_)] = cwd;
  drive_directories_[DriveIndex(letter)].clear();
  current_drive_ = letter;
  return DosError::kNone;
}

DosResult<std::string> DosFileSystem::CurrentDirectory(char letter) {
  SyncWithHost();
  // A letter of 0 selects the current drive.
  letter = letter == 0 ? current_drive_ : UpperLetter(letter);
  if (letter < 'A' || letter > 'Z' || !drives_.IsMapped(letter)) {
    return DosResult<std::string>::Fail(DosError::kInvalidDrive);
  }
  return DosPathOn(letter, DriveDirectory(letter));
}

DosError DosFileSystem::ChangeDirectory(std::string_view dos_path) {
  DosResult<ResolvedPath> resolved = Resolve(dos_path);
  if (!resolved.ok()) return resolved.error;
  if (!resolved.value.exists || !resolved.value.is_directory) return DosError::kPathNotFound;
  // On the current drive the change is a real chdir; on any other drive it is only remembered,
  // giving each drive its own current directory.
  if (resolved.value.drive == current_drive_) {
    if (::chdir(resolved.value.host.c_str()) != 0) {
      return ErrorFromErrno(errno, DosError::kPathNotFound);
    }
  } else {
    drive_directories_[DriveIndex(resolved.value.drive)] = resolved.value.host;
  }
  return DosError::kNone;
}

// Ready means the root exists as a directory that can be entered and opened for listing.
bool DosFileSystem::DriveReady(char letter) {
  letter = UpperLetter(letter);
  if (letter < 'A' || letter > 'Z' || !drives_.IsMapped(letter)) return false;
  const std::string& root = drives_.Root(letter);
  struct stat info;
  if (::stat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  if (::access(root.c_str(), X_OK) != 0) return false;
  DIR* listing = ::opendir(root.c_str());
  if (listing == nullptr) return false;
  ::closedir(listing);
  return true;
}

DosResult<ResolvedPath> DosFileSystem::Resolve(std::string_view dos_path) {
  using Result = DosResult<ResolvedPath>;
  // Paths longer than 4096 bytes are refused before any splitting or host access.
  if (dos_path.size() > 4096) return Result::Fail(DosError::kPathTooLong);
  DosPathParts parts = SplitDosPath(dos_path);
  SyncWithHost();
  char drive = parts.drive == 0 ? current_drive_ : parts.drive;
  if (drive < 'A' || drive > 'Z' || !drives_.IsMapped(drive)) {
    return Result::Fail(DosError::kInvalidDrive);
  }
  const std::string& root = drives_.Root(drive);
  // A rooted path starts at the drive root; a relative one starts from that drive's current
  // directory, taken as components below the root.
  std::vector<std::string> below =
      parts.rooted ? std::vector<std::string>() : ComponentsBelow(root, DriveDirectory(drive));

  ResolvedPath resolved;
  resolved.drive = drive;
  resolved.exists = true;
  resolved.is_directory = true;
  for (size_t i = 0; i < parts.components.size(); ++i) {
    std::string_view component = parts.components[i];
    bool last = i + 1 == parts.components.size();
    if (component == ".") continue;
    // ".." at the root is ignored, so "C:\..\X" names "C:\X".
    if (component == "..") {
      if (!below.empty()) below.pop_back();
      continue;
    }
    // NUL with any extension, as the last component, names the null device in any directory,
    // whether or not a host file of that name exists.
    if (last && IsNulDeviceName(component)) {
      resolved.host = "/dev/null";
      resolved.is_directory = false;
      resolved.is_device = true;
      return {std::move(resolved)};
    }
    // The host directory is rebuilt from the root for each component, using the exact host names
    // already matched so later lookups see real spellings.
    std::string directory = root;
    for (const std::string& part : below) directory = JoinHostPath(directory, part);
    std::optional<HostMatch> match = FindEntry(directory, component);
    // Only the last component may be missing: "C:\DOCS\NEW.TXT" with DOCS present resolves with
    // exists false, while a missing middle component is path not found.
    if (!match) {
      if (!last) return Result::Fail(DosError::kPathNotFound);
      if (!IsCreatableName(component)) return Result::Fail(DosError::kInvalidName);
      // With no host entry to give it a spelling, the new name is the CP437 text converted to
      // UTF-8.
      below.push_back(Cp437ToUtf8(component));
      resolved.exists = false;
      resolved.is_directory = false;
      break;
    }
    // A file used as a directory, as in "README.TXT\X", fails as path not found.
    if (!last && !match->is_directory) return Result::Fail(DosError::kPathNotFound);
    below.push_back(std::move(match->host_name));
    resolved.is_directory = match->is_directory;
  }
  resolved.host = root;
  for (const std::string& part : below) resolved.host = JoinHostPath(resolved.host, part);
  return {std::move(resolved)};
}

DosResult<std::string> DosFileSystem::DosPathOf(std::string_view host_path) {
  char drive = drives_.DriveOf(host_path);
  // A host path under no mapped root has no DOS path.
  if (drive == 0) return DosResult<std::string>::Fail(DosError::kPathNotFound);
  return DosPathOn(drive, host_path);
}

// "C:\UTIL\ZOBRIK.EXE" for a host path on drive C; each component by its DOS name.
DosResult<std::string> DosFileSystem::DosPathOn(char drive, std::string_view host_path) {
  const std::string& root = drives_.Root(drive);
  // The drive must be mapped; the root of drive C alone gives "C:\".
  std::string dos = std::string(1, drive) + ":\\";
  std::string directory = root;
  bool first = true;
  for (const std::string& part : ComponentsBelow(root, host_path)) {
    std::string name;
    // The common case of an upper-case valid 8.3 name skips listing the directory.
    if (IsAllUpperValid83(part) && !IsNulDeviceName(part)) {
      name = part;  // sorts before every other spelling of itself, so it keeps its own name
    } else {
      DosResult<std::vector<NameEntry>> listing = ListNames(directory);
      if (!listing.ok()) return DosResult<std::string>::Fail(listing.error);
      // Otherwise the directory is listed and the DOS name assigned to this exact host name is
      // used; a name absent from the listing fails the whole path.
      for (const NameEntry& entry : listing.value) {
        if (entry.host_name == part) name = entry.name;
      }
      if (name.empty()) return DosResult<std::string>::Fail(DosError::kPathNotFound);
    }
    // Host components util and zobrik under C=/ build "C:\" then "UTIL" then "\ZOBRIK".
    if (!first) dos += '\\';
    dos += name;
    first = false;
    directory = JoinHostPath(directory, part);
  }
  return {std::move(dos)};
}

DosResult<std::string> DosFileSystem::ProgramHostPath() const {
  // A program_host_path_ that is set takes precedence over the /proc/self/exe link.
  if (!program_host_path_.empty()) return {program_host_path_};
  char buffer[PATH_MAX];
  // readlink leaves the buffer unterminated, so the returned length bounds the string; a failure
  // or an empty result counts as file not found.
  ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return DosResult<std::string>::Fail(DosError::kFileNotFound);
  return {std::string(buffer, static_cast<size_t>(length))};
}

DosResult<std::string> DosFileSystem::ProgramPath() {
  DosResult<std::string> host = ProgramHostPath();
  if (!host.ok()) return host;
  DosResult<std::string> path = DosPathOf(host.value);
  // The programs' host files have no extension (zobrik); DOS knows a program as ZOBRIK.EXE.
  if (path.ok() && path.value.find('.', path.value.rfind('\\')) == std::string::npos) {
    path.value += ".EXE";
  }
  return path;
}

// A drive already rooted at the folder is reused, else the first free letter of kDataFolderLetters
// is mapped to it; data_directory_ always ends with a backslash.
DosError DosFileSystem::UseDataFolder(const std::string& host_folder) {
  const std::string folder = CanonicalRoot(host_folder);
  char letter = 0;
  for (char candidate = 'A'; candidate <= 'Z' && letter == 0; ++candidate) {
    if (drives_.Root(candidate) == folder) letter = candidate;
  }
  for (char candidate : kDataFolderLetters) {
    if (letter == 0 && !drives_.IsMapped(candidate)) letter = candidate;
  }
  // With every preferred letter taken, the folder must lie under a mapped root and is reached by
  // its path there, such as "C:\HOME\DATA\"; otherwise DosPathOf's error is returned.
  if (letter == 0) {
    DosResult<std::string> path = DosPathOf(folder);
    if (!path.ok()) return path.error;
    data_directory_ = path.value.ends_with('\\') ? path.value : path.value + "\\";
    return DosError::kNone;
  }
  // The remap is skipped when the letter already points at the folder, so that drive keeps its
  // remembered directory.
  if (drives_.Root(letter) != folder) MapDrive(letter, folder);
  data_directory_ = std::string(1, letter) + ":\\";
  return DosError::kNone;
}

}  // namespace platform
