// What both stand-ins set up before any work.
#pragma once

namespace outside {

// - TZ: with TZ unset, glibc looks at /etc/localtime again for every DOS time libzip converts
//   (65,535 times for a full archive); naming the file once makes it read it once.
// - SIGXFSZ ignored: a write past the file size limit then fails with EFBIG, which is reported as
//   a full disk, instead of killing the program halfway.
// - The DOS file services: false, with the message printed, when VORB_DRIVES is malformed.
bool PrepareProcess();

}  // namespace outside
