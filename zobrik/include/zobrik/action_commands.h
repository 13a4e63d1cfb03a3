// The outside commands of View, Extract and Delete, as their batch file carries them. A password
// goes as "-s" + password + " " right behind the program and its option, before the archive.
#pragma once

#include <string>
#include <string_view>

namespace zobrik {

// "PKUNZIP [-sPASSWORD ]ARCHIVE @LISTFILE TARGET": the archive without its trailing blanks; an
// empty target (the current directory) leaves the command ending in its blank.
std::string UnzipCommand(std::string_view archive_name, std::string_view list_file,
                         std::string_view password, std::string_view target);

// "PKZIP -d [-sPASSWORD ]ARCHIVE @LISTFILE".
std::string DeleteCommand(std::string_view archive_name, std::string_view list_file,
                          std::string_view password);

// The archive name without the trailing blanks a list entry carries.
std::string_view TrimmedArchiveName(std::string_view archive_name);

}  // namespace zobrik
