// The base of ZOBRIK's screen tests: the program beside its work directory in C:\UTIL on a
// temporary drive C:, the current directory C:\, ZOBRIK's library profile over the loop's state,
// and the scripted child runner playing the command interpreter and PKZIP.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "program_test.h"
#include "temp_drive_test.h"
#include "test_keys.h"
#include "zobrik/zip_manager_state.h"

namespace zobrik {

namespace test_keys = testing_support::test_keys;

inline constexpr char kProgramPath[] = "C:\\UTIL\\ZOBRIK.EXE";
inline constexpr char kWorkDirectory[] = "C:\\UTIL\\$$ZBV$S.T$P";
inline constexpr char kWorkFolder[] = "UTIL/$$ZBV$S.T$P";  // below the drive's host folder
inline constexpr char kReportHostPath[] = "UTIL/$$ZBV$S.T$P/$SZBLST$.$Z$";
inline constexpr char kListFileHostPath[] = "UTIL/ZBLST$.LS$";

// One member line of PKZIP's verbose report, column for column: length in 1-7, method 10-16,
// size 17-23, ratio 25-28, date 31-38, time 41-45, CRC 48-55, attributes 57-59, name from 62.
std::string MemberLine(long long length, std::string_view name, std::string_view method = "Stored");

// A whole report: the banner and heading lines 1-8 (line 8 the opening separator), the member
// lines from line 9, the closing separator and the totals; CR LF line ends.
std::string Report(const std::vector<std::string>& member_lines);
// The same for members named by name only, each of `length` bytes.
std::string ReportOfNames(const std::vector<std::string>& names, long long length = 100);

// A text file's lines, split at CR LF.
std::vector<std::string> ReportLinesOf(const std::string& bytes);

// Lines joined with CR LF after each.
std::string CrLfLines(const std::vector<std::string>& lines);

class ZobrikTest : public testing_support::ProgramTestOn<testing_support::TempDriveTest> {
 protected:
  ZobrikTest();

  // Runs ZOBRIK on the command tail and expects it to end.
  void Run(std::string_view tail = "");
  // Types keys one after another.
  void Type(const std::vector<platform::Key>& script);

  // From now on the child of the list batch "ZB$T$.BAT" writes this report (as PKZIP's output
  // redirected) and ends with code 0; other command lines do nothing.
  void ListingGives(std::string report);
  // How many times the list batch ran.
  int Listings();

  // True when some screen shown had a box of this title in its top edge and this text inside it.
  bool BoxWasShown(const std::string& title, const std::string& text) const;
  // The list file's bytes ("" when missing).
  std::string ListFileBytes() { return ReadHostFile(kListFileHostPath); }

  ZipManagerState state_;
};

}  // namespace zobrik
