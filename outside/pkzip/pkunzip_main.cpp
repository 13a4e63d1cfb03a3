// PKUNZIP stand-in: PKUNZIP [-sPASSWORD] [-o | -n] archive [@listfile | names...] [target].
#include <sys/stat.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "extraction.h"
#include "host_paths.h"
#include "overwrite_question.h"
#include "platform/program_info.h"
#include "process_setup.h"
#include "text_output.h"

namespace outside {
namespace {

// Printed line by line through Warn after a command line that does not parse.
constexpr const char* kUsage[] = {
    "Usage: PKUNZIP [-sPASSWORD] [-o | -n] zipfile [@listfile | names...] [target\\]",
    "       extracts the members named (all when none are) into the target directory",
    "       (default: the current one), without their stored paths",
};

// Printed for --help before any process setup; the exit codes it lists are those Extract and Run
// return.
constexpr const char* kHelp =
    "Usage: pkunzip [-sPASSWORD] [-o | -n] ZIPFILE [@LISTFILE | NAME...] [TARGET]\n"
    "Extracts the members named (every member when none is) into the TARGET folder (by\n"
    "default the current one), each under the last part of its name. A member is written\n"
    "whole, with its CRC checked, before it takes its name.\n"
    "\n"
    "ZIPFILE, LISTFILE and TARGET: a word naming an existing host file or folder exactly\n"
    "(UTF-8 names included) is that file or folder; any other is a DOS path, resolved\n"
    "through the drives of VORB_DRIVES (default C=/). \".ZIP\" is added to a ZIP file name\n"
    "without an extension. The last word is the TARGET when it ends in \\, / or :, begins\n"
    "with a drive letter and a colon, or names an existing folder.\n"
    "\n"
    "NAMEs and the lines of a list file select members: a listing name of pkzip -v, a whole\n"
    "stored name, or a DOS pattern (* and ?), ignoring case when nothing matched exactly.\n"
    "\n"
    "Before it replaces a file, pkunzip asks on the terminal; one key answers: y yes, n no,\n"
    "A yes to all, N no to all. Without a terminal to ask, no file is replaced.\n"
    "  -o         overwrite existing files without asking\n"
    "  -n         never overwrite existing files\n"
    "  -sPASSWORD the password of encrypted members (default: VORB_ARCHIVE_PASSWORD's)\n"
    "\n"
    "Exit status: 0 done; 1 something was skipped (a file not overwritten included);\n"
    "2, 3 error in the ZIP file; 4 out of memory; 9 ZIP or list file not found; 10 bad\n"
    "parameter or missing target folder; 11 no member matched; 50 disk full or target not\n"
    "writable; 51 ZIP file cut short.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

// Lets the parser take the last word as the target when it names an existing folder. The word goes
// through HostPath first, so a DOS path can name one too.
bool IsHostDirectory(const std::string& name) {
  struct stat info;
  return stat(HostPath(name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

ExitCode Run(const std::vector<std::string>& args) {
  const Parsed<UnzipCommand> parsed = ParseUnzipCommand(args, IsHostDirectory);
  // A parse failure prints its message and the usage and ends with kBadParameter, before any
  // archive is opened.
  if (!parsed.command) {
    Warn(HostText{parsed.error});
    for (const char* line : kUsage) Warn(line);
    return ExitCode::kBadParameter;
  }
  // One question object lives for the whole run, so an A or N answer holds for every later member.
  OverwriteQuestion question(parsed.command->overwrite);
  // Extract calls back with each file's shown name before replacing it. The lambda holds
  // `question` by reference, which is valid because the object outlives the Extract call.
  return Extract(*parsed.command, ExtractionSettings{[&question](const std::string& shown_name) {
    return question.MayReplace(shown_name);
  }});
}

}  // namespace
}  // namespace outside

int main(int argc, char** argv) {
  // --help and --version are answered before RunStandIn, so they skip the TZ setup and the drive
  // services.
  switch (platform::InfoRequestOf(argc, argv)) {
    case platform::InfoRequest::kHelp: return platform::PrintInfo("pkunzip", outside::kHelp);
    case platform::InfoRequest::kVersion:
      return platform::PrintInfo("pkunzip", platform::VersionText("pkunzip"));
    case platform::InfoRequest::kNone: break;
  }
  // RunStandIn prepares the process, runs the extraction and turns an out-of-memory exception into
  // kNoMemory.
  return outside::RunStandIn(argc, argv, outside::Run);
}
