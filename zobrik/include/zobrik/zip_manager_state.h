// Everything ZOBRIK's main loop holds for the whole run, in one place. RunZipManager owns it and
// hands it to the screens and actions; the leave routine reads it when the library ends the
// program.
#pragma once

#include <string>
#include <string_view>

#include "console/table.h"

namespace zobrik {

struct ZipManagerState {
  // The command-line target, upper case; cleared once the first archive choice is made.
  std::string command_target;
  // Drive letter and directory (upper case, ending in a backslash) of the program file.
  std::string program_drive;
  std::string program_directory;
  // The same of the folder where ZOBRIK writes: the program's own, unless the user may not write
  // there (then the user's own data folder). Every file ZOBRIK keeps beside itself (the list file,
  // the work directory) is named from data_directory, and from nowhere else.
  std::string data_drive;
  std::string data_directory;
  // The work directory, no trailing backslash; a root directory ends in its backslash ("C:\"),
  // and empty means the root of the current drive (see WorkFilePath).
  std::string work_directory;
  // The archive worked on, as chosen (a list entry keeps its trailing blanks); empty while none.
  std::string archive_name;

  // One 59-character display line per member: name (15), date and time (15), compression specs.
  console::Table<std::string> member_table;
  // Parallel to member_table: each member's whole name as PKZIP's report gives it, which the list
  // file carries (the display line holds only its first 15 characters).
  console::Table<std::string> member_names;
  // Parallel to member_table: 1 tagged, 0 not.
  console::Table<int> tag_table;
  int member_count = 0;

  // Kept for the whole run, across archives.
  std::string password;
  std::string extract_path;
};

// The list file: data_directory + "ZBLST$.LS$".
std::string ListFilePath(std::string_view data_directory);

}  // namespace zobrik
