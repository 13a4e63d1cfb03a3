// Guarded runs of the outside programs. Every run of PKZIP or PKUNZIP goes through a batch file
// whose errorlevel ladder turns the program's exit code into one line of text in the error report
// "$qrt$.err"; ZOBRIK reads that line back and shows it in a timed box.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos_file_system.h"

namespace zobrik {

// Appends the 37 ladder lines, each ended by CR LF, to a batch file's text. DOS tests errorlevel
// as "greater or equal", hence the descending order.
void WriteErrorLadder(std::string& batch);

// The action batch file "ZBTEMP$.BAT" of View, Extract and Delete: echo off, cls, the command,
// the ladder, ":OK", ":EXIT".
std::string ActionBatchText(std::string_view command);

// The read-back of an error report's bytes: one item from the start, leading blanks skipped, up to
// the first comma or the end of the first line (or a Ctrl-Z), trailing blanks kept. A report
// without a line gives the empty text.
std::string ErrorReportItem(std::string_view report);

// Texts of the error box when the interpreter says the command line did not run as written.
inline constexpr std::string_view kReportNotWrittenText = "ERROR REPORT COULD NOT BE WRITTEN";
inline constexpr std::string_view kInterpreterNotFoundText = "COMMAND INTERPRETER NOT FOUND";

struct GuardedBatch {
  std::string_view file_name;    // in the current directory, run by this bare name
  std::string bytes;             // the whole batch file
  bool keep_batch_file = false;  // View deletes its batch file itself, after viewing
  // The action batch file may hold the password: its owner alone may read it.
  platform::Sharing sharing = platform::Sharing::kEveryone;
};

// The action batch file "ZBTEMP$.BAT" of this command, written for its owner alone.
GuardedBatch ActionBatch(std::string_view command, bool keep_batch_file = false);

// The guarded run, once the caller has prepared the screen: deletes an error report left over
// from an interrupted run, writes the batch file (or ends the program with StopUnwrittenFile),
// runs it through the command interpreter and waits, deletes it unless kept, then judges the run.
// Failed, with the "ZOBRIK DIALOG: ERROR" box shown for 3 seconds, when the interpreter could not
// write a redirected file (kReportNotWrittenText), when an error report is there (its item, the
// report then deleted), or when the interpreter could not be started (kInterpreterNotFoundText).
// Otherwise succeeded, exit code 1 included. Returns true on success.
bool RunGuarded(const GuardedBatch& batch);

// The "ZOBRIK DIALOG: ERROR" box: row 10, column 10, 3 seconds, beeping, 15 on 1 and 14 on 1.
void ShowErrorBox(std::string_view text);

// Deletes the work files that exist: directory + "ZBLST$.LS$", then "ZB$T$.BAT" and "$ERR$S.$SL"
// in the current directory. An empty directory names the current directory.
void EraseWorkFiles(std::string_view directory);

}  // namespace zobrik
