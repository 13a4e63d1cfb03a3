#include "extraction.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "archive_lock.h"
#include "central_directory.h"
#include "host_paths.h"
#include "local_header.h"
#include "member_data.h"
#include "member_selection.h"
#include "member_table.h"
#include "platform/archive_names.h"
#include "temporary_file.h"
#include "text_output.h"
#include "zip_archive.h"
#include "zip_records.h"

namespace outside {
namespace {

constexpr size_t kChunk = 256 * 1024;

mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// Permission bits of the extracted file: the member's own Unix bits when it has them, read-only
// when the member is, and the user's umask as for any new file.
mode_t FileMode(const CentralEntry& member) {
  mode_t mode = member.UnixMode() ? (member.UnixMode() & 0777) : 0666;
  if (member.IsReadOnly()) mode &= ~0222;
  return mode & ~CurrentUmask();
}

// Why a member could not be read, as the stand-ins word it, and how bad that is.
struct ReadFailure {
  std::string reason;
  ExitCode code;
};

// The member's DOS date and time, as local time.
time_t ModificationTime(const CentralEntry& member) {
  struct tm local {};
  local.tm_year = (member.dos_date >> 9) + 80;
  local.tm_mon = ((member.dos_date >> 5) & 15) - 1;
  local.tm_mday = member.dos_date & 31;
  local.tm_hour = member.dos_time >> 11;
  local.tm_min = (member.dos_time >> 5) & 63;
  local.tm_sec = (member.dos_time & 31) * 2;
  local.tm_isdst = -1;
  return mktime(&local);
}

ReadFailure DescribeReadFailure(const CentralEntry& member, zip_error_t* error) {
  const int code = zip_error_code_zip(error);
  switch (code) {
    case ZIP_ER_NOPASSWD: return {"needs a password", ExitCode::kWarning};
    case ZIP_ER_WRONGPASSWD: return {"wrong password", ExitCode::kWarning};
    case ZIP_ER_CRC:
      return {member.encrypted() ? "CRC error (wrong password?)" : "CRC error", ExitCode::kWarning};
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
      return {member.encrypted() ? "damaged data (wrong password?)" : "damaged data",
              ExitCode::kWarning};
    case ZIP_ER_COMPNOTSUPP: return {"compression method not supported", ExitCode::kWarning};
    case ZIP_ER_ENCRNOTSUPP: return {"encryption method not supported", ExitCode::kWarning};
    case ZIP_ER_EOF: return {"unexpected end of the ZIP file", ExitCode::kUnexpectedEnd};
    default:
      return {zip_error_strerror(error), CodeForZipError(code, zip_error_code_system(error))};
  }
}

// A selected member: its place in the directory and where its data begins, found when its local
// header was checked.
struct Selected {
  size_t member = 0;
  uint64_t data_offset = 0;
};

class Extractor {
 public:
  Extractor(const CentralDirectory& directory, LibzipArchive& libzip, std::string target,
            const UnzipCommand& command, const ExtractionSettings& settings, Outcome* outcome)
      : directory_(directory),
        libzip_(libzip),
        target_(std::move(target)),
        command_(command),
        settings_(settings),
        outcome_(outcome) {}

  // Writes the member under its host file name; `shown` is its listing name. False when the run
  // must stop (the target cannot be written any more).
  bool Extract(const CentralEntry& member, const Selected& selected, const std::string& shown,
               const std::string& host_name);

 private:
  void Skip(const std::string& shown, const std::string& reason, ExitCode code) {
    Warn("  Skipped " + shown + ": " + reason);
    outcome_->Note(code);
  }
  bool CannotWrite(const std::string& shown, int error) {
    Warn("  Cannot write " + shown + ": " + std::strerror(error) + " -- stopped");
    outcome_->Note(WriteFailureCode(error));
    return false;
  }
  bool MayReplace(const std::string& shown, const std::string& path);
  bool CopyPlain(const CentralEntry& member, const Selected& selected, const std::string& shown,
                 int fd);
  zip_file_t* OpenThroughLibzip(const CentralEntry& member, const Selected& selected,
                                const std::string& shown);
  bool CopyThroughLibzip(const CentralEntry& member, zip_file_t* file, const std::string& shown,
                         int fd);
  bool WriteAll(int fd, const char* data, size_t size);
  void Cut(const CentralEntry& member, const std::string& shown) {
    // A hostile member may inflate far beyond what it declares: it stops there, kept as far as
    // it fits.
    Warn("  " + shown + ": data longer than its declared size, cut to " +
         std::to_string(member.size) + " bytes");
    outcome_->Note(ExitCode::kWarning);
  }

