/*
 * Turns the error number of a failed write into an exit code, and gives each code a line of text
 * saying what it means.
 */
#include "exit_codes.h"

#include <cerrno>

namespace outside {

bool IsNoSpace(int error) {
  return error == ENOSPC || error == EFBIG || error == EDQUOT;
}

ExitCode WriteFailureCode(int error) {
  // The no-space errors are tested first, so that only they lead to kDiskFull.
  if (IsNoSpace(error)) return ExitCode::kDiskFull;
  if (error == EACCES || error == EPERM || error == EROFS) return ExitCode::kBadParameter;
  return error == ENOMEM ? ExitCode::kNoMemory : ExitCode::kSevereZipError;
}

std::string_view ExitCodeMeaning(ExitCode code) {
  switch (code) {
    case ExitCode::kOk: return "no error";
    case ExitCode::kWarning: return "warning: something was skipped";
    case ExitCode::kZipError: return "error in the ZIP file";
    case ExitCode::kSevereZipError: return "severe error in the ZIP file";
    case ExitCode::kNoMemory: return "not enough memory";
    case ExitCode::kFileNotFound: return "file not found";
    case ExitCode::kBadParameter:
      return "bad or illegal parameter, or a target that may not be written";
    case ExitCode::kNothingMatched: return "no file matched";
    case ExitCode::kDiskFull: return "disk full";
    case ExitCode::kUnexpectedEnd: return "unexpected end of the ZIP file";
  }
  // Reached only for a value that is none of the enumerators, such as static_cast<ExitCode>(7).
  return "unknown error";
}

}  // namespace outside
