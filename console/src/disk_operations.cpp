// The toolkit's disk and printer operations over the installed PC's DOS file services and LPT1.
#include "console/disk_operations.h"

#include <algorithm>
#include <cctype>

#include "platform/dos_file_system.h"
#include "platform/pc.h"
#include "platform/printer.h"

namespace console {
namespace {

using platform::DosError;

// Gives the installed PC's DOS file services, or null when no PC is installed. Every operation
// below checks for null first and returns its own failure value instead.
platform::DosFileSystem* Dos() {
  return platform::HasCurrentPc() ? platform::CurrentPc().dos : nullptr;
}

// Only port 1 maps to a printer, the PC's single one. Any other port number, or no installed PC,
// gives null, so PrinterReady and InitPrinter both report 0.
platform::Printer* Lpt1(int port) {
  if (port != 1 || !platform::HasCurrentPc()) return nullptr;
  return platform::CurrentPc().printer;
}

// Only the first character counts and it is upper-cased, so "c:" and "C" both give 'C'. An empty
// drive string gives 0, which is passed on to the DOS services as it is.
char DriveLetter(std::string_view drive) {
  return drive.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0])));
}

// The general failure result for cases that have no DosError of their own. DOS errors are returned
// as their numeric value through Code.
constexpr int kFailed = 1;

int Code(DosError error) {
  return static_cast<int>(error);
}

}  // namespace

// A failed search and a missing DOS both give 0, the same as no matches.
int CountFiles(std::string_view pattern) {
  platform::DosFileSystem* dos = Dos();
  if (!dos) return 0;
  auto found = dos->FindNames(pattern);
  return found.ok() ? static_cast<int>(found.value.size()) : 0;
}

int ListFiles(std::string_view pattern, Table<std::string>& table) {
  platform::DosFileSystem* dos = Dos();
  if (!dos) return 0;
  auto found = dos->FindNames(pattern);
  if (!found.ok()) return 0;
  int written = 0;
  for (std::string& name : found.value) {
    if (written + 1 > table.upper() || written + 1 < table.lower()) break;
    name.resize(12, ' ');
    table[++written] = std::move(name);
  }
  return written;
}

// Returns -1 when the name's attributes can be read, otherwise 0.
int FileExists(std::string_view name) {
  platform::DosFileSystem* dos = Dos();
  return dos && dos->GetAttributes(name).ok() ? -1 : 0;
}

// Returns empty when the name does not resolve, does not exist or is a device; otherwise the DOS
// form of the resolved host path.
std::string FullDosName(std::string_view name) {
  platform::DosFileSystem* dos = Dos();
  if (!dos) return {};
  auto resolved = dos->Resolve(name);
  if (!resolved.ok() || !resolved.value.exists || resolved.value.is_device) return {};
  auto path = dos->DosPathOf(resolved.value.host);
  return path.ok() ? path.value : std::string();
}

// Reads the attributes back after setting them and compares only the read-only, hidden and system
// bits. Example: asking for read-only plus archive succeeds once read-only is set, whatever
// archive shows.
int SetFileAttribute(std::string_view name, int attributes) {
  platform::DosFileSystem* dos = Dos();
  if (!dos) return kFailed;
  DosError error = dos->SetAttributes(name, static_cast<uint8_t>(attributes));
  if (error != DosError::kNone) return Code(error);
  auto now = dos->GetAttributes(name);
  if (!now.ok()) return Code(now.error);
  constexpr int kCompared = platform::kAttrReadOnly | platform::kAttrHidden | platform::kAttrSystem;
  return (now.value & kCompared) == (attributes & kCompared) ? 0 : kFailed;
}

int GetCurrentDrive() {
  platform::DosFileSystem* dos = Dos();
  return dos ? dos->CurrentDrive() : 0;
}

int SelectDrive(std::string_view drive) {
  platform::DosFileSystem* dos = Dos();
  if (!dos) return kFailed;
  return Code(dos->SelectDrive(DriveLetter(drive)));
}

int DriveReady(std::string_view drive) {
  platform::DosFileSystem* dos = Dos();
  return dos && dos->DriveReady(DriveLetter(drive)) ? 0 : kFailed;
}

// Copies the path over the front of buffer without resizing it, so the rest of buffer keeps its
// old contents. A path longer than buffer returns kFailed and leaves buffer untouched.
int GetProgramPath(std::string& buffer) {
  platform::DosFileSystem* dos = Dos();
  if (!dos) return kFailed;
  auto path = dos->ProgramPath();
  if (!path.ok()) return Code(path.error);
  if (path.value.size() > buffer.size()) return kFailed;
  std::copy(path.value.begin(), path.value.end(), buffer.begin());
  return 0;
}

int PrinterReady(int port) {
  platform::Printer* printer = Lpt1(port);
  return printer && printer->Status() == platform::kPrinterReady ? -1 : 0;
}

// Returns the printer's own Initialize result, or 0 when there is no printer on that port.
int InitPrinter(int port) {
  platform::Printer* printer = Lpt1(port);
  return printer ? printer->Initialize() : 0;
}

int MakeDirectory(std::string_view path, platform::Sharing sharing) {
  platform::DosFileSystem* dos = Dos();
  return dos ? Code(dos->MakeDirectory(path, sharing)) : kFailed;
}

}  // namespace console
