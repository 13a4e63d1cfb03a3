// Archives made by Python's zipfile, for the names Info-ZIP zip cannot store (control characters,
// CP437 bytes, the same name twice): each name stored as exactly the bytes given, flagged as UTF-8
// when it is UTF-8 above ASCII, with a fixed date (03-05-24 14:30) and no compression.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "child_process.h"

namespace standins_test {

struct StoredMember {
  std::string name;  // the stored bytes
  std::string content;
};

// Writes `archive` (relative to `folder`) with the members in the order given.
ChildResult MakeZipWithPython(const std::string& folder, const std::string& archive,
                              const std::vector<StoredMember>& members);

}  // namespace standins_test
