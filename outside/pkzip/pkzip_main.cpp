// PKZIP stand-in: PKZIP -v archive lists, PKZIP -d [-sPASSWORD] archive @listfile | names deletes.
#include <string>
#include <vector>

#include "command_line.h"
#include "deletion.h"
#include "host_paths.h"
#include "listing.h"
#include "process_setup.h"
#include "text_output.h"
#include "zip_archive.h"

namespace outside {
namespace {

constexpr const char* kUsage[] = {
    "Usage: PKZIP -v zipfile                          list the members",
    "       PKZIP -d [-sPASSWORD] zipfile @listfile   delete the members named in the list file",
    "       PKZIP -d [-sPASSWORD] zipfile names...    delete the members named (* and ? allowed)",
};

ExitCode List(const ZipCommand& command) {
  OpenFailure failure;
  auto archive = ZipArchive::Open(HostPath(command.archive), false, command.archive, &failure);
  if (!archive) {
    Warn(failure.message);
    return failure.code;
  }
  std::vector<Member> members;
  if (!archive->ReadAll(&members)) {
    Warn("ZIP file damaged: " + command.archive);
    return ExitCode::kZipError;
  }
  for (const std::string& line : FormatListing(command.archive, members)) {
    Out().Line(line);
  }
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
    Warn(parsed.error);
    for (const char* line : kUsage) Warn(line);
    return ExitCode::kBadParameter;
  }
  return parsed.command->action == ZipCommand::Action::kList ? List(*parsed.command)
                                                             : Delete(*parsed.command);
}

}  // namespace
}  // namespace outside

int main(int argc, char** argv) {
  return outside::RunStandIn(argc, argv, outside::Run);
}
