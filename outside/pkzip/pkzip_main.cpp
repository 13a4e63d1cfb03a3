// PKZIP stand-in: PKZIP -v archive lists, PKZIP -d [-sPASSWORD] archive @listfile | names deletes.
#include <string>
#include <vector>

#include "archive_lock.h"
#include "central_directory.h"
#include "command_line.h"
#include "deletion.h"
#include "host_paths.h"
#include "listing.h"
#include "platform/program_info.h"
#include "process_setup.h"
#include "text_output.h"

namespace outside {
namespace {

// Printed line by line through Warn after a command line that does not parse.
constexpr const char* kUsage[] = {
    "Usage: PKZIP -v zipfile                          list the members",
    "       PKZIP -d [-sPASSWORD] zipfile @listfile   delete the members named in the list file",
    "       PKZIP -d [-sPASSWORD] zipfile names...    delete the members named (* and ? allowed)",
};

// Printed for --help before any process setup.
constexpr const char* kHelp =
    "Usage: pkzip -v ZIPFILE\n"
    "       pkzip -d [-sPASSWORD] ZIPFILE @LISTFILE | NAME...\n"
    "Lists the members of a ZIP file (-v), or deletes members from it (-d): the file is\n"
    "replaced only once the new one is complete.\n"
    "\n"
    "ZIPFILE and LISTFILE: a word naming an existing host file exactly (UTF-8 names\n"
    "included) is that file; any other is a DOS path, resolved through the drives of\n"
    "VORB_DRIVES (default C=/). \".ZIP\" is added to a ZIP file name without an extension.\n"
    "\n"
    "-v into a regular file writes code page 437 with CR LF, each member line ending in the\n"
    "member's listing name (what -d and pkunzip take back); into a terminal, a pipe or a\n"
    "device it writes UTF-8 with LF and the names as stored.\n"
    "\n"
    "NAMEs and the lines of a list file select members: a listing name, a whole stored\n"
    "name, or a DOS pattern (* and ?). -sPASSWORD is accepted; without it the password is\n"
    "VORB_ARCHIVE_PASSWORD's.\n"
    "\n"
    "Exit status: 0 done; 1 something named was skipped; 2, 3 error in the ZIP file;\n"
    "4 out of memory; 9 ZIP or list file not found; 10 bad parameter or read-only ZIP file;\n"
    "11 no member matched; 50 disk full; 51 ZIP file cut short.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

ExitCode List(const ZipCommand& command) {
  const std::string host_path = HostPath(command.archive);
  OpenFailure failure;
  // On failure Open fills `failure`; a null directory skips the listing and ends with that
  // failure's code.
  auto directory = CentralDirectory::Open(host_path, host_path, &failure);
  // ZOBRIK's report (a regular file) names each member so that it can be named back; a person or
  // a pipe reading the listing gets the names as they are stored.
  const bool report = Out().form() == TextOutput::Form::kReport;
  // The report form writes the archive name in CP437 and listing names that -d and pkunzip can
  // take back. Every other form writes the stored text, with each line passed on as HostText.
  const bool listed =
      directory &&
      (report
           ? WriteListing(
                 *directory, ReportCp437(command.archive), ListedNames::kListingNames,
                 [](std::string_view line) { Out().Line(line); }, &failure)
           : WriteListing(
                 *directory, command.archive, ListedNames::kStoredText,
                 [](std::string_view line) { Out().Line(HostText{std::string(line)}); }, &failure));
  // An archive that cannot be opened and a listing that fails both end here with the failure's
  // message and code.
  if (!listed) {
    Warn(HostText{failure.message});
    return failure.code;
  }
  // Runs only once the listing has succeeded.
  TidyBesideArchive(host_path);
  // Flushing before checking ok() makes a failed write of the last buffered lines count too, and
  // it is reported as kDiskFull.
  Out().Flush();
  if (!Out().ok()) {
    Warn("Cannot write the listing");
    return ExitCode::kDiskFull;
  }
  return ExitCode::kOk;
}

ExitCode Run(const std::vector<std::string>& args) {
  const Parsed<ZipCommand> parsed = ParseZipCommand(args);
  if (!parsed.command) {
    Warn(HostText{parsed.error});
    for (const char* line : kUsage) Warn(line);
    return ExitCode::kBadParameter;
  }
  // Every action other than kList is taken as a deletion.
  return parsed.command->action == ZipCommand::Action::kList ? List(*parsed.command)
                                                             : Delete(*parsed.command);
}

}  // namespace
}  // namespace outside

int main(int argc, char** argv) {
  // As in pkunzip, --help and --version are answered before RunStandIn and need no process setup.
  switch (platform::InfoRequestOf(argc, argv)) {
    case platform::InfoRequest::kHelp: return platform::PrintInfo("pkzip", outside::kHelp);
    case platform::InfoRequest::kVersion:
      return platform::PrintInfo("pkzip", platform::VersionText("pkzip"));
    case platform::InfoRequest::kNone: break;
  }
  return outside::RunStandIn(argc, argv, outside::Run);
}
