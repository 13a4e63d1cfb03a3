// LIST's document: lines cut on demand from a mapped file, and what is refused or survived: a
// FIFO, a device or a folder, a file larger than memory, a file cut short while it is shown.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "headless_test.h"
#include "list_viewer.h"
#include "mapped_file.h"
#include "text_document.h"

namespace outside {
namespace {

namespace fs = std::filesystem;
using platform::Key;
namespace scan = platform::scan;

constexpr size_t kMax = TextDocument::kMaxLineBytes;

std::vector<std::string> AllLines(TextDocument& document) {
  std::vector<std::string> lines;
  document.CutAll();
  for (size_t i = 0; i < document.line_count(); ++i) lines.emplace_back(document.Line(i));
  return lines;
}

TEST(TextDocumentTest, LineEndsAndLongLines) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a\nb", {"a", "b"}},
      {"a\r\n\r\nb\r", {"a", "", "b\r"}},  // a CR ends nothing without its LF
      {"a\rb\n", {"a\rb"}},
      {std::string(kMax, 'x') + "\r\nz", {std::string(kMax, 'x'), "z"}},
      {std::string(kMax + 1, 'y') + "\n", {std::string(kMax, 'y'), "y"}},
      {std::string(kMax, 'z') + "\r", {std::string(kMax, 'z'), "\r"}},
      {std::string(2 * kMax, 'w'), {std::string(kMax, 'w'), std::string(kMax, 'w')}},
  };
  for (const Case& c : cases) {
    TextDocument document(c.text);
    EXPECT_EQ(AllLines(document), c.lines) << "text of " << c.text.size() << " bytes";
    EXPECT_TRUE(document.complete());
    EXPECT_EQ(document.Line(c.lines.size()), "");
  }
}

// Lines are found again from the marks the cutting left, in any order of asking.
TEST(TextDocumentTest, AnyLineInAnyOrder) {
  std::string text;
  std::vector<std::string> lines;
  for (int i = 0; i < 300; ++i) {
    const std::string row = "row " + std::to_string(i);
    if (i % 50 == 7) {
      text += std::string(kMax, 'L') + row + "\r\n";
      lines.push_back(std::string(kMax, 'L'));
    } else {
      text += row + "\n";
    }
    lines.push_back(row);
  }
  TextDocument document(text);
  for (size_t i = lines.size(); i-- > 0;) ASSERT_EQ(document.Line(i), lines[i]) << "line " << i;
  for (size_t i = 0, k = 0; i < lines.size(); ++i, k = (k + 97) % lines.size())
    ASSERT_EQ(document.Line(k), lines[k]) << "line " << k;
  EXPECT_EQ(document.line_count(), lines.size());
}

class ListFileTest : public testing_support::HeadlessTest {
 protected:
  ListFileTest() {
    char folder[] = "/tmp/list-file-XXXXXX";
    folder_ = mkdtemp(folder);
  }
  ~ListFileTest() override { fs::remove_all(folder_); }

  fs::path Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
    return folder_ / name;
  }
  static std::string NumberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
  }
  std::string FirstRow() {
    std::string row = Row(2);
    return row.erase(row.find_last_not_of(' ') + 1);
  }

  fs::path folder_;
};

TEST_F(ListFileTest, OnlyRegularFilesAreMapped) {
  ASSERT_EQ(mkfifo((folder_ / "pipe").c_str(), 0600), 0);
  fs::create_directory(folder_ / "folder");
  struct Case {
    fs::path path;
    std::string reason;
  };
  const Case cases[] = {
      {folder_ / "pipe", "Not a regular file"},  // no writer: opening it would wait for one
      {folder_ / "folder", "Not a regular file"},
      {"/dev/null", "Not a regular file"},
      {folder_ / "missing", std::strerror(ENOENT)},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(MappedFile::Open(c.path, &reason)) << c.path;
    EXPECT_EQ(reason, c.reason) << c.path;
  }

  std::string reason;
  const auto empty = MappedFile::Open(Write("empty", ""), &reason);
  ASSERT_TRUE(empty) << reason;
  TextDocument document(*empty);
  EXPECT_EQ(AllLines(document).size(), 0u);
}

// A sparse file far larger than memory shows its first pages without reading the rest.
TEST_F(ListFileTest, AFileLargerThanMemory) {
  const fs::path path = folder_ / "huge";
  {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, off_t{1} << 40), 0) << std::strerror(errno);  // 1 TB of holes
    ASSERT_EQ(pwrite(fd, "first\n", 6, 0), 6);
    close(fd);
  }
  std::string reason;
  const auto file = MappedFile::Open(path, &reason);
  ASSERT_TRUE(file) << reason;
  TextDocument document(*file);
  TypeScan(scan::kPgDn);
  TypeScan(scan::kUp);
  keys().Type("q");
  EXPECT_EQ(RunListViewer(pc(), document, "HUGE"), ListEnd::kLeft);
  EXPECT_EQ(Row(1, 57, 80), "Lines 24-47 of ?  Col 1 ");
  EXPECT_EQ(Row(2, 1, 4), std::string(4, '\0'));  // a hole reads as zeros
}

// The file is cut short after it was mapped: a read past its new end faults, and the view ends
// with that said instead of the process dying of the fault.
TEST_F(ListFileTest, AFileCutShortWhileShown) {
  struct Case {
    off_t cut_to;
    std::vector<uint8_t> scans;  // then q
    ListEnd end;
    size_t keys_left;
  };
  const Case cases[] = {
      {0, {scan::kPgDn}, ListEnd::kFileShrank, 2},  // the first screen already faults
      {100'000, {scan::kEnd}, ListEnd::kFileShrank, 1},
      {100'000, {scan::kPgDn}, ListEnd::kLeft, 0},  // what is still there shows
  };
  for (const Case& c : cases) {
    const fs::path path = Write("shrinking", NumberedLines(200'000));
    std::string reason;
    const auto file = MappedFile::Open(path, &reason);
    ASSERT_TRUE(file) << reason;
    TextDocument document(*file);
    const ShrinkGuard guard(*file);
    ASSERT_EQ(truncate(path.c_str(), c.cut_to), 0);
    for (uint8_t code : c.scans) TypeScan(code);
    keys().Type("q");
    EXPECT_EQ(RunListViewer(pc(), document, "SHRINKING"), c.end) << "cut to " << c.cut_to;
    EXPECT_EQ(keys().remaining(), c.keys_left) << "cut to " << c.cut_to;
    EXPECT_EQ(document.lost(), c.end == ListEnd::kFileShrank);
    while (keys().remaining() > 0) pc().WaitKey();
  }
}

// A file deleted while shown stays readable through its mapping.
TEST_F(ListFileTest, AFileDeletedWhileShown) {
  const fs::path path = Write("deleted", NumberedLines(200'000));
  std::string reason;
  const auto file = MappedFile::Open(path, &reason);
  ASSERT_TRUE(file) << reason;
  TextDocument document(*file);
  const ShrinkGuard guard(*file);
  fs::remove(path);
  TypeScan(scan::kEnd);
  keys().Type("q");
  EXPECT_EQ(RunListViewer(pc(), document, "DELETED"), ListEnd::kLeft);
  EXPECT_EQ(Row(25, 1, 12), "line 200000 ");
  EXPECT_EQ(Row(1, 44, 80), "Lines 199977-200000 of 200000  Col 1 ");
}

}  // namespace
}  // namespace outside
