// The DOS file services of the PC: drive letters mapped to host directories, DOS paths resolved to
// host paths, 8.3 names for every host entry, find first/next, attributes and files opened by DOS
// path.
//
// The programs think in DOS paths (C:\UTIL\ZBLST$.LS$), 8.3 names and drive letters; the host holds
// long, mixed-case UTF-8 names. This layer is the only place where the two meet.
//
// Drives. Letters map to host directories from VORB_DRIVES ("C=/;D=/media/usb"); without it C: is
// the host root, so every host path has a DOS name. The current drive and directory follow the
// process's current directory: the current DOS directory is always the host cwd. Selecting another
// drive remembers the directory left on the old drive and enters the one last used on the new
// drive (its root at first), as DOS keeps a current directory per drive.
//
// Resolution. A DOS path (absolute "C:\A\B", drive-relative "C:A", rooted "\A", relative "A\B";
// "\" or "/" separators; "." and ".." lexically, ".." at a root stays at the root) is resolved one
// component at a time in its host directory. An entry matches a component when, in this order of
// preference: its host name equals the component byte for byte; its DOS name equals the component
// ignoring case; its host name equals the component ignoring (ASCII) case. A last component with no
// match is used as written (a file about to be created); an earlier one fails with kPathNotFound.
// The reserved device name NUL (with any extension, in any directory) is the host's /dev/null.
//
// DOS names. A host name that already is a valid 8.3 name in the DOS character set (letters,
// digits and $ % ' - _ @ ~ ` ! ( ) { } ^ # &) and does not begin with '-' or '@' (an option or a
// list file to an archiver) shows in upper case. Every other name (too long, several dots, a
// leading dot, blanks, forbidden or non-ASCII characters, a second name with the same upper-case
// form, or the device name NUL) gets an alias BASE~N.EXT made of allowed characters: BASE is the
// name before its last dot with blanks and dots dropped, every other disallowed character turned
// into '_' (a leading '-' or '@' too), cut so that BASE~N has at most 8 characters; EXT is the
// first 3 such characters after the last dot. Names are given in one fixed order, by host name
// bytes: first every valid 8.3 name claims its upper-case form, then each other name takes the
// lowest free N. So one directory always gives the same names, two names differing only in case
// both stay reachable, and no DOS name ever holds a blank or one of < > | " + , ; = [ ] * ? (a
// name can never change what a batch-file line does).
//
// Attributes. Directory for directories; hidden for names beginning with "."; read-only when the
// owner lacks write permission; archive for every file; never system or volume label.
//
// Listing order. Find returns entries in ascending order of their host name bytes. That order is
// the "directory order" of every listing the programs show.
//
// Errors are values (DosError, one message table); nothing here throws.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// DOS's own error numbers where DOS has one, then a few of this PC's own.
enum class DosError : int {
  kNone = 0,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kInvalidDrive = 15,
  kDriveNotReady = 21,
  kWriteFault = 29,
  kReadFault = 30,
  kGeneralFailure = 31,
  kDiskFull = 39,
  kFileExists = 80,
  kCannotMake = 82,
  kInvalidName = 123,  // a wildcard, control character or empty name where a name is needed
  kPathTooLong = 206,  // a DOS path beyond what DOS can hold
};

// "File not found", "Path not found", ... one line, no period.
std::string_view DosErrorMessage(DosError error);

// A value or the reason there is none.
template <class T>
struct DosResult {
  T value{};
  DosError error = DosError::kNone;

  bool ok() const { return error == DosError::kNone; }
  static DosResult Fail(DosError e) { return DosResult{T{}, e}; }
};

// DOS attribute bits, as find first/next and CHMOD report them.
enum DosAttribute : uint8_t {
  kAttrReadOnly = 0x01,
  kAttrHidden = 0x02,
  kAttrSystem = 0x04,
  kAttrVolume = 0x08,
  kAttrDirectory = 0x10,
  kAttrArchive = 0x20,
};

