// Where a program keeps the files it writes.
//
// A program reads the files shipped with it from its own folder, and keeps what it writes there
// too while the user may write in that folder (as a program on a PC of its own always did). An
// install shared by the users of a machine belongs to root; there each user's files live in a
// folder of the user's own under the XDG data home: $XDG_DATA_HOME/vorb, by default
// ~/.local/share/vorb. The choice is made once, at start, before the terminal is taken; from
// then on the program has two folders: the program's (shipped files) and the data folder (what
// it writes), which DosFileSystem::DataDirectory names.
#pragma once

#include <string>

#include "platform/dos_file_system.h"

namespace platform {

// The user's own folder: $XDG_DATA_HOME/vorb when XDG_DATA_HOME is an absolute path, else
// <home>/.local/share/vorb (a relative or empty XDG_DATA_HOME is ignored, as the XDG base
// directory rules ask). Empty when home is not an absolute path either.
std::string PerUserFolder(const char* xdg_data_home, const char* home);
// The same from the environment; without HOME, the home folder of the user's account.
std::string PerUserFolderFromEnvironment();

// Whether the real user may create and delete files in a host folder, as the system decides it
// (root may write anywhere but on a read-only file system).
bool UserMayWriteIn(const std::string& host_folder);

// Chooses where the running program writes: nothing changes while the user may write in the
// program's own folder (or the program's file cannot be found: GetProgramDirectory reports that);
// otherwise the per-user folder is made when missing and becomes `dos`'s data folder. False, with
// *message set to one line naming the folder and the reason, when there is no such folder or it
// cannot be made.
bool ChooseDataFolder(DosFileSystem& dos, std::string* message);

}  // namespace platform
