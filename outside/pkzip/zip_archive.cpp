/*
 * Opens the archive through libzip only when OpenMember is first called, and remembers a failed
 * open in open_error_ so that later calls report the same code without trying again. Before each
 * member is opened, libzip's name, CRC and sizes must match the central entry read before.
 * CodeForZipError maps libzip and system errors to exit codes.
 */
#include "zip_archive.h"

#include <cerrno>

namespace outside {

LibzipArchive::~LibzipArchive() {
  if (zip_) zip_discard(zip_);
}

bool LibzipArchive::Agrees(uint64_t index, const CentralEntry& entry) {
  zip_stat_t stat;
  // The name is fetched raw, so it compares byte for byte with the stored name.
  const char* name = zip_get_name(zip_, index, ZIP_FL_ENC_RAW);
  return zip_stat_index(zip_, index, ZIP_FL_ENC_RAW, &stat) == 0 && name &&
         std::string_view(name) == entry.name && stat.crc == entry.crc && stat.size == entry.size &&
         stat.comp_size == entry.comp_size;
}

zip_file_t* LibzipArchive::OpenMember(uint64_t index, const CentralEntry& entry,
                                      const std::string& password, zip_error_t* error) {
  if (!zip_ && open_error_ == ZIP_ER_OK) {
    zip_ = zip_open(path_.c_str(), ZIP_RDONLY, &open_error_);
    // A member count that differs from the central directory read before discards the handle and
    // is recorded as ZIP_ER_INCONS.
    if (zip_ && zip_get_num_entries(zip_, 0) != static_cast<zip_int64_t>(count_)) {
      zip_discard(zip_);
      zip_ = nullptr;
      open_error_ = ZIP_ER_INCONS;
    }
  }
  if (!zip_) {
    zip_error_init_with_code(error, open_error_);
    return nullptr;
  }
  if (!Agrees(index, entry)) {
    zip_error_init_with_code(error, ZIP_ER_INCONS);
    return nullptr;
  }
  zip_file_t* file =
      zip_fopen_index_encrypted(zip_, index, 0, entry.encrypted() ? password.c_str() : nullptr);
  if (!file) {
    const zip_error_t* failed = zip_get_error(zip_);
    zip_error_init(error);
    zip_error_set(error, zip_error_code_zip(failed), zip_error_code_system(failed));
    // The error is copied out and then cleared on the archive, so it does not stay behind for the
    // next member.
    zip_error_clear(zip_);
  }
  return file;
}

ExitCode CodeForZipError(int zip_error, int system_error) {
  // A full disk takes precedence over whatever libzip code came with it.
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
    case ZIP_ER_REMOVE: return WriteFailureCode(system_error);
    default: return ExitCode::kSevereZipError;
  }
}

}  // namespace outside
