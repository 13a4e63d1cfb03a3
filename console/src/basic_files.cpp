// BASIC file statements over file numbers.
#include "console/basic_files.h"

#include <array>
#include <memory>

#include "basic_file_reader.h"
#include "platform/dos_file_system.h"
#include "platform/pc.h"

namespace console {
namespace {

using platform::DosError;

// The reader holds a reference to this slot's file member. Slots are therefore kept behind
// unique_ptr and stay where they were created, and an opened file is move-assigned into the
// member.
struct OpenFileSlot {
  platform::DosFile file;
  FileMode mode = FileMode::kInput;
  FileReader reader{file};
};

// The program's open files, by file number (entry 0 unused), as BASIC keeps them.
std::array<std::unique_ptr<OpenFileSlot>, kMaxFileNumber + 1>& Slots() {
  // Created on first use; file numbers 1..kMaxFileNumber index the array directly.
  static std::array<std::unique_ptr<OpenFileSlot>, kMaxFileNumber + 1> slots;
  return slots;
}

// Path-not-found and invalid-drive both become kPathNotFound, the two name errors become
// kBadFileName, and any other DOS error becomes kDeviceIoError.
FileError FromDos(DosError error) {
  switch (error) {
    case DosError::kNone: return FileError::kNone;
    case DosError::kFileNotFound: return FileError::kFileNotFound;
    case DosError::kPathNotFound:
    case DosError::kInvalidDrive: return FileError::kPathNotFound;
    case DosError::kAccessDenied: return FileError::kPermissionDenied;
    case DosError::kTooManyOpenFiles: return FileError::kTooManyFiles;
    case DosError::kDriveNotReady: return FileError::kDiskNotReady;
    case DosError::kDiskFull: return FileError::kDiskFull;
    case DosError::kInvalidName:
    case DosError::kPathTooLong: return FileError::kBadFileName;
    default: return FileError::kDeviceIoError;
  }
}

bool ValidNumber(int file_number) {
  return file_number >= 1 && file_number <= kMaxFileNumber;
}

// The slot of an open file, or nullptr.
OpenFileSlot* Slot(int file_number) {
  return ValidNumber(file_number) ? Slots()[file_number].get() : nullptr;
}

// Reading accepts only input files and Writing only output or append files; a number that is out
// of range or not open gives kBadFileNumber.
FileError Reading(int file_number, OpenFileSlot*& slot) {
  slot = Slot(file_number);
  if (!slot) return FileError::kBadFileNumber;
  return slot->mode == FileMode::kInput ? FileError::kNone : FileError::kBadFileMode;
}

FileError Writing(int file_number, OpenFileSlot*& slot) {
  slot = Slot(file_number);
  if (!slot) return FileError::kBadFileNumber;
  return slot->mode == FileMode::kInput ? FileError::kBadFileMode : FileError::kNone;
}

platform::DosFileSystem* Dos() {
  // Without a current PC there is no file system, and OpenFile and KillFile report kDiskNotReady.
  return platform::HasCurrentPc() ? platform::CurrentPc().dos : nullptr;
}

}  // namespace

std::string_view FileErrorMessage(FileError error) {
  switch (error) {
    case FileError::kNone: return "No error";
    case FileError::kIllegalFunctionCall: return "Illegal function call";
    case FileError::kOverflow: return "Overflow";
    case FileError::kTypeMismatch: return "Type mismatch";
    case FileError::kBadFileNumber: return "Bad file name or number";
    case FileError::kFileNotFound: return "File not found";
    case FileError::kBadFileMode: return "Bad file mode";
    case FileError::kFileAlreadyOpen: return "File already open";
    case FileError::kDeviceIoError: return "Device I/O error";
    case FileError::kDiskFull: return "Disk full";
    case FileError::kInputPastEnd: return "Input past end of file";
    case FileError::kTooManyFiles: return "Too many files";
    case FileError::kBadFileName: return "Bad file name";
    case FileError::kPermissionDenied: return "Permission denied";
    case FileError::kDiskNotReady: return "Disk not ready";
    case FileError::kPathFileAccessError: return "Path/File access error";
    case FileError::kPathNotFound: return "Path not found";
  }
  // Reached only for a value outside the enumerators.
  return "Unprintable error";
}

FileError OpenFile(std::string_view name, FileMode mode, int file_number,
                   platform::Sharing sharing) {
  if (!ValidNumber(file_number)) return FileError::kBadFileNumber;
  // A number already in use is refused, not reopened; CloseFile must come first.
  if (Slots()[file_number]) return FileError::kFileAlreadyOpen;
  platform::DosFileSystem* dos = Dos();
  if (!dos) return FileError::kDiskNotReady;
  platform::OpenMode open_mode = mode == FileMode::kInput    ? platform::OpenMode::kRead
                                 : mode == FileMode::kOutput ? platform::OpenMode::kWrite
                                                             : platform::OpenMode::kAppend;
  auto opened = dos->Open(name, open_mode, sharing);
  if (!opened.ok()) return FromDos(opened.error);
  // The slot is created only after a successful open, so a failed open leaves the number free.
  auto slot = std::make_unique<OpenFileSlot>();
  slot->file = std::move(opened.value);
  slot->mode = mode;
  Slots()[file_number] = std::move(slot);
  return FileError::kNone;
}

FileError CloseFile(int file_number) {
  OpenFileSlot* slot = Slot(file_number);
  if (!slot) return FileError::kBadFileNumber;
  // The slot is freed even when closing fails, so the number can be used again; the close error is
  // still returned.
  DosError closed = slot->file.Close();
  Slots()[file_number].reset();
  return FromDos(closed);
}

void CloseAllFiles() {
  for (auto& slot : Slots()) slot.reset();
}

bool EndOfFile(int file_number) {
  OpenFileSlot* slot = nullptr;
  // A number that is not open for input counts as at its end, so a loop on EndOfFile stops instead
  // of failing.
  if (Reading(file_number, slot) != FileError::kNone) return true;
  return slot->reader.AtEnd();
}

FileError LineInputFrom(int file_number, std::string& line) {
  OpenFileSlot* slot = nullptr;
  if (FileError error = Reading(file_number, slot); error != FileError::kNone) return error;
  return slot->reader.ReadLine(line);
}

FileError InputFrom(int file_number, std::string& item, TrailingBlanks trailing) {
  OpenFileSlot* slot = nullptr;
  if (FileError error = Reading(file_number, slot); error != FileError::kNone) return error;
  return slot->reader.ReadStringItem(item, trailing);
}

FileError ReadRestOf(int file_number, std::string& bytes) {
  OpenFileSlot* slot = nullptr;
  if (FileError error = Reading(file_number, slot); error != FileError::kNone) return error;
  return slot->reader.ReadRest(bytes);
}

FileError InputFrom(int file_number, int& item) {
  OpenFileSlot* slot = nullptr;
  if (FileError error = Reading(file_number, slot); error != FileError::kNone) return error;
  return slot->reader.ReadIntegerItem(item);
}

FileError PrintTo(int file_number, std::string_view text) {
  OpenFileSlot* slot = nullptr;
  if (FileError error = Writing(file_number, slot); error != FileError::kNone) return error;
  return FromDos(slot->file.Write(text));
}

FileError PrintLineTo(int file_number, std::string_view text) {
  std::string line(text);
  // PRINT # ends each line with CR LF, which ReadLine takes as one line end.
  line += "\r\n";
  return PrintTo(file_number, line);
}

// Numbers are written in decimal and strings in quotes, separated by commas: {"AB", 5} gives
// "AB",5 and CR LF. A string holding a quote makes the call return kIllegalFunctionCall before
// anything is written, since ReadStringItem would end the item at that quote.
FileError WriteTo(int file_number, std::initializer_list<WriteField> fields) {
  std::string line;
  for (const WriteField& field : fields) {
    if (!line.empty()) line += ',';
    if (const int* number = std::get_if<int>(&field)) {
      line += std::to_string(*number);
      continue;
    }
    std::string_view text = std::get<std::string_view>(field);
    if (text.find('"') != std::string_view::npos) return FileError::kIllegalFunctionCall;
    line += '"';
    line += text;
    line += '"';
  }
  return PrintLineTo(file_number, line);
}

FileError KillFile(std::string_view name) {
  platform::DosFileSystem* dos = Dos();
  if (!dos) return FileError::kDiskNotReady;
  // Deleting needs no open file number; the name goes straight to DOS.
  return FromDos(dos->Delete(name));
}

}  // namespace console
