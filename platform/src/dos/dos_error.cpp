/*
 * Translates failures into DOS terms: DosErrorMessage gives the text shown for a DosError, and
 * ErrorFromErrno folds a host errno into the nearest DosError, returning the caller's fallback for
 * codes with no closer DOS meaning.
 */
#include <errno.h>

#include "dos_host.h"
#include "platform/dos_file_system.h"

namespace platform {

std::string_view DosErrorMessage(DosError error) {
  switch (error) {
    case DosError::kNone: return "No error";
    case DosError::kFileNotFound: return "File not found";
    case DosError::kPathNotFound: return "Path not found";
    case DosError::kTooManyOpenFiles: return "Too many open files";
    case DosError::kAccessDenied: return "Access denied";
    case DosError::kInvalidHandle: return "Invalid handle";
    case DosError::kInvalidDrive: return "Invalid drive";
    case DosError::kDriveNotReady: return "Drive not ready";
    case DosError::kWriteFault: return "Write fault";
    case DosError::kReadFault: return "Read fault";
    case DosError::kGeneralFailure: return "General failure";
    case DosError::kDiskFull: return "Insufficient disk space";
    case DosError::kFileExists: return "File exists";
    case DosError::kCannotMake: return "Unable to create directory entry";
    case DosError::kInvalidName: return "Invalid file name";
    case DosError::kPathTooLong: return "Path too long";
  }
  // Reached only when no case above matches, such as a value cast from an integer outside the
  // enumeration.
  return "Unknown error";
}

DosError ErrorFromErrno(int error_number, DosError otherwise) {
  switch (error_number) {
    case ENOENT: return DosError::kFileNotFound;
    case ENOTDIR: return DosError::kPathNotFound;
    // A permission error, a read-only file system, a directory opened as a file and a busy
    // executable all count as access denied.
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return DosError::kAccessDenied;
    case EEXIST: return DosError::kFileExists;
    // Quota exhaustion and a file grown too large are both reported as a full disk.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return DosError::kDiskFull;
    case EMFILE:
    case ENFILE: return DosError::kTooManyOpenFiles;
    case ENAMETOOLONG: return DosError::kPathTooLong;
    case EIO: return DosError::kGeneralFailure;
    default: return otherwise;
  }
}

}  // namespace platform
