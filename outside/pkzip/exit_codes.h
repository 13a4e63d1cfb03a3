// The exit codes of PKZIP and PKUNZIP, one set for both. ZOBRIK's batch files read them through an
// errorlevel ladder (DOS tests errorlevel as "greater or equal"), so a code says how bad the run
// was: a failure must never leave with a lower code than it deserves.
#pragma once

#include <string>
#include <string_view>

namespace outside {

enum class ExitCode : int {
  kOk = 0,
  kWarning = 1,         // something named was skipped; each skip was named on screen
  kZipError = 2,        // not a ZIP file, damaged central directory
  kSevereZipError = 3,  // the ZIP file could not be read at all
  kNoMemory = 4,
  kFileNotFound = 9,     // archive or list file
  kBadParameter = 10,    // bad option, missing target directory, a target that may not be written
  kNothingMatched = 11,  // no member to extract or delete
  kDiskFull = 50,        // no space, quota or file size limit; nothing else
  kUnexpectedEnd = 51,   // the ZIP file is truncated
};

// A run that cannot go on: its code, and the message that says why (UTF-8 text naming the file
// by its host path).
struct OpenFailure {
  ExitCode code = ExitCode::kOk;
  std::string message;
};

// A write failed because the disk, the user's quota or the file size limit is full.
bool IsNoSpace(int error);

// The code of a failure to write a file (a delete's new archive, an extracted member): a full disk
// only when IsNoSpace, since ZOBRIK tells the user "DISK FULL" for it; a target that may not be
// written (permissions, a read-only file system) is the user's choice of target, a bad parameter
// as a read-only archive to delete from is; any other error (an input/output error, a failed
// seek) is severe.
ExitCode WriteFailureCode(int error);

// What the code means, for a person reading the stand-ins' own output.
std::string_view ExitCodeMeaning(ExitCode code);

// Keeps the worst outcome of a run: a later, milder problem never hides an earlier one.
class Outcome {
 public:
  void Note(ExitCode code) {
    if (Severity(code) > Severity(code_)) code_ = code;
  }
  ExitCode code() const { return code_; }
  int value() const { return static_cast<int>(code_); }

 private:
  // A warning is the mildest failure; every other code is a failure of the whole run, and among
  // them the higher code is kept (it is the one the ladder tests first).
  static int Severity(ExitCode code) { return static_cast<int>(code); }

  ExitCode code_ = ExitCode::kOk;
};

}  // namespace outside
