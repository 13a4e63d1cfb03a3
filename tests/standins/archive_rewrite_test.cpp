// The new archive a delete writes, on each kind of file system the machine offers: on a disk the
// kept bytes may be read and written in blocks, in memory (tmpfs) the kernel copies them. Either
// way the new archive must be, byte for byte, the archive of the kept members alone as Python's
// zipfile writes it.
#include "archive_rewrite.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "central_directory.h"
#include "member_table.h"
#include "python_zip.h"

namespace outside {
namespace {

namespace fs = std::filesystem;
using standins_test::MakeZipWithPython;
using standins_test::StoredMember;

std::string Noise(size_t size, uint32_t seed) {
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<char>(seed >> 24);
  }
  return bytes;
}

std::string Contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Writes the new archive of `folder`/OLD.ZIP without the members flagged, as NEW.ZIP.
void WriteNew(const fs::path& folder, const std::vector<bool>& deleted) {
  const std::string old_path = (folder / "OLD.ZIP").string();
  OpenFailure failure;
  auto directory = CentralDirectory::Open(old_path, old_path, &failure);
  ASSERT_NE(directory, nullptr) << failure.message;
  auto table = MemberTable::Read(*directory, &failure);
  ASSERT_NE(table, nullptr) << failure.message;
  const int out = open((folder / "NEW.ZIP").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(out, 0);
  const RewriteResult written = WriteWithout(*table, deleted, out);
  close(out);
  EXPECT_EQ(written.error, 0);
  EXPECT_FALSE(written.reading);
}

// Members larger than the copy's blocks, so that kept spans begin and end inside a block; a
// deleted member between two kept ones, and one at each end.
TEST(ArchiveRewrite, TheNewArchiveIsTheKeptMembersAlone) {
  const std::vector<StoredMember> members = {
      {"first.bin", Noise(3000, 1)}, {"a.bin", Noise(700001, 2)}, {"b.bin", Noise(300000, 3)},
      {"c.bin", Noise(1300007, 4)},  {"d.txt", "small\n"},        {"last.bin", Noise(530000, 5)}};
  const std::vector<bool> deleted = {true, false, true, false, false, true};
  std::vector<StoredMember> kept;
  for (size_t i = 0; i < members.size(); ++i) {
    if (!deleted[i]) kept.push_back(members[i]);
  }
  std::vector<std::string> bases = {"/tmp"};
  if (fs::is_directory("/dev/shm")) bases.push_back("/dev/shm");
  for (const std::string& base : bases) {
    SCOPED_TRACE(base);
    std::string path = base + "/standins-rewrite-XXXXXX";
    ASSERT_NE(mkdtemp(path.data()), nullptr);
    const fs::path folder = path;
    ASSERT_EQ(MakeZipWithPython(path, "OLD.ZIP", members).exit_code, 0);
    ASSERT_EQ(MakeZipWithPython(path, "WANT.ZIP", kept).exit_code, 0);
    WriteNew(folder, deleted);
    const std::string want = Contents(folder / "WANT.ZIP");
    EXPECT_EQ(Contents(folder / "NEW.ZIP").size(), want.size());
    EXPECT_TRUE(Contents(folder / "NEW.ZIP") == want) << "the new archive differs";
    fs::remove_all(folder);
  }
}

}  // namespace
}  // namespace outside
