// LIST file: shows one text file full-screen in the terminal. The name is a DOS path, resolved
// through the DOS file services.
#include <fstream>
#include <iostream>
#include <string>

#include "list_viewer.h"
#include "platform/cp437_unicode.h"
#include "platform/dos_file_system.h"
#include "platform/terminal.h"
#include "text_document.h"

namespace {

// The file's bytes, or nothing with a message on standard error.
bool ReadFile(const std::string& dos_name, std::string* bytes) {
  std::string message;
  auto dos = platform::DosFileSystem::FromEnvironment(&message);
  if (!dos) {
    std::cerr << message << "\n";
    return false;
  }
  const auto resolved = dos->Resolve(dos_name);
  std::ifstream in(resolved.ok() ? resolved.value.host : dos_name,
                   std::ios::binary | std::ios::ate);
  if (!in || (resolved.ok() && resolved.value.is_directory)) {
    std::cerr << "LIST: cannot read " << platform::Cp437ToUtf8(dos_name) << "\n";
    return false;
  }
  // One read of the whole file into its final place: a 100 MB file is not copied about.
  bytes->resize(static_cast<size_t>(in.tellg()));
  in.seekg(0);
  in.read(bytes->data(), static_cast<std::streamsize>(bytes->size()));
  bytes->resize(static_cast<size_t>(in.gcount()));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "Usage: LIST file\n";
    return 1;
  }
  // DOS hands LIST its command tail whole; here the interpreter has split it at blanks, and a
  // name that holds one (a member extracted for viewing) comes as several words.
  std::string name = argv[1];
  for (int i = 2; i < argc; ++i) name += std::string(" ") + argv[i];
  std::string bytes;
  if (!ReadFile(name, &bytes)) return 1;
  const outside::TextDocument document(std::move(bytes));
  // A viewer's last page is no result: the shell gets its screen back as it was.
  return platform::RunInTerminal(
      [&](platform::Pc& pc) { outside::RunListViewer(pc, document, name); },
      platform::LastScreen::kDropped);
}
