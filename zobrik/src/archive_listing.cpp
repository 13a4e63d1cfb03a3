/*
 * Lists an archive. ListArchive clears the member tables, then writes and runs the list batch
 * file, whose PKZIP -v line sends the verbose report into the work directory. It then reads and
 * deletes the report, parses it, and sorts the display entries and the whole names by one order.
 * The result goes to the contents tag screen. Each failure returns false with member_count at 0,
 * while an empty report or a wrong-version report ends the program.
 */
#include "zobrik/archive_listing.h"

#include <string>

#include "console/basic_console.h"
#include "console/basic_files.h"
#include "console/disk_operations.h"
#include "console/tlibrary.h"
#include "console/toolkit.h"
#include "platform/program_end.h"
#include "zobrik/contents_screen.h"
#include "zobrik/file_names.h"
#include "zobrik/guarded_run.h"
#include "zobrik/main_screen.h"
#include "zobrik/report_parser.h"
#include "zobrik/sort_entries.h"
#include "zobrik/work_directory.h"
#include "zobrik/written_files.h"

namespace zobrik {
namespace {

// CheckEmptyFile examines file number 1.
constexpr int kReportFileNumber = 1;

void AppendLine(std::string& batch, std::string_view line) {
  batch += line;
  batch += "\r\n";
}

// DriveRetry on the drive of the work directory, then the list batch file's guarded run on a
// yellow-on-black screen. False when the listing failed.
bool RunListBatch(const ZipManagerState& state) {
  // A nonzero DriveRetry on data_drive gives the listing up before any batch file is written.
  if (console::DriveRetry(state.data_drive) != 0) return false;
  DeleteIfPresent(kOldErrorFile);
  console::Color(14, 0);
  console::Cls();
  return RunGuarded({kListBatchFile, ListBatchText(state.archive_name, state.work_directory)});
}

// The report parsed; an empty one ends the program with CheckEmptyFile's screen, naming the report
// and the directory ZOBRIK writes in. One that cannot be opened reads as holding no member.
ParsedReport ReadReport(const std::string& report, const std::string& data_directory) {
  // The report is opened as file 1 before CheckEmptyFile, which examines that file number. A
  // failed open gives the default ParsedReport: kNoMembers with count 0.
  if (console::OpenFile(report, console::FileMode::kInput, kReportFileNumber) !=
      console::FileError::kNone) {
    return {};
  }
  console::CheckEmptyFile(data_directory, kReportFileName);
  std::string bytes;
  console::ReadRestOf(kReportFileNumber, bytes);
  console::CloseFile(kReportFileNumber);
  return ParseReport(ReportLines(bytes));
}

void TakeMembers(ZipManagerState& state, ParsedReport& parsed) {
  // One order, taken from the display entries, is applied to both tables so each whole name stays
  // beside its display line.
  const std::vector<int> order = SortedOrder(parsed.entries, parsed.count);
  ApplyOrder(parsed.entries, order);
  ApplyOrder(parsed.names, order);
  state.member_table = std::move(parsed.entries);
  state.member_names = std::move(parsed.names);
  state.tag_table.Redim(parsed.count);
  state.member_count = parsed.count;
}

}  // namespace

std::string ListBatchText(std::string_view archive_name, std::string_view work_directory) {
  // Example: "A.ZIP   " gives "A.ZIP" on the PKZIP line, while the echo line keeps the blanks.
  const std::string_view trimmed = archive_name.substr(0, archive_name.find_last_not_of(' ') + 1);
  std::string batch;
  AppendLine(batch, "ECHO OFF");
  AppendLine(batch, "CLS");
  AppendLine(batch, "ECHO  READING FILE: " + std::string(archive_name));
  AppendLine(batch, "PKZIP -v " + std::string(trimmed) + " > " +
                        WorkFilePath(work_directory, kReportFileName));
  WriteErrorLadder(batch);
  AppendLine(batch, ":OK");
  AppendLine(batch, ":EXIT");
  return batch;
}

bool ListArchive(ZipManagerState& state) {
  // Clearing comes before anything runs, so every early return below leaves no members or tags
  // from the previous archive.
  state.member_count = 0;
  state.member_table.Redim(0);
  state.member_names.Redim(0);
  state.tag_table.Redim(0);
  if (!RunListBatch(state)) return false;
  DrawMainScreen();
  const std::string report = WorkFilePath(state.work_directory, kReportFileName);
  // A run that succeeded but wrote no report file leaves nothing to list.
  if (console::FileExists(report) == 0) return false;
  ParsedReport parsed = ReadReport(report, state.data_directory);
  // The report is deleted before the version check, since the wrong-version screen never returns.
  DeleteIfPresent(report);
  if (parsed.outcome == ParsedReport::Outcome::kWrongVersion) ShowWrongVersionScreen();
  if (parsed.count == 0) return false;
  TakeMembers(state, parsed);
  return RunContentsScreen(state);
}

void ShowWrongVersionScreen() {
  const std::string hyphens(75, '-');
  console::Color(14, 0);
  console::Cls();
  console::Sound(100, 4);
  console::PrintLine("You *MUST* have PKZIP version 1.0 for this software to function properly.");
  console::PrintLine(
      "PKZIP 1.0 is on the VORB UTILITIES support BBS and in most shareware libraries.");
  console::PrintLine("Support BBS: " + std::string(console::kSupportBbsTelephone) +
                     "  (300/1200/2400 baud, 8 data bits, no parity, 1 stop bit)");
  console::Color(8, 0);
  console::PrintLine(hyphens);
  console::Color(11, 0);
  console::PrintLine("ZOBRIK is getting input from Version .9x for certain.  Check your");
  console::PrintLine("DOS path!!  Be sure version 1.0 is in it!");
  console::Color(8, 0);
  console::PrintLine(hyphens);
  console::Color(14, 0);
  console::PrintLine("-- ANY KEY TO EXIT TO DOS --");
  console::WaitKey();
  console::CloseAllFiles();
  platform::EndProgram(0);
}

}  // namespace zobrik
