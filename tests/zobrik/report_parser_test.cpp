// PKZIP's report cut into members by columns: which lines are members, the entries and the whole
// names, a 0.9x banner, and a report of 100,000 members.
#include "zobrik/report_parser.h"

#include <gtest/gtest.h>

#include "zobrik_test.h"

namespace zobrik {
namespace {

using Outcome = ParsedReport::Outcome;

// Splits the report text into lines with ReportLines, then parses those lines; every parser test
// below goes through this helper.
ParsedReport Parse(const std::string& report) {
  return ParseReport(ReportLines(report));
}

// Copies the parsed names, in the order they are iterated, into a plain vector so that EXPECT_EQ
// can compare them with a vector literal.
std::vector<std::string> Names(const ParsedReport& parsed) {
  return std::vector<std::string>(parsed.names.begin(), parsed.names.end());
}

// A CR LF pair, a lone LF and a lone CR each end a line. A line end at the very end of the text
// adds no empty line after it, but an empty line between two ends is kept: "a\r\n\r\n" gives "a"
// and "". Empty text gives no lines.
TEST(ReportLinesTest, EveryLineEndEndsALine) {
  EXPECT_EQ(ReportLines("a\r\nb\nc\rd"), (std::vector<std::string_view>{"a", "b", "c", "d"}));
  EXPECT_EQ(ReportLines("a\r\n\r\n"), (std::vector<std::string_view>{"a", ""}));
  EXPECT_TRUE(ReportLines("").empty());
}

// Name (15, blanks dropped then padded), date and time of columns 31-45, columns 1-29; the whole
// name beside it. The totals line after the closing separator is not read.
TEST(ReportParserTest, MemberLinesBecomeEntriesAndWholeNames) {
  const ParsedReport parsed = Parse(Report({
      MemberLine(23, "readme.txt"),
      MemberLine(5, "tiny.txt"),
      MemberLine(1234567, "notes/A rather long name.txt   ", "DeflatN"),
  }));
  ASSERT_EQ(parsed.outcome, Outcome::kMembers);
  ASSERT_EQ(parsed.count, 3);
  // Entries are indexed from 1. Each one is the 15-column name field, then columns 31-45, then
  // columns 1-29, so 15 + 15 + 29 = 59 characters.
  EXPECT_EQ(parsed.entries[1], "readme.txt     03-15-24  12:30     23  Stored      23   0% ");
  EXPECT_EQ(parsed.entries[2], "tiny.txt       03-15-24  12:30      5  Stored       5   0% ");
  // The long name is cut to its first 15 characters, "notes/A rather ". A seven-digit length fills
  // its column, so it runs straight on from the time with no blank between.
  EXPECT_EQ(parsed.entries[3], "notes/A rather 03-15-24  12:301234567  DeflatN1234567   0% ");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(parsed.entries[i].size(), 59u) << i;
  // Whole names keep the full text but drop the trailing blanks seen in the third member line.
  EXPECT_EQ(Names(parsed),
            (std::vector<std::string>{"readme.txt", "tiny.txt", "notes/A rather long name.txt"}));
}

// A line without a name starts its entry with the date; its name is empty.
TEST(ReportParserTest, AMemberLineWithoutANameStartsWithTheDate) {
  const std::string line = MemberLine(40, "");
  EXPECT_EQ(MemberEntry(line),
            "03-15-24  12:30     40  Stored      40   0%" + std::string(16, ' '));
  EXPECT_EQ(MemberName(line), "");
  // A line cut to 20 columns has no date columns at all. The missing columns read as blanks, so
  // the entry is still 59 characters long.
  EXPECT_EQ(MemberEntry(line.substr(0, 20)), "40  Stored" + std::string(49, ' '));
}

TEST(ReportParserTest, WhichLinesAreMembers) {
  const std::vector<std::string> heading = {
      "", " banner", "", "", "", "", " Length  Method", " ------  ------"};
  auto lines_with = [&](std::vector<std::string> lines) {
    std::vector<std::string> all = heading;
    all.insert(all.end(), lines.begin(), lines.end());
    return CrLfLines(all);
  };
  struct Case {
    const char* what;
    std::string report;
    Outcome outcome;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"1 to 9 bytes: the only digit in column 7",
       lines_with({MemberLine(1, "one"), MemberLine(9, "nine"), " ------"}),
       Outcome::kMembers,
       {"one", "nine"}},
      {"length 0 is never taken",
       lines_with({MemberLine(0, "empty"), MemberLine(0, "dir/"), " ------"}),
       Outcome::kNoMembers,
       {}},
      {"no digit in columns 1-7",
       lines_with({"    abc" + MemberLine(12, "x").substr(7), "        9 from column 8", " ------",
                   MemberLine(12, "after")}),
       Outcome::kNoMembers,
       {}},
      {"a member on line 8 is lost",
       CrLfLines({"", "", "", "", "", " Length", " ------", MemberLine(10, "line8"),
                  MemberLine(11, "line9"), " ------"}),
       Outcome::kMembers,
       {"line9"}},
      {"no closing separator: read to the end",
       lines_with({MemberLine(10, "a"), "", MemberLine(11, "b"), "   12 text"}),
       Outcome::kMembers,
       {"a", "b", ""}},
      {"nothing after the closing separator counts",
       lines_with({MemberLine(10, "a"), " ------", MemberLine(11, "b")}),
       Outcome::kMembers,
       {"a"}},
      {"no separator at all",
       CrLfLines({"", "", "", "", "", "", "", "", MemberLine(10, "a")}),
       Outcome::kNoMembers,
       {}},
      {"a 0.9x banner",
       CrLfLines({"", std::string(45, ' ') + "Version 0.92 of PKZIP", "", "", "", "", "", " ------",
                  MemberLine(10, "a"), " ------"}),
       Outcome::kWrongVersion,
       {}},
      {"\"Version 0.9\" elsewhere on the line",
       lines_with({MemberLine(10, "Version 0.9"), " ------"}),
       Outcome::kMembers,
       {"Version 0.9"}},
      {"an empty report", "", Outcome::kNoMembers, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ParsedReport parsed = Parse(c.report);
    EXPECT_EQ(parsed.outcome, c.outcome);
    // Count is checked in every case, so an outcome other than kMembers must report a count of 0.
    EXPECT_EQ(parsed.count, static_cast<int>(c.names.size()));
    // Names are compared only when members were found.
    if (c.outcome == Outcome::kMembers) {
      EXPECT_EQ(Names(parsed), c.names);
    }
  }
}

TEST(ReportParserTest, AHundredThousandMembers) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 100000; ++i) lines.push_back(MemberLine(i, "m" + std::to_string(i)));
  const ParsedReport parsed = Parse(Report(lines));
  ASSERT_EQ(parsed.count, 100000);
  // A six-digit length still fits its column, leaving one blank after the time.
  EXPECT_EQ(parsed.entries[100000], "m100000        03-15-24  12:30 100000  Stored  100000   0% ");
  EXPECT_EQ(parsed.names[99999], "m99999");
}

}  // namespace
}  // namespace zobrik
