// Small, exact changes to an archive that Info-ZIP zip made, for the hostile and damaged cases
// no archiver would write: names it refuses to store, a flipped data byte, a size that lies.
// Each change is made in the local header and in the central directory alike.
#pragma once

#include <cstdint>
#include <string>

namespace standins_test {

// Each returns false (the case then fails) when the member is not found or the change does not
// fit. The archive must not use ZIP64 for the member.

// Gives the member a new name of the same length ("aaaaaaa" -> "../../x").
bool RenameMember(const std::string& archive, const std::string& old_name,
                  const std::string& new_name);
// Flips the bits of the member's first data byte (after any encryption header).
bool DamageData(const std::string& archive, const std::string& name);
// Declares a different uncompressed size.
bool DeclareSize(const std::string& archive, const std::string& name, uint32_t size);

}  // namespace standins_test
