// The fixed names of the files and the directory ZOBRIK makes, as DOS shows them.
#pragma once

#include <string_view>

namespace zobrik {

// In the data directory (the program's own unless the user may not write there): the tagged
// members' names, one a line.
inline constexpr std::string_view kListFileName = "ZBLST$.LS$";
// In the data directory: the work directory for PKZIP's report and the members viewed.
inline constexpr std::string_view kWorkDirectoryName = "$$ZBV$S.T$P";
// In the work directory: PKZIP's verbose listing of the archive.
inline constexpr std::string_view kReportFileName = "$SZBLST$.$Z$";

// In the current directory: the list batch file and the action batch file.
inline constexpr std::string_view kListBatchFile = "ZB$T$.BAT";
inline constexpr std::string_view kActionBatchFile = "ZBTEMP$.BAT";
// In the current directory: the one-line error report a batch file's ladder writes (as
// "$qrt$.err"; DOS names ignore case).
inline constexpr std::string_view kErrorReportFile = "$QRT$.ERR";
// In the current directory: an error file of older releases, deleted whenever it is met.
inline constexpr std::string_view kOldErrorFile = "$ERR$S.$SL";

// The work directory test: a file made in the current directory and copied into the directory.
inline constexpr std::string_view kTestFileName = "$$S$L.S$S";
inline constexpr std::string_view kTestCopyName = "viewme.$$$";
inline constexpr std::string_view kTestFileLine = "Test file only. Delete it at will.  ZOBRIK.EXE";

}  // namespace zobrik