// Drive letters and the host directories they stand for.
class DriveMap {
 public:
  // C: = the host root.
  static DriveMap Default();
  // Parses "C=/;D=/media/usb": entries separated by ';' (empty entries ignored), each a drive
  // letter (either case), '=', and an absolute host directory. An empty text gives the default.
  // On a malformed text returns nullopt and sets *message to one line naming VORB_DRIVES.
  static std::optional<DriveMap> Parse(std::string_view text, std::string* message);

  void Map(char letter, std::string host_root);
  // The host directory of a drive (letter in either case), empty when the drive is not mapped.
  const std::string& Root(char letter) const;
  bool IsMapped(char letter) const { return !Root(letter).empty(); }
  // The first mapped letter ('C' for the default map), or 0 when none is.
  char FirstDrive() const;
  // The drive whose root holds this absolute host path, the longest root winning; 0 when none.
  char DriveOf(std::string_view host_path) const;

 private:
  std::array<std::string, 26> roots_;
};

// Reads VORB_DRIVES. The programs' main() calls this before taking over the terminal: on a
// malformed value `error` holds the message to print (it names the variable) and the program
// exits non-zero.
struct DriveMapSetting {
  DriveMap drives;
  std::string error;  // empty when the setting is usable
};
DriveMapSetting DriveMapFromEnvironment();

// What a DOS path stands for on the host.
struct ResolvedPath {
  char drive = 0;       // 'A'..'Z'
  std::string host;     // absolute host path (UTF-8)
  bool exists = false;  // the host entry exists (the last component matched)
  bool is_directory = false;
  bool is_device = false;  // NUL
};

// One entry of a directory as DOS shows it.
struct DosEntry {
  std::string name;       // DOS name, e.g. "BACKUP.ZIP" or "OLDARC~1.ZIP"
  std::string host_name;  // host name, UTF-8
  uint8_t attributes = 0;
  int64_t size = 0;
  int64_t modified = 0;  // seconds since the epoch
};

// An entry that MatchNames found: the index of the name it matched and its host name.
struct NameMatch {
  size_t name_index = 0;
  std::string host_name;
};

// Who may read and write a file or folder the file services make. DOS knows no owners: every file
// is open to every user, as kEveryone makes it (what the host's umask leaves). kOwnerOnly is for
// what holds a secret (a password in a batch file, members decrypted for viewing).
enum class Sharing {
  kEveryone,
  // Files 0600, folders 0700. A file opened kWrite this way is a fresh one: whatever stood under
  // its name (another user's file, a symbolic link) is removed first and the file is made
  // exclusively, so no one else can hold it open or see what is written into it.
  kOwnerOnly,
};

// Open modes of a DOS file.
enum class OpenMode {
  kRead,    // existing file, read only
  kWrite,   // created, or truncated when it exists
  kAppend,  // created when missing; writes go to the end
};

// An open host file. Closed by its destructor; move-only.
class DosFile {
 public:
  DosFile() = default;
  explicit DosFile(int fd) : fd_(fd) {}
  ~DosFile();
  DosFile(DosFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  DosFile& operator=(DosFile&& other) noexcept;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  bool is_open() const { return fd_ >= 0; }
  // The host descriptor, e.g. for a child's redirected output. Still owned by this object.
  int fd() const { return fd_; }
  // Hands the descriptor over to the caller, who closes it; this object is then closed.
  int Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Reads up to `size` bytes; value 0 at the end of the file.
  DosResult<size_t> Read(char* data, size_t size);
  // Writes all of `bytes` or reports why not (kDiskFull, kWriteFault).
  DosError Write(std::string_view bytes);
  // Closes, reporting an error the host reports only at close.
  DosError Close();

 private:
  int fd_ = -1;
};

// A new file that replaces its target only when complete: the bytes go to a hidden temporary file
// beside the target, which Commit flushes to the disk and renames over it. Dropped unless
// committed, so a failed write never leaves a partial target or harms an existing one. An existing
// target keeps its permission bits; a symbolic link stays a link (its final target is replaced).
class ReplacementFile {
 public:
  ReplacementFile() = default;
  ReplacementFile(DosFile file, std::string temporary, std::string target)
      : file_(std::move(file)), temporary_(std::move(temporary)), target_(std::move(target)) {}
  ~ReplacementFile();
  ReplacementFile(ReplacementFile&& other) noexcept;
  ReplacementFile& operator=(ReplacementFile&& other) noexcept;

