/*
 * Recognises a lone --help or --version argument, and prints text so that a failed write is
 * reported on standard error with status 1.
 */
#include "platform/program_info.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

InfoRequest InfoRequestOf(int argc, const char* const* argv) {
  // Only a single argument counts: alongside any other argument, even --help is ignored.
  if (argc != 2) return InfoRequest::kNone;
  std::string_view word = argv[1];
  if (word == "--help") return InfoRequest::kHelp;
  if (word == "--version") return InfoRequest::kVersion;
  return InfoRequest::kNone;
}

std::string VersionText(std::string_view program) {
  std::string text(program);
  text += " (VORB utilities) " VORB_VERSION "\n";
  text += "Copyright (c) The VORB utilities developers.\n";
  text += "Free software under the MIT License; there is NO WARRANTY.\n";
  return text;
}

int PrintInfo(std::string_view program, std::string_view text) {
  // Cleared so that strerror below shows the error fwrite or fflush set, not a stale one.
  errno = 0;
  bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written) return 0;
  std::fprintf(stderr, "%.*s: cannot write to standard output: %s\n",
               static_cast<int>(program.size()), program.data(), std::strerror(errno));
  return 1;
}

}  // namespace platform
