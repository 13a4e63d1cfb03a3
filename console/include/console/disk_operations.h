// The toolkit's disk and printer operations, on the DOS file services and the printer port of the
// installed PC. Names are DOS paths (absolute, drive-relative or relative to the current
// directory); results follow the toolkit's conventions: true is -1, success is 0, a failure is a
// nonzero value, never a crash. Without a DOS file system or printer installed, every operation
// reports failure (or not ready).
#pragma once

#include <string>
#include <string_view>

#include "console/table.h"
#include "platform/dos_file_system.h"

namespace console {

// Number of normal files (no directories, hidden or system files) matching the pattern, e.g.
// "*.ZIP" or "C:\UTIL\*.*". DOS wildcards match DOS names the 8.3 way.
int CountFiles(std::string_view pattern);
// The same files' DOS names, each blank-padded to 12 characters, in directory order (ascending host
// name bytes), into entries 1, 2, ... of `table`; stops at table.upper() (the caller sizes it with
// CountFiles). Returns the number of entries written.
int ListFiles(std::string_view pattern, Table<std::string>& table);
// -1 when the name's attributes can be read (directories too), else 0.
int FileExists(std::string_view name);
// The full DOS path of an existing file or directory, every component by its DOS name (the 8.3
// alias of a host name DOS cannot hold), e.g. C:\ARCHIVES\MYARCH~1.ZIP for "archives/My
// archive.zip"; empty when the name does not resolve to an existing entry.
std::string FullDosName(std::string_view name);
// Copies source to target in chunks of buffer.size() bytes (the buffer's contents are used as the
// work area). 0 when the whole file arrived, else nonzero. The copy goes to a temporary file beside
// the target that replaces it only when complete, so a failed copy leaves no partial target and an
// existing target unchanged; a read-only target is refused.
int CopyFile(std::string_view source, std::string_view target, std::string& buffer);
// Sets the DOS attributes (1 read-only, 2 hidden, 4 system, 32 archive), re-reads them and returns
// 0 when they match; the archive bit is not compared (the host keeps none). Hidden and system
// cannot be set on the host, so asking for them gives a nonzero result.
int SetFileAttribute(std::string_view name, int attributes);
// Copies the file to the printer on LPT1 in chunks of buffer.size() bytes, as one print job.
// 0 when every byte was taken, else nonzero.
int PrintFile(std::string_view name, std::string& buffer);
// The character code of the current drive's letter ('C' = 67).
int GetCurrentDrive();
// Makes the drive of the text's first letter current; 0, else nonzero (drive not mapped or not
// enterable, the current drive unchanged).
int SelectDrive(std::string_view drive);
// 0 when the drive of the text's first letter is ready (its directory exists and can be listed and
// entered), else nonzero.
int DriveReady(std::string_view drive);
// Copies the running program's full DOS path (e.g. C:\UTIL\ZOBRIK.EXE) into the start of `buffer`,
// which holds 64 blanks; the rest stays blank. 0, else nonzero: the path is longer than the buffer
// (64 characters), or unknown. The buffer is unchanged on failure.
int GetProgramPath(std::string& buffer);
// -1 when the BIOS status of the port (1 = LPT1) is exactly 90h, else 0.
int PrinterReady(int port);
// BIOS initialise of the port (1 = LPT1); returns the status byte afterwards (0 for no port).
int InitPrinter(int port);
// MD: makes one directory; 0, else nonzero (also when the name is taken). A directory for what
// only its user may see is made with platform::Sharing::kOwnerOnly.
int MakeDirectory(std::string_view path, platform::Sharing sharing = platform::Sharing::kEveryone);

}  // namespace console
