// BASIC file statements over file numbers.
#include "console/basic_files.h"

namespace console {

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
    case FileError::kBadFileName: return "Bad file name";
    case FileError::kPermissionDenied: return "Permission denied";
    case FileError::kDiskNotReady: return "Disk not ready";
    case FileError::kPathFileAccessError: return "Path/File access error";
    case FileError::kPathNotFound: return "Path not found";
  }
  return "Unprintable error";
}

FileError OpenFile(std::string_view, FileMode, int) { return FileError::kFileNotFound; }
FileError CloseFile(int) { return FileError::kBadFileNumber; }
void CloseAllFiles() {}
bool EndOfFile(int) { return true; }
FileError LineInputFrom(int, std::string&) { return FileError::kBadFileNumber; }
FileError InputFrom(int, std::string&, TrailingBlanks) { return FileError::kBadFileNumber; }
FileError InputFrom(int, int&) { return FileError::kBadFileNumber; }
FileError PrintLineTo(int, std::string_view) { return FileError::kBadFileNumber; }
FileError PrintTo(int, std::string_view) { return FileError::kBadFileNumber; }
FileError WriteTo(int, std::initializer_list<WriteField>) { return FileError::kBadFileNumber; }
FileError KillFile(std::string_view) { return FileError::kFileNotFound; }

}  // namespace console