  // A replacement for a host file (no DOS path involved). kAccessDenied for a read-only file or
  // anything but a regular file, kPathNotFound when its directory is missing.
  static DosResult<ReplacementFile> ForHostPath(const std::string& host_path);

  DosError Write(std::string_view bytes) { return file_.Write(bytes); }
  // Closes the temporary file and puts it in the target's place; the directory entry is flushed
  // too, so the new name survives a crash.
  DosError Commit();

 private:
  void Drop();

  DosFile file_;
  std::string temporary_;  // host path; empty for a device target (written directly)
  std::string target_;     // host path
};

class DosFileSystem {
 public:
  // Current drive and directory are taken from the process's current directory; when that lies
  // on no mapped drive, the process enters the root of the first mapped drive.
  explicit DosFileSystem(DriveMap drives = DriveMap::Default());
  // From VORB_DRIVES; nullptr with *message set when the variable is malformed.
  static std::unique_ptr<DosFileSystem> FromEnvironment(std::string* message);

  const DriveMap& drives() const { return drives_; }
  // Maps (or remaps) a drive; the host root is used as given when it does not exist.
  void MapDrive(char letter, std::string host_root);

  // --- Drives and directories ---
  // 'A'..'Z'.
  char CurrentDrive();
  // Makes the drive current and enters its remembered directory. kInvalidDrive when not mapped,
  // kDriveNotReady when its directory cannot be entered.
  DosError SelectDrive(char letter);
  // Full DOS path of the current directory of a drive (0 = current drive), e.g. "C:\UTIL".
  DosResult<std::string> CurrentDirectory(char letter = 0);
  // CD: changes the current directory of the path's drive (entering it when that drive is current).
  DosError ChangeDirectory(std::string_view dos_path);
  // The drive's host directory exists, can be listed and entered.
  bool DriveReady(char letter);

  // --- Paths ---
  DosResult<ResolvedPath> Resolve(std::string_view dos_path);
  // The DOS path of an absolute host path (the program path, the current directory).
  DosResult<std::string> DosPathOf(std::string_view host_path);
  // The DOS names of a host directory, as every listing and resolution gives them.
  DosResult<std::vector<DosEntry>> ListDirectory(std::string_view host_directory);

  // The entries of a host directory whose host name or DOS name is one of `names`, ignoring case,
  // from one read of the directory in which no entry is examined (a program search then examines
  // only what it found). Ordered by name index, then in listing order. DOS aliases are worked out
  // only when a name holds '~': every other DOS name is its host name in upper case.
  DosResult<std::vector<NameMatch>> MatchNames(std::string_view host_directory,
                                               const std::vector<std::string>& names);

  // Find first/next: entries of the pattern's directory whose DOS name matches the pattern's last
  // component (DOS wildcards, matched the 8.3 way: "*" fills the rest of the name or extension
  // field, "?" matches one character or none at the field's end). Normal files always; hidden,
  // system and directory entries only when their bit is in `search_attributes`. Ascending host
  // name order. A missing directory gives kPathNotFound; no match gives an empty list.
  DosResult<std::vector<DosEntry>> Find(std::string_view pattern, uint8_t search_attributes = 0);
  // The same entries' DOS names only (cheaper: no file is examined that the directory already
  // names as a regular file).
  DosResult<std::vector<std::string>> FindNames(std::string_view pattern,
                                                uint8_t search_attributes = 0);

  // --- Entries ---
  DosResult<uint8_t> GetAttributes(std::string_view dos_path);
  // Read-only is the owner's write permission; hidden, system, volume and archive cannot be set
  // or cleared on the host and are left as they are (GetAttributes shows the outcome).
  DosError SetAttributes(std::string_view dos_path, uint8_t attributes);
  DosError Delete(std::string_view dos_path);  // files only; read-only refuses (kAccessDenied)
  // One level, as MD; kAccessDenied when the name is taken.
  DosError MakeDirectory(std::string_view dos_path, Sharing sharing = Sharing::kEveryone);
  DosError RemoveDirectory(std::string_view dos_path);

