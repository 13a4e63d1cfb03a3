// A folder of the fuzz target's own for the files its inputs need, removed when the run ends. In
// memory where the machine has /dev/shm: a disk file rewritten for every input makes a run wait
// on the disk far longer than it computes.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_check.h"

namespace fuzz {

inline std::string MakePrivateFolder(std::string_view name) {
  static std::string made;
  const char* tmp = std::getenv("TMPDIR");
  std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : tmp && *tmp ? tmp : "/tmp";
  made = base + "/" + std::string(name) + ".XXXXXX";
  Check(mkdtemp(made.data()) != nullptr, "a private folder can be made");
  std::atexit([] { std::filesystem::remove_all(made); });
  return made;
}

}  // namespace fuzz
