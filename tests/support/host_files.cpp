/*
 * Test helpers for host files. One reads a file back whole as raw bytes. The other makes a fresh
 * folder under TMPDIR or /tmp whose name is exactly eight DOS-legal characters, trying random
 * names until mkdir succeeds.
 */
#include "host_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace testing_support {

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // If the file failed to open, the iterator starts at end, so the result is empty.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::filesystem::path MakeDosNamedTempFolder(std::string_view tag) {
  static constexpr std::string_view kCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const char* tmp = std::getenv("TMPDIR");
  const std::filesystem::path parent = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<size_t> pick(0, kCharacters.size() - 1);
  // substr stops at the tag's end, so a shorter tag keeps its length and random characters fill
  // the rest: tag "ZB" gets six more.
  const std::string prefix(tag.substr(0, 4));
  for (;;) {
    std::string name = prefix;
    while (name.size() < 8) name += kCharacters[pick(random)];
    const std::filesystem::path folder = parent / name;
    // mkdir is the test for a name already taken, by a test running beside this one too.
    if (mkdir(folder.c_str(), 0700) == 0) return std::filesystem::canonical(folder);
    // Only a name already taken is retried; any other mkdir failure throws with its errno.
    if (errno != EEXIST) {
      throw std::system_error(errno, std::generic_category(), "mkdir " + folder.string());
    }
  }
}

}  // namespace testing_support
