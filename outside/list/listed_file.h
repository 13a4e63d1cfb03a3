// Which host file a LIST command tail names.
//
// LIST is run by the shell with a DOS path (C:\WORK\README.TXT) and by hand with a host path. A
// name that is an existing host path exactly, byte for byte (UTF-8 names included, relative to
// the current folder), is that file; any other name is a DOS path, resolved through the DOS file
// services (VORB_DRIVES).
#pragma once

#include <string>

namespace outside {

struct ListedFile {
  std::string host_path;  // empty when the name names nothing
  std::string message;    // then the one line saying why
};

ListedFile FindListedFile(const std::string& name);

// The one line LIST says when it cannot show a file: "LIST: cannot read PATH: REASON".
std::string CannotReadMessage(const std::string& path, const std::string& reason);

}  // namespace outside
