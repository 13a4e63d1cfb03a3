// Host files as tests read them back: every byte, as it stands on the disk.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// The whole file; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace testing_support
