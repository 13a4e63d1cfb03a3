// BASIC-style file statements over file numbers: OPEN ... AS #n, LINE INPUT #, INPUT #, EOF,
// PRINT #, WRITE #, CLOSE and KILL, as the programs use them on their text files.
//
// Every statement returns a FileError (kNone = 0), BASIC's run-time error number, so a caller can
// test it or stop with its message; nothing here throws. Files are CP437 bytes; lines written end
// with CR LF; lines read end at CR LF, a lone LF or a lone CR, or the end of the file. A file read
// for input ends at its first Ctrl-Z (character 26), as DOS text files may be ended.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "platform/dos_file_system.h"

namespace console {

// BASIC's run-time error numbers.
enum class FileError : int {
  kNone = 0,
  kIllegalFunctionCall = 5,  // e.g. a WRITE # text holding a double quote
  kOverflow = 6,             // an integer item outside -32768..32767
  kTypeMismatch = 13,        // an integer item that is not a number
  kBadFileNumber = 52,       // number outside 1..255, or not open
  kFileNotFound = 53,
  kBadFileMode = 54,  // reading a file opened for output, or the reverse
  kFileAlreadyOpen = 55,
  kDeviceIoError = 57,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kTooManyFiles = 67,
  kBadFileName = 64,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

// "File not found", "Input past end of file", ... as BASIC words them.
std::string_view FileErrorMessage(FileError error);

enum class FileMode {
  kInput,   // OPEN ... FOR INPUT: the file must exist
  kOutput,  // FOR OUTPUT: created, or truncated when it exists
  kAppend,  // FOR APPEND: created when missing, written at the end
};

// Highest file number.
inline constexpr int kMaxFileNumber = 255;

// OPEN name FOR mode AS #file_number. A file it creates is open to every user, as on DOS, unless
// `sharing` keeps it to its owner (a file that holds a secret; see platform::Sharing).
FileError OpenFile(std::string_view name, FileMode mode, int file_number,
                   platform::Sharing sharing = platform::Sharing::kEveryone);
// CLOSE #file_number. Reports a write error the host gives only at close.
FileError CloseFile(int file_number);
// CLOSE: every open file.
void CloseAllFiles();
// EOF(file_number): true when no byte is left to read (an empty file is at its end at once), and
// for a number that is not open for input.
bool EndOfFile(int file_number);

// LINE INPUT #file_number, line: the next line without its line end. kInputPastEnd at the end.
FileError LineInputFrom(int file_number, std::string& line);

// How INPUT # treats blanks after an unquoted string item.
enum class TrailingBlanks { kDropped, kKept };

// INPUT #file_number, text$: one string item. Blanks and line ends ahead of it are skipped. A
// quoted item runs to its closing quote (or the end of the line), commas included, and the quotes
// are not part of it; an unquoted one runs to the next comma or line end, with trailing blanks
// dropped or kept. The comma or line end that ends the item is consumed. kInputPastEnd when only
// blanks and line ends are left.
FileError InputFrom(int file_number, std::string& item,
                    TrailingBlanks trailing = TrailingBlanks::kDropped);
// INPUT #file_number, n%: one integer item: an optional minus sign and decimal digits, ending at a
// comma, a blank or a line end (blanks after it and one comma or line end are consumed).
// kTypeMismatch when it is not a number, kOverflow outside -32768..32767, kInputPastEnd at the end.
FileError InputFrom(int file_number, int& item);

// The rest of a file open for input, as one text: every byte from where reading stands up to its
// first Ctrl-Z or its end, line ends included. Read in large blocks, for a caller that goes over a
// long file several times. kDeviceIoError when a read fails (the bytes read before are kept).
FileError ReadRestOf(int file_number, std::string& bytes);

// PRINT #file_number, text: the text and CR LF.
FileError PrintLineTo(int file_number, std::string_view text);
// PRINT #file_number, text; - the text alone.
FileError PrintTo(int file_number, std::string_view text);

// One field of WRITE #: a text (written in double quotes, nothing escaped) or an integer
// (decimal, a minus sign when negative, no blank).
using WriteField = std::variant<std::string_view, int>;
// WRITE #file_number, a, b, ...: the fields separated by single commas, no blanks, then CR LF, e.g.
// 7,112,15,78,12,"ZIP",1,"A","DEFAULT.WFS". A text holding a double quote cannot be read back as
// written, so the line is refused with kIllegalFunctionCall and nothing is written.
FileError WriteTo(int file_number, std::initializer_list<WriteField> fields);

// KILL name: deletes a file (not a directory). kFileNotFound when it does not exist,
// kPermissionDenied when it is read-only.
FileError KillFile(std::string_view name);

}  // namespace console
