// LIST file: shows one text file full-screen in the terminal. The name is a host path or a DOS
// path (see listed_file.h).
#include <iostream>
#include <string>
#include <string_view>

#include "list_viewer.h"
#include "listed_file.h"
#include "mapped_file.h"
#include "platform/cp437_unicode.h"
#include "platform/program_info.h"
#include "platform/terminal.h"
#include "text_document.h"

namespace {

constexpr const char* kHelp =
    "Usage: list FILE\n"
    "Shows a text file full-screen, one page at a time.\n"
    "\n"
    "FILE is a host path (an existing file named exactly so) or else a DOS path, resolved\n"
    "through the drives of VORB_DRIVES. Several words are one name, joined by blanks.\n"
    "\n"
    "Keys: Up, Down, PgUp, PgDn, Home and End move through the file, Left and Right\n"
    "sideways by 8 columns; Esc, Q, X, F10 or Alt-X leave. The status line shows the\n"
    "lines on screen and the file's count of lines, \"?\" until the file has been read\n"
    "to its end (End, or a page down to the last page). A key typed while End reads a\n"
    "large file stops it.\n"
    "\n"
    "Exit status: 0 when left by a key; 1 when the file cannot be read (not found, not\n"
    "a regular file, or cut short while it was shown) or there is no terminal.\n"
    "\n"
    "  -h, --help  show this help and exit\n"
    "  --version   show the version and exit\n";

// The name on the status line: a host name in UTF-8 shows in the PC's characters.
std::string ScreenName(const std::string& name) {
  return platform::Utf8ToCp437(name);
}

}  // namespace

int main(int argc, char** argv) {
  // Only a tail that is exactly one of these words asks for them: "./-h" is a file of that name.
  if (argc == 2 && std::string_view(argv[1]) == "-h") return platform::PrintInfo("list", kHelp);
  switch (platform::InfoRequestOf(argc, argv)) {
    case platform::InfoRequest::kHelp: return platform::PrintInfo("list", kHelp);
    case platform::InfoRequest::kVersion:
      return platform::PrintInfo("list", platform::VersionText("list"));
    case platform::InfoRequest::kNone: break;
  }
  if (argc < 2) {
    std::cerr << "Usage: list FILE (list --help tells more)\n";
    return 1;
  }
  // DOS hands LIST its command tail whole; here the interpreter has split it at blanks, and a
  // name that holds one (a member extracted for viewing) comes as several words.
  std::string name = argv[1];
  for (int i = 2; i < argc; ++i) name += std::string(" ") + argv[i];
  const outside::ListedFile listed = outside::FindListedFile(name);
  if (listed.host_path.empty()) {
    std::cerr << listed.message << "\n";
    return 1;
  }
  std::string reason;
  const auto file = outside::MappedFile::Open(listed.host_path, &reason);
  if (!file) {
    std::cerr << outside::CannotReadMessage(listed.host_path, reason) << "\n";
    return 1;
  }
  outside::TextDocument document(*file);
  outside::ListEnd end = outside::ListEnd::kLeft;
  // A viewer's last page is no result: the shell gets its screen back as it was.
  const int exit_code = platform::RunInTerminal(
      [&](platform::Pc& pc) {
        // Made after the terminal's own handlers, so that it sees a fault first.
        const outside::ShrinkGuard guard(*file);
        end = outside::RunListViewer(pc, document, ScreenName(name));
      },
      platform::LastScreen::kDropped);
  if (end == outside::ListEnd::kFileShrank) {
    std::cerr << outside::CannotReadMessage(listed.host_path, "the file was cut short while shown")
              << "\n";
    return 1;
  }
  return exit_code;
}
