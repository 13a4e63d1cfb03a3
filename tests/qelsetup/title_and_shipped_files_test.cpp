// The block-letter title and the files shipped beside the program: their shape is fixed by the
// screens and the text viewer that show them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "qelsetup/title_art.h"

namespace qelsetup {
namespace {

// Returns true when every character is a space, a full or half block, or the single down-left
// corner, which are the only characters the letters may use; an empty string passes.
bool OnlyBlocks(const std::string& inside) {
  for (char ch : inside) {
    if (ch != ' ' && ch != cp437::kFullBlock && ch != cp437::kLeftHalfBlock &&
        ch != cp437::kRightHalfBlock && ch != cp437::kUpperHalfBlock &&
        ch != cp437::kSingleDownLeft)
      return false;
  }
  return true;
}

// Rows 0 and 16 are the top and bottom edges of 44 characters each, and rows 1-15 are 44 wide with
// a vertical line at each end.
TEST(TitleArt, SeventeenFramedRowsOf44) {
  const auto& rows = TitleArt();
  const std::string rule(42, cp437::kSingleHorizontal);
  EXPECT_EQ(rows[0], cp437::kSingleDownRight + rule + cp437::kSingleDownLeft);
  EXPECT_EQ(rows[16], cp437::kSingleUpRight + rule + cp437::kSingleUpLeft);
  for (int i = 1; i <= 15; ++i) {
    ASSERT_EQ(rows[i].size(), 44u) << "row " << i + 1;
    EXPECT_EQ(rows[i].front(), cp437::kSingleVertical) << "row " << i + 1;
    EXPECT_EQ(rows[i].back(), cp437::kSingleVertical) << "row " << i + 1;
  }
  // These numbers are 1-based, so row 2 is rows[1]. Each of these rows needs some block drawing,
  // rows 8 and 15 are blank, and row 16 holds the version text.
  for (int row : {2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14}) {
    std::string inside = rows[row - 1].substr(1, 42);
    EXPECT_TRUE(OnlyBlocks(inside)) << "row " << row;
    EXPECT_NE(inside, std::string(42, ' ')) << "row " << row;
  }
  EXPECT_EQ(rows[7].substr(1, 42), std::string(42, ' '));
  EXPECT_EQ(rows[14].substr(1, 42), std::string(42, ' '));
  EXPECT_NE(rows[15].find("2.7"), std::string::npos);
  EXPECT_NE(rows[15].find("the VORB utilities"), std::string::npos);
}

// The file is read in binary from the program's build folder, so CR, LF and any 0x1A byte stay
// visible. A missing file records a failure and yields an empty string.
std::string ReadShipped(const std::string& name) {
  std::ifstream in(std::string(VORB_BIN_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name << " is not beside the program";
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every line ends in CR LF; no bare CR or LF, no end-of-file byte; the lines without their ends.
std::vector<std::string> CrLfLines(const std::string& name) {
  std::string bytes = ReadShipped(name);
  std::vector<std::string> lines;
  EXPECT_TRUE(bytes.ends_with("\r\n")) << name;
  EXPECT_EQ(bytes.find('\x1a'), std::string::npos) << name;
  size_t start = 0;
  // The bytes are split at each CR LF, so "A\r\nB\r\n" gives {"A", "B"}. Any text after the last
  // pair is dropped, which the ends_with check reports, and a stray CR or LF inside a line is
  // reported with its 1-based line number.
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    std::string line = bytes.substr(start, end - start);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos)
        << name << " line " << lines.size() + 1;
    lines.push_back(line);
  }
  return lines;
}

// A help screen must have 2-24 lines of at most 78 characters, and its title needs size + 4 < 78,
// so it can have at most 73 characters.
TEST(ShippedFiles, HelpScreensFitTheViewer) {
  for (const char* name : {"QELSETUP.HLP", "BBS.HLP"}) {
    auto lines = CrLfLines(name);
    ASSERT_GE(lines.size(), 2u) << name;
    EXPECT_LE(lines.size(), 24u) << name;
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_LE(lines[i].size(), 78u) << name << " line " << i + 1;
    // The title goes into the frame's top edge, which shows it only when it is short enough.
    EXPECT_FALSE(lines[0].empty()) << name;
    EXPECT_LT(lines[0].size() + 4, 78u) << name;
  }
}

TEST(ShippedFiles, SetupHelpCoversEveryMenuItem) {
  std::string text;
  // The lines are joined with LF, and then a phrase from each of the 14 menu items must appear
  // somewhere in the text.
  for (const auto& line : CrLfLines("QELSETUP.HLP")) text += line + "\n";
  for (const char* item : {"Normal", "Scroll Bar", "Marked", "Error", ".EXT Highlight Color",
                           "Highlight .EXT", "Sort Key", "Sort Order", "Custom Filespec",
                           "Print Registration Form", "Technical Support BBS Info",
                           "Help With Setup", "Quit - No Save [ESC]", "Quit & Save Updates"})
    EXPECT_NE(text.find(item), std::string::npos) << item;
}

// For each "555-" in the three files, the next four characters are read as a number that must be
// 100-199; for example, "0142" gives 142. QELREG.FRM must also hold at least one CR LF line.
TEST(ShippedFiles, SupportNumbersAreFromTheFictionRange) {
  for (const char* name : {"BBS.HLP", "QELREG.FRM", "QELSETUP.HLP"}) {
    std::string bytes = ReadShipped(name);
    for (size_t at = bytes.find("555-"); at != std::string::npos; at = bytes.find("555-", at + 1)) {
      int number = std::stoi(bytes.substr(at + 4, 4));
      EXPECT_GE(number, 100) << name;
      EXPECT_LE(number, 199) << name;
    }
  }
  EXPECT_FALSE(CrLfLines("QELREG.FRM").empty());
}

}  // namespace
}  // namespace qelsetup
