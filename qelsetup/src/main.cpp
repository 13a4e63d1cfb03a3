// QELSETUP on the PC in a terminal: the DOS file services and the printer port, then the program.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console/tlibrary.h"
#include "platform/cp437_unicode.h"
#include "platform/dos_file_system.h"
#include "platform/printer.h"
#include "platform/program_end.h"
#include "platform/terminal.h"
#include "qelsetup/run_setup.h"

namespace {

// The text of the screen the program ended on, without trailing blanks and blank rows.
std::vector<std::string> ScreenText(const platform::VideoMemory& video) {
  std::vector<std::string> rows;
  for (int row = 1; row <= platform::VideoMemory::kRows; ++row) {
    std::string text;
    for (int col = 1; col <= platform::VideoMemory::kCols; ++col)
      text += static_cast<char>(video.At(row, col).ch);
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

}  // namespace

int main() {
  // A malformed drive map is reported before the terminal is taken over.
  std::string message;
  std::unique_ptr<platform::DosFileSystem> dos = platform::DosFileSystem::FromEnvironment(&message);
  if (!dos) {
    std::fprintf(stderr, "qelsetup: %s\n", message.c_str());
    return 1;
  }
  platform::PortPrinter printer = platform::PortPrinter::FromEnvironment();
  console::InstallProfile(qelsetup::SetupProfile());
  std::vector<std::string> last_screen;
  int exit_code = platform::RunInTerminal([&](platform::Pc& pc) {
    pc.dos = dos.get();
    pc.printer = &printer;
    try {
      qelsetup::RunSetup();
    } catch (const platform::ProgramEnded&) {
      // Every end writes its last words on a cleared screen ("Thank you for your support.", or
      // what went wrong and how to recover); on DOS they stayed on the console, so they are
      // written out again once the terminal is back.
      last_screen = ScreenText(*pc.video);
      throw;
    }
  });
  if (exit_code == 0)
    for (const std::string& row : last_screen)
      std::printf("%s\n", platform::Cp437ToUtf8(row).c_str());
  return exit_code;
}
