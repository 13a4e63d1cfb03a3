#include "zip_archive.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "central_directory.h"

namespace outside {
namespace {

constexpr unsigned kUnixFileType = 0170000;
constexpr unsigned kUnixSymlink = 0120000;

// A file that starts as a ZIP file but has no end record was cut short; anything else that
// libzip does not take for a ZIP file simply is none.
bool LooksTruncated(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char signature[4] = {};
  const bool read = std::fread(signature, 1, 4, file) == 4;
  std::fclose(file);
  return read && std::memcmp(signature, "PK\x03\x04", 4) == 0;
}

OpenFailure DescribeOpenFailure(const std::string& path, const std::string& shown,
                                zip_error_t* error) {
  const int code = zip_error_code_zip(error);
  const int system = zip_error_code_system(error);
  if (code == ZIP_ER_NOENT || (code == ZIP_ER_OPEN && system == ENOENT)) {
    return {ExitCode::kFileNotFound, "ZIP file not found: " + shown};
  }
  if (code == ZIP_ER_NOZIP && LooksTruncated(path)) {
    return {ExitCode::kUnexpectedEnd, "Unexpected end of ZIP file: " + shown};
  }
  if (code == ZIP_ER_NOZIP) return {ExitCode::kZipError, "Not a ZIP file: " + shown};
  if (code == ZIP_ER_INCONS) return {ExitCode::kZipError, "ZIP file damaged: " + shown};
  return {CodeForZipError(code, system), "Cannot read " + shown + ": " + zip_error_strerror(error)};
}

bool ReadMember(zip_t* zip, uint64_t index, Member* member) {
  zip_stat_t stat;
  if (zip_stat_index(zip, index, ZIP_FL_ENC_RAW, &stat) != 0) return false;
  const char* name = zip_get_name(zip, index, ZIP_FL_ENC_RAW);
  member->index = index;
  member->raw_name = name ? name : "";
  member->size = stat.size;
  member->comp_size = stat.comp_size;
  member->mtime = stat.mtime;
  member->crc = stat.crc;
  member->method = stat.comp_method;
  member->encrypted = stat.encryption_method != ZIP_EM_NONE;
  zip_file_get_external_attributes(zip, index, 0, &member->opsys, &member->external_attributes);
  return true;
}

}  // namespace

bool Member::IsSymlink() const {
  return opsys == ZIP_OPSYS_UNIX && ((external_attributes >> 16) & kUnixFileType) == kUnixSymlink;
}

unsigned Member::UnixMode() const {
  return opsys == ZIP_OPSYS_UNIX ? (external_attributes >> 16) & 07777 : 0;
}

bool Member::IsReadOnly() const {
  if (external_attributes & 0x01) return true;
  const unsigned mode = UnixMode();
  return mode != 0 && (mode & S_IWUSR) == 0;
}

std::unique_ptr<ZipArchive> ZipArchive::Open(const std::string& host_path, bool for_update,
                                             const std::string& shown_name, OpenFailure* failure) {
  struct stat info;
  if (stat(host_path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
    *failure = {ExitCode::kFileNotFound, "ZIP file not found: " + shown_name};
    return nullptr;
  }
  int error_code = 0;
  const int mode = for_update ? 0 : ZIP_RDONLY;
  zip_t* zip = zip_open(host_path.c_str(), ZIP_CHECKCONS | mode, &error_code);
  // libzip's consistency check refuses an archive in which two members have the same name. Such
  // an archive is whole (the listing tells its members apart), so it is opened without that check;
  // libzip still checks each member's local header when it reads or copies the member, and its
  // CRC when it is extracted.
  if (!zip && error_code == ZIP_ER_EXISTS) zip = zip_open(host_path.c_str(), mode, &error_code);
  if (!zip) {
    zip_error_t error;
    zip_error_init_with_code(&error, error_code);
    *failure = DescribeOpenFailure(host_path, shown_name, &error);
    zip_error_fini(&error);
    return nullptr;
  }
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  return std::unique_ptr<ZipArchive>(new ZipArchive(zip, host_path, count < 0 ? 0 : count));
}

std::string_view ZipArchive::RawName(size_t index) const {
  const char* name = zip_get_name(zip_, index, ZIP_FL_ENC_RAW);
  return name ? std::string_view(name) : std::string_view();
}

uint32_t ZipArchive::Crc(size_t index) const {
  zip_stat_t stat;
  if (zip_stat_index(zip_, index, ZIP_FL_ENC_RAW, &stat) != 0) return 0;
  return stat.crc;
}

bool ZipArchive::Read(size_t index, Member* member) const {
  return ReadMember(zip_, index, member);
}

bool ZipArchive::ReadAll(std::vector<Member>* members) const {
  members->resize(count_);
  for (size_t i = 0; i < count_; ++i) {
    if (!Read(i, &(*members)[i])) return false;
  }
  const std::vector<uint16_t> flags = ReadGeneralPurposeFlags(path_, count_);
  for (size_t i = 0; i < flags.size(); ++i) (*members)[i].general_flags = flags[i];
  return true;
}

ZipArchive::~ZipArchive() {
  if (zip_) zip_discard(zip_);
}

zip_t* ZipArchive::Release() {
  zip_t* zip = zip_;
  zip_ = nullptr;
  return zip;
}

bool IsNoSpace(int system_error) {
  return system_error == ENOSPC || system_error == EFBIG || system_error == EDQUOT;
}

ExitCode CodeForZipError(int zip_error, int system_error) {
  if (IsNoSpace(system_error)) return ExitCode::kDiskFull;
  switch (zip_error) {
    case ZIP_ER_MEMORY: return ExitCode::kNoMemory;
    case ZIP_ER_EOF: return ExitCode::kUnexpectedEnd;
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS: return ExitCode::kZipError;
    case ZIP_ER_WRITE:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_RENAME:
    case ZIP_ER_CLOSE:
    case ZIP_ER_REMOVE: return ExitCode::kDiskFull;
    default: return ExitCode::kSevereZipError;
  }
}

}  // namespace outside
