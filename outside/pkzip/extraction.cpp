#include "extraction.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "host_paths.h"
#include "member_selection.h"
#include "platform/archive_names.h"
#include "temporary_file.h"
#include "text_output.h"
#include "zip_archive.h"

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
mode_t FileMode(const Member& member) {
  mode_t mode = member.UnixMode() ? (member.UnixMode() & 0777) : 0666;
  if (member.IsReadOnly()) mode &= ~0222;
  return mode & ~CurrentUmask();
}

// Why a member could not be read, as the stand-ins word it, and how bad that is.
struct ReadFailure {
  std::string reason;
  ExitCode code;
};

ReadFailure DescribeReadFailure(const Member& member, zip_error_t* error) {
  const int code = zip_error_code_zip(error);
  switch (code) {
    case ZIP_ER_NOPASSWD: return {"needs a password", ExitCode::kWarning};
    case ZIP_ER_WRONGPASSWD: return {"wrong password", ExitCode::kWarning};
    case ZIP_ER_CRC:
      return {member.encrypted ? "CRC error (wrong password?)" : "CRC error", ExitCode::kWarning};
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
      return {member.encrypted ? "damaged data (wrong password?)" : "damaged data",
              ExitCode::kWarning};
    case ZIP_ER_COMPNOTSUPP: return {"compression method not supported", ExitCode::kWarning};
    case ZIP_ER_ENCRNOTSUPP: return {"encryption method not supported", ExitCode::kWarning};
    case ZIP_ER_EOF: return {"unexpected end of the ZIP file", ExitCode::kUnexpectedEnd};
    default:
      return {zip_error_strerror(error), CodeForZipError(code, zip_error_code_system(error))};
  }
}

class Extractor {
 public:
  Extractor(zip_t* zip, std::string target, const UnzipCommand& command,
            const ExtractionSettings& settings, Outcome* outcome)
      : zip_(zip),
        target_(std::move(target)),
        command_(command),
        settings_(settings),
        outcome_(outcome),
        buffer_(kChunk) {}

  // Writes the member under its host file name; `shown` is its listing name. False when the run
  // must stop (the target cannot be written any more).
  bool Extract(const Member& member, const std::string& shown, const std::string& host_name);

 private:
  void Skip(const std::string& shown, const std::string& reason, ExitCode code) {
    Warn("  Skipped " + shown + ": " + reason);
    outcome_->Note(code);
  }
  bool CannotWrite(const std::string& shown, int error) {
    Warn("  Cannot write " + shown + ": " + std::strerror(error) + " -- stopped");
    outcome_->Note(ExitCode::kDiskFull);
    return false;
  }
  bool MayReplace(const std::string& shown, const std::string& path);
  bool Copy(const Member& member, const std::string& shown, zip_file_t* file, int fd);
  bool WriteAll(int fd, const char* data, size_t size);

  zip_t* zip_;
  std::string target_;
  const UnzipCommand& command_;
  const ExtractionSettings& settings_;
  Outcome* outcome_;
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

// Copies the member's data to the file, at most its declared size, and reads on to the end of
// the member so that libzip checks the CRC. False when the file must not be kept.
bool Extractor::Copy(const Member& member, const std::string& shown, zip_file_t* file, int fd) {
  uint64_t written = 0;
  for (;;) {
    const zip_int64_t got = zip_fread(file, buffer_.data(), buffer_.size());
    if (got == 0) break;
    if (got < 0) {
      const ReadFailure failure = DescribeReadFailure(member, zip_file_get_error(file));
      Skip(shown, failure.reason, failure.code);
      return false;
    }
    const uint64_t room = member.size - written;
    if (static_cast<uint64_t>(got) > room) {
      // A hostile member may inflate far beyond what it declares: stop here, keep what fits.
      if (!WriteAll(fd, buffer_.data(), room)) return false;
      Warn("  " + shown + ": data longer than its declared size, cut to " +
           std::to_string(member.size) + " bytes");
      outcome_->Note(ExitCode::kWarning);
      return true;
    }
    if (!WriteAll(fd, buffer_.data(), got)) return false;
    written += got;
  }
  if (written < member.size) {
    Skip(shown, "data shorter than its declared size", ExitCode::kWarning);
    return false;
  }
  return true;
}

bool Extractor::Extract(const Member& member, const std::string& shown,
                        const std::string& host_name) {
  if (host_name.empty()) {
    Skip(shown, "no usable file name", ExitCode::kWarning);
    return true;
  }
  if (member.encrypted && command_.password.empty()) {
    Skip(shown, "needs a password", ExitCode::kWarning);
    return true;
  }
  const std::string path = target_ + "/" + host_name;
  if (!MayReplace(shown, path)) return true;

  zip_file_t* file = zip_fopen_index_encrypted(
      zip_, member.index, 0, member.encrypted ? command_.password.c_str() : nullptr);
  if (!file) {
    const ReadFailure failure = DescribeReadFailure(member, zip_get_error(zip_));
    zip_error_clear(zip_);
    Skip(shown, failure.reason, failure.code);
    return true;
  }
  std::string temporary;
  const int fd = CreateTemporaryFile(target_, &temporary);
  if (fd < 0) {
    zip_fclose(file);
    return CannotWrite(shown, errno);
  }
  Out().Line((member.method == ZIP_CM_STORE ? "  Extracting: " : "   Inflating: ") + shown);
  write_error_ = 0;
  bool keep = Copy(member, shown, file, fd);
  zip_fclose(file);
  if (keep) {
    fchmod(fd, FileMode(member));
    const timespec times[2] = {{member.mtime, 0}, {member.mtime, 0}};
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
  return error == 0 ? true : CannotWrite(shown, error);
}

bool IsDirectory(const std::string& host_path) {
  struct stat info;
  return stat(host_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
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
  auto archive = ZipArchive::Open(archive_host, false, archive_host, &failure);
  if (!archive) {
    Warn(HostText{failure.message});
    return failure.code;
  }
  Out().Line(HostText{"Searching ZIP: " + command.archive});
  const MemberNames names = NamesOf(*archive);
  Matches matches;
  if (command.selection.empty()) {
    matches.members = FileMembers(names);
  } else {
    matches = MatchMembers(patterns.names, names, Reach::kFoldingCase);
  }
  Outcome outcome;
  if (auto nothing = ReportMatches(matches, "extract", archive_host, outcome)) return *nothing;
  Extractor extractor(archive->get(), target_host, command, settings, &outcome);
  Member member;
  for (size_t i : matches.members) {
    if (!archive->Read(i, &member)) {
      Warn("  Skipped " + names.ListingName(i) + ": its entry is damaged");
      outcome.Note(ExitCode::kZipError);
      continue;
    }
    if (!extractor.Extract(member, names.ListingName(i),
                           platform::ExtractedFileName(names.Text(i)))) {
      break;
    }
  }
  return outcome.code();
}

}  // namespace outside