  const CentralDirectory& directory_;
  LibzipArchive& libzip_;
  std::string target_;
  const UnzipCommand& command_;
  const ExtractionSettings& settings_;
  Outcome* outcome_;
  MemberData data_;
  std::vector<char> buffer_;
  int write_error_ = 0;
};

bool Extractor::MayReplace(const std::string& shown, const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return true;
  if (S_ISDIR(info.st_mode)) {
    Skip(shown, "a directory of that name exists", ExitCode::kWarning);
    return false;
  }
  if (settings_.confirm_overwrite && settings_.confirm_overwrite(shown)) return true;
  outcome_->Note(ExitCode::kWarning);
  return false;
}

bool Extractor::WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      write_error_ = written < 0 ? errno : ENOSPC;
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}

// Stored and deflated members, read by the stand-ins themselves. False when the file must not be
// kept.
bool Extractor::CopyPlain(const CentralEntry& member, const Selected& selected,
                          const std::string& shown, int fd) {
  const DataResult result =
      data_.Copy(directory_.fd(), member, selected.data_offset,
                 [&](const char* bytes, size_t size) { return WriteAll(fd, bytes, size); });
  switch (result.outcome) {
    case DataOutcome::kWhole: return true;
    case DataOutcome::kCut: Cut(member, shown); return true;
    case DataOutcome::kShort:
      Skip(shown, "data shorter than its declared size", ExitCode::kWarning);
      return false;
    case DataOutcome::kCrcError: Skip(shown, "CRC error", ExitCode::kWarning); return false;
    case DataOutcome::kDamaged: Skip(shown, "damaged data", ExitCode::kWarning); return false;
    case DataOutcome::kReadFailed:
      if (result.error == 0) {
        Skip(shown, "unexpected end of the ZIP file", ExitCode::kUnexpectedEnd);
      } else {
        Skip(shown, std::strerror(result.error),
             result.error == ENOMEM ? ExitCode::kNoMemory : ExitCode::kSevereZipError);
      }
      return false;
    case DataOutcome::kStopped: return false;
  }
  return false;
}

// Encrypted members and other methods, through libzip: the member's data up to its declared size,
// read on to the end of the member so that libzip checks the CRC. False when the file must not be
// kept.
zip_file_t* Extractor::OpenThroughLibzip(const CentralEntry& member, const Selected& selected,
                                         const std::string& shown) {
  zip_error_t error;
  zip_file_t* file = libzip_.OpenMember(selected.member, member, command_.password, &error);
  if (!file) {
    const ReadFailure failure = DescribeReadFailure(member, &error);
    zip_error_fini(&error);
    Skip(shown, failure.reason, failure.code);
  }
  return file;
}

bool Extractor::CopyThroughLibzip(const CentralEntry& member, zip_file_t* file,
                                  const std::string& shown, int fd) {
  if (buffer_.empty()) buffer_.resize(kChunk);
  uint64_t written = 0;
  // Of an encrypted member: the CRC-32 of what was written, for the case below.
  uLong crc = crc32(0, nullptr, 0);
  bool keep = true, ended = false;
  while (keep && !ended) {
    const zip_int64_t got = zip_fread(file, buffer_.data(), buffer_.size());
    const uint64_t room = member.size - written;
    const uint64_t taken = std::min<uint64_t>(got > 0 ? got : 0, room);
    if (member.encrypted())
      crc = crc32_z(crc, reinterpret_cast<const Bytef*>(buffer_.data()), taken);
    if (got == 0) {
      ended = true;
    } else if (got < 0) {
      const ReadFailure failure = DescribeReadFailure(member, zip_file_get_error(file));
      Skip(shown, failure.reason, failure.code);
      keep = false;
    } else if (static_cast<uint64_t>(got) > room) {
      // A wrong password passes the encryption header's one-byte check about once in 256 and
      // decrypts the member into noise, which may well inflate past the declared size: kept cut
      // only when the bytes kept are the ones the CRC names.
      if (member.encrypted() && crc != member.crc) {
        Skip(shown, "CRC error (wrong password?)", ExitCode::kWarning);
        keep = false;
        break;
      }
      keep = WriteAll(fd, buffer_.data(), room);
      if (keep) Cut(member, shown);
      break;
    } else {
      keep = WriteAll(fd, buffer_.data(), got);
      written += got;
    }
  }
  zip_fclose(file);
  if (ended && written < member.size) {
    Skip(shown, "data shorter than its declared size", ExitCode::kWarning);
    return false;
  }
  return keep;
}

bool Extractor::Extract(const CentralEntry& member, const Selected& selected,
                        const std::string& shown, const std::string& host_name) {
  if (host_name.empty()) {
    Skip(shown, "no usable file name", ExitCode::kWarning);
    return true;
  }
  if (member.encrypted() && command_.password.empty()) {
    Skip(shown, "needs a password", ExitCode::kWarning);
    return true;
  }
  const std::string path = target_ + "/" + host_name;
  if (!MayReplace(shown, path)) return true;

  // A member libzip reads is opened first: a wrong password is told before anything is made.
  zip_file_t* file = nullptr;
  if (!IsPlainData(member) && !(file = OpenThroughLibzip(member, selected, shown))) return true;
  std::string temporary;
  const int fd = CreateTemporaryFile(target_, kExtractionPrefix, &temporary);
  if (fd < 0) {
    if (file) zip_fclose(file);
    return CannotWrite(shown, errno);
  }
  Out().Line((member.method == zip_records::kMethodStored ? "  Extracting: " : "   Inflating: ") +
             shown);
  write_error_ = 0;
  const bool keep =
      file ? CopyThroughLibzip(member, file, shown, fd) : CopyPlain(member, selected, shown, fd);
  if (keep) {
    fchmod(fd, FileMode(member));
    const time_t mtime = ModificationTime(member);
    const timespec times[2] = {{mtime, 0}, {mtime, 0}};
    futimens(fd, times);
  }
  if (close(fd) != 0 && keep && write_error_ == 0) write_error_ = errno;
  if (write_error_ != 0 || !keep) {
    unlink(temporary.c_str());
    ForgetTemporaryFile();
    return write_error_ != 0 ? CannotWrite(shown, write_error_) : true;
  }
  const int error = rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
  if (error != 0) unlink(temporary.c_str());
  ForgetTemporaryFile();
  if (error == ENAMETOOLONG) {
    // One member's name, not the target: the others may still be written.
    Skip(shown, "its name is too long for this file system", ExitCode::kWarning);
    return true;
  }
  if (error == EILSEQ || error == EINVAL) {
    Skip(shown, "this file system cannot store its name", ExitCode::kWarning);
    return true;
  }
  return error == 0 ? true : CannotWrite(shown, error);
}

bool IsDirectory(const std::string& host_path) {
  struct stat info;
  return stat(host_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Every selected member's entry and local header, checked before anything is written: a member
// that two readers would read differently makes the archive damaged.
bool CheckSelected(const MemberTable& table, const std::vector<size_t>& members,
                   std::vector<Selected>* selected) {
  const CentralDirectory& directory = table.directory();
  CentralEntry entry;
  std::string name;
  selected->reserve(members.size());
  for (size_t i : members) {
    Selected member{i, 0};
    if (!table.Entry(i, &entry, &name) ||
        !CheckLocalHeader(directory.fd(), entry, directory.layout().directory_offset,
                          &member.data_offset)) {
      return false;
    }
    selected->push_back(member);
  }
  return true;
}

}  // namespace

ExitCode Extract(const UnzipCommand& command, const ExtractionSettings& settings) {
  const std::string target_host = command.target.empty() ? StartFolder() : HostPath(command.target);
  if (!IsDirectory(target_host)) {
    Warn(HostText{"Target directory not found: " + target_host});
    return ExitCode::kBadParameter;
  }
  const Patterns patterns = ReadPatterns(command.selection);
  if (patterns.failure.code != ExitCode::kOk) {
    Warn(HostText{patterns.failure.message});
    return patterns.failure.code;
  }
  const std::string archive_host = HostPath(command.archive);
  OpenFailure failure;
  auto directory = CentralDirectory::Open(archive_host, archive_host, &failure);
  auto table = directory ? MemberTable::Read(*directory, &failure) : nullptr;
  if (!table) {
    Warn(HostText{failure.message});
    return failure.code;
  }
  TidyBesideArchive(archive_host);
  Out().Line(HostText{"Searching ZIP: " + command.archive});
  const MemberNames names = table->Names();
  Matches matches;
  if (command.selection.empty()) {
    matches.members = FileMembers(names);
    // An archive of directories alone holds nothing to write: done.
    if (matches.members.empty() && table->count() > 0) return ExitCode::kOk;
  } else {
    matches = MatchMembers(patterns.names, names, Reach::kFoldingCase);
  }
  if (table->Overlap()) {
    Warn(HostText{"Members overlap in " + archive_host + " -- nothing extracted"});
    return ExitCode::kZipError;
  }
  Outcome outcome;
  if (auto nothing = ReportMatches(matches, "extract", archive_host, outcome)) return *nothing;
  std::vector<Selected> selected;
  if (!CheckSelected(*table, matches.members, &selected)) {
    Warn(HostText{directory->Damaged().message});
    return ExitCode::kZipError;
  }
  LibzipArchive libzip(archive_host, table->count());
  Extractor extractor(*directory, libzip, target_host, command, settings, &outcome);
  CentralEntry member;
  std::string name;
  for (const Selected& one : selected) {
    if (!table->Entry(one.member, &member, &name)) {
      Warn(HostText{directory->Damaged().message});
      outcome.Note(ExitCode::kZipError);
      break;
    }
    if (!extractor.Extract(member, one, names.ListingName(one.member),
                           platform::ExtractedFileName(names.Text(one.member)))) {
      break;
    }
  }
  return outcome.code();
}

}  // namespace outside
