// Where the names given to the stand-ins live on the host. A word that names an existing host file
// or folder exactly, byte for byte (UTF-8 names included, a relative one from the folder the
// program was started in), is that file or folder. Any other word is a DOS path
// (C:\UTIL\ZBLST$.LS$), resolved through the DOS file services (VORB_DRIVES); a word typed in UTF-8
// is read in the PC's characters first, so "ärchiv" finds ärchiv.zip the way "ARC" finds arc.zip.
// Messages name the host path a word came to.
#pragma once

#include <string>
#include <string_view>

namespace outside {

// Sets up the DOS file services from the environment; false with a message naming VORB_DRIVES
// when it is malformed. The folder the program was started in is noted first: the services enter
// another one when it lies on no mapped drive.
bool StartDosFileServices(std::string* message);

// The host path a word names. A name that does not exist yet comes back as the path where it
// would be created.
std::string HostPath(std::string_view word);

// The folder the program was started in, the target of an extraction that names none.
std::string StartFolder();

// The archive a word names: the word itself when it names an existing host file exactly;
// otherwise the word with ".ZIP" added when its last part has no extension.
std::string ArchiveName(std::string_view word);

// The archive name with ".ZIP" added when its last part has no extension.
std::string WithZipExtension(std::string_view archive_name);

}  // namespace outside