  // --- Files ---
  // kFileNotFound for a missing file to read, kAccessDenied for a directory or a read-only file
  // to write, kPathNotFound for a missing directory on the way. `sharing` applies to a file that
  // kWrite or kAppend creates (an existing file opened for appending keeps its mode).
  DosResult<DosFile> Open(std::string_view dos_path, OpenMode mode,
                          Sharing sharing = Sharing::kEveryone);
  // A whole new file for `dos_path` (see ReplacementFile). kAccessDenied for a directory or a
  // read-only target, kPathNotFound for a missing directory on the way.
  DosResult<ReplacementFile> CreateReplacement(std::string_view dos_path);

  // --- Archive members extracted by PKUNZIP ---
  // The DOS path of the file PKUNZIP wrote in a directory for a name of a list file (a listing
  // name, or a plain stored name; see archive_names.h), e.g. "C:\UTIL\$$ZBV$S.T$P\NOTES~1.TXT":
  // the member's host file, by its DOS name. kFileNotFound when there is no such file there (none
  // was written, or the name is a pattern or names no file); kPathNotFound when the directory is
  // missing.
  DosResult<std::string> FindExtractedFile(std::string_view dos_directory,
                                           std::string_view list_name);

  // --- The running program ---
  // The running program's file as a DOS path (/proc/self/exe unless set below); a program file
  // without an extension (the host's "zobrik") shows as .EXE, as DOS knows it. Never cut: the
  // caller decides whether it fits (GetProgramPath refuses more than 64 characters).
  DosResult<std::string> ProgramPath();
  // Tests (and the terminal front end, if ever needed) name the program file's host path.
  void SetProgramHostPath(std::string host_path) { program_host_path_ = std::move(host_path); }
  // The running program's file as a host path; kFileNotFound when the host cannot tell.
  DosResult<std::string> ProgramHostPath() const;

  // --- Where the running program writes ---
  // A program writes in its own folder unless ChooseDataFolder (data_folder.h) gave it a folder
  // of its own through this call. That folder gets a drive letter of its own, so that its DOS
  // path stays short however deep it lies on the host: U:, or, when VORB_DRIVES gives U to
  // another folder, the last free letter counting down from Z. A drive whose root already is the
  // folder is used as it is; with no letter free, the folder's DOS path on its drive is used.
  DosError UseDataFolder(const std::string& host_folder);
  // The DOS directory where the program writes, ending in a backslash ("U:\"); empty while it
  // writes in its own folder.
  const std::string& DataDirectory() const { return data_directory_; }

 private:
  // Brings the current drive in line with the process's cwd; returns the cwd.
  std::string SyncWithHost();
  // Host directory that is current on a drive.
  std::string DriveDirectory(char letter);
  DosResult<std::string> DosPathOn(char drive, std::string_view host_path);
  DosResult<std::vector<DosEntry>> FindEntries(std::string_view pattern, uint8_t search_attributes,
                                               bool details);

  DriveMap drives_;
  char current_drive_ = 0;
  std::array<std::string, 26> drive_directories_;  // host cwd left on each drive; empty = root
  std::string program_host_path_;
  std::string data_directory_;
};

// --- Pure helpers (tested by tables) ---

// True when `name` is a valid DOS 8.3 name in the DOS character set (either case) that does not
// begin with '-' or '@'.
bool IsValid83Name(std::string_view name);
// The 11-character FCB form of a name or pattern ("*.ZIP" -> "????????ZIP"), upper case.
std::string FcbForm(std::string_view name_or_pattern);
// DOS wildcard match of a DOS name against a pattern, the 8.3 way, ignoring case.
bool DosWildcardMatch(std::string_view pattern, std::string_view dos_name);
// NUL, NUL.TXT ...: the null device, in every directory, as on DOS.
bool IsNulDeviceName(std::string_view name);
// DOS names for the host names of one directory, parallel to them. The host names must be in
// ascending byte order (the listing order) and exclude "." and "..".
std::vector<std::string> AssignDosNames(const std::vector<std::string>& host_names);

}  // namespace platform
