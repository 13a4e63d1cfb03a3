// The last screens of a program: the fatal-error screen of an empty data file and ZOBRIK's
// farewell screen.
#include "console/basic_console.h"
#include "console/basic_files.h"
#include "console/tlibrary.h"
#include "platform/program_end.h"

namespace console {
namespace {

std::string SupportLine() {
  return "TERMINATING -- CALL BBS " + std::string(kSupportBbsTelephone) + " FOR SUPPORT";
}

// The setup program's further explanation, lines 5 to 12 of its fatal-error screen.
void WriteSetupCauses(std::string_view directory) {
  PrintLine("   THIS MAY ALSO BE DUE TO THE FACT THAT PKZIP RAN OUT OF DISK SPACE");
  PrintLine("   WHEN YOU UNZIPPED QEL2xx.ZIP AND THUS CREATED A ZERO-BYTE FILE.");
  PrintLine("   IF THE LATTER IS TRUE, PKUNZIP THE FILE ON A DRIVE WITH MORE SPACE.");
  PrintLine("   *FREE AT LEAST 3000 BYTES ON THE DRIVE.");
  PrintLine("2) VORB.CNF IS CORRUPT.  ERASE IT AND RERUN QELSETUP.EXE");
  PrintLine("3) A .$S$ HIDDEN FILE IS CORRUPT OR ZERO-BYTE.  IF THIS IS TRUE,");
  PrintLine("   ERASE THE HIDDEN FILES THAT ARE IN BOTH THE VORB STARTUP DIRECTORY");
  Print("   AND THE ROOT DIRECTORY OF THE SAME DRIVE ");
  Print(directory.substr(0, 2));  // the drive and its colon
  PrintLine(" AND RESTART VORB.");
}

[[noreturn]] void EndProgramClosingFiles() {
  CloseAllFiles();
  platform::EndProgram(0);
}

}  // namespace

int CheckEmptyFile(std::string_view directory, std::string_view file_name) {
  if (!EndOfFile(1)) return 0;
  const Profile& profile = CurrentProfile();
  Color(15, 0);
  Cls();
  PrintLine(" -- FATAL ERROR CONDITON --");
  Print(file_name);
  PrintLine("  APPEARS TO BE A ZERO-BYTE FILE");
  PrintLine("1) THIS COULD BE DUE TO INSUFFICIENT DISK SPACE TO WRITE A FILE");
  Print("   IN ");
  PrintLine(directory);
  if (profile.fatal_screen_setup_lines) WriteSetupCauses(directory);
  PrintLine();
  PrintLine();
  PrintLine(SupportLine());
  // The colour stays 15 on 0: a caller that goes on writes below in the same colours.
  if (profile.empty_file_ends_program) EndProgramClosingFiles();
  return -1;
}

void ExitProgram(int mode) {
  Color(7, 0);
  Cls();
  PrintLine("ZOBRIK ZIP ARCHIVE MANAGER  -  (C) THE VORB UTILITIES");
  if (mode == 1) {
    PrintLine("THANK YOU FOR USING ZOBRIK.");
    PrintLine("SUPPORT: CALL THE VORB UTILITIES BBS AT " + std::string(kSupportBbsTelephone) + ".");
  } else {
    PrintLine("???");
  }
  EndProgramClosingFiles();
}

}  // namespace console
