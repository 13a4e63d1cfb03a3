// Where the names given to the stand-ins live on the host. Archive, list-file and target names
// are DOS paths (C:\UTIL\ZBLST$.LS$), resolved through the DOS file services (VORB_DRIVES); a
// host path typed by hand (/tmp/a.zip, sub/a.zip) resolves to itself on the default drive map.
#pragma once

#include <string>
#include <string_view>

namespace outside {

// Sets up the DOS file services from the environment; false with a message naming VORB_DRIVES
// when it is malformed.
bool StartDosFileServices(std::string* message);

// The host path a DOS or host path names. A name that does not exist yet comes back as the path
// where it would be created.
std::string HostPath(std::string_view name);

// The archive name with ".ZIP" added when its last part has no extension.
std::string WithZipExtension(std::string_view archive_name);

}  // namespace outside
