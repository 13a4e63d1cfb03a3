// Where the names given to the stand-ins live on the host. Archive, list-file and target names
// are DOS paths (C:\UTIL\ZBLST$.LS$), resolved through the DOS file services; a person typing a
// host path by hand (/tmp/a.zip, sub/a.zip) gets that path.
#pragma once

#include <string>
#include <string_view>

namespace outside {

// The host path a DOS or host path names. A name that does not exist yet comes back as the path
// where it would be created.
std::string HostPath(std::string_view name);

// The archive name with ".ZIP" added when its last part has no extension.
std::string WithZipExtension(std::string_view archive_name);

}  // namespace outside
