// The password of PKZIP and PKUNZIP ("-sPASSWORD"), handed to them outside their argument list:
// a process listing shows every program's arguments to every user of the machine, while a
// process's environment is readable by its owner only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace outside::command {

// The environment variable the archivers read the password from.
inline constexpr std::string_view kPasswordVariable = "VORB_ARCHIVE_PASSWORD";

// Whether a found program, by its host file name, is PKZIP or PKUNZIP (DOS names PKZIP,
// PKZIP.COM, PKZIP.EXE and the same for PKUNZIP, in any case).
bool IsArchiver(std::string_view host_file_name);

// Takes the password words out of an archiver's arguments, as the archiver itself reads them:
// among the options before the archive name (words starting with "-", or with "/" and holding no
// second "/"), each "-s" or "/s" followed directly by a password. Returns the password of the
// last one, or nullopt when there is none ("-s" alone stays: it names no password).
std::optional<std::string> TakePasswordWords(std::vector<std::string>& args);

// The environment for a program: `environment` without any password variable, and with the
// password when one is given.
std::vector<std::string> EnvironmentWithPassword(char** environment,
                                                 const std::optional<std::string>& password);

}  // namespace outside::command
