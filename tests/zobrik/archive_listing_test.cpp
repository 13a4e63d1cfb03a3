// The listing of one archive on the scripted runner: the list batch run on a yellow-on-black
// screen, the report parsed and sorted, the contents tag screen with its keys and geometry, the
// list file, and every way a listing fails or ends the program.
#include "zobrik/archive_listing.h"

#include <gtest/gtest.h>

#include "error_ladder.h"
#include "zobrik/list_file.h"
#include "zobrik_test.h"

namespace zobrik {
namespace {

using test_keys::kDown;
using test_keys::kEnd;
using test_keys::kEnter;
using test_keys::kEsc;
using test_keys::kF1;
using test_keys::kSpace;
using test_keys::kUp;

const std::string kArchive = "TEST.ZIP                    ";  // a list entry, 28 characters

class ArchiveListingTest : public ZobrikTest {
 protected:
  ArchiveListingTest() {
    // The program's folder is the folder ZOBRIK writes in.
    state_.program_drive = state_.data_drive = "C";
    state_.program_directory = state_.data_directory = "C:\\UTIL\\";
    state_.work_directory = kWorkDirectory;
    state_.archive_name = kArchive;
  }
  bool List() { return ListArchive(state_); }
  std::vector<std::string> Names() {
    return std::vector<std::string>(state_.member_names.begin(), state_.member_names.end());
  }
  std::vector<int> Tags() {
    return std::vector<int>(state_.tag_table.begin(), state_.tag_table.end());
  }
};

const std::vector<std::string> kThreeMembers = {
    MemberLine(23, "zeta.txt"),
    MemberLine(5, "alpha.txt"),
    MemberLine(0, "empty.txt"),
    MemberLine(1200, "notes/A long member name.txt"),
};

TEST_F(ArchiveListingTest, TheListBatchRunsOnAYellowScreenAndIsDeleted) {
  WriteHostFile("$ERR$S.$SL", "old");
  std::string batch;
  int attr_when_run = -1;
  bool old_error_file = true;
  runner().OnRun([&](std::string_view line) {
    batch = ReadHostFile(std::string(line));
    attr_when_run = Attr(25, 80);
    old_error_file = HostFileExists("$ERR$S.$SL");
    WriteHostFile(kReportHostPath, Report(kThreeMembers));
    return 0;
  });
  keys().Type(kEnter);
  EXPECT_FALSE(List());
  EXPECT_EQ(runner().command_lines(), std::vector<std::string>{"ZB$T$.BAT"});
  EXPECT_EQ(batch, ListBatchText(kArchive, kWorkDirectory));
  EXPECT_EQ(attr_when_run, 0x0E);
  EXPECT_FALSE(old_error_file);
  EXPECT_FALSE(HostFileExists("ZB$T$.BAT"));
  EXPECT_FALSE(HostFileExists(kReportHostPath));
  // Sorted by the first six characters; the zero-length member left out.
  EXPECT_EQ(state_.member_count, 3);
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"alpha.txt", "notes/A long member name.txt", "zeta.txt"}));
  EXPECT_EQ(state_.member_table[2], "notes/A long me03-15-24  12:30   1200  Stored    1200   0% ");
  EXPECT_EQ(Tags(), (std::vector<int>{0, 0, 0}));
}

TEST_F(ArchiveListingTest, TheContentsScreenOfThreeMembers) {
  ListingGives(Report(kThreeMembers));
  keys().Type(kEnter);
  List();
  EXPECT_EQ(Row(24, 22, 56),
            "\xdd"
            "FILE=" +
                kArchive + "\xde");
  EXPECT_EQ(Attr(24, 22), 0x70);
  // The key help, written after the title, covers the title's end from column 49 on.
  EXPECT_EQ(Row(3, 6, 48), "CONTENTS OF ZIP FILE \x10 TEST.ZIP" + std::string(12, ' '));
  EXPECT_EQ(Row(3, 49, 71), "[SPACE]=TAG/UNTAG FILES");
  EXPECT_EQ(Attr(3, 6), 0x30);
  EXPECT_EQ(Attr(3, 49), 0x30);
  EXPECT_EQ(Row(4, 9, 67), " PRESS [ENTER] WHEN SELECTIONS ARE FINAL   [ESC] TO BACK UP");
  EXPECT_EQ(Row(6, 7, 68),
            "  \xfa\xfa\xfa"
            "FILESPEC\xfa\xfa\xfa  \xfa\xfa\xfa"
            "DATE/TIME\xfa\xfa\xfa  "
            "\xfa\xfa\xfa\xfa\xfa"
            "COMPRESSION SPECS\xfa\xfa\xfa\xfa\xfa");
  EXPECT_EQ(Attr(6, 7), 0x31);
  // Frame rows 7 to 11, columns 6 to 72; name from column 10, date 25-39, specs 40-68.
  EXPECT_EQ(Row(7, 6, 6), "\xc9");
  EXPECT_EQ(Row(7, 72, 72), "\xbb");
  EXPECT_EQ(Row(11, 6, 6), "\xc8");
  EXPECT_EQ(Row(8, 10, 24), "alpha.txt      ");
  EXPECT_EQ(Row(8, 25, 39), "03-15-24  12:30");
  EXPECT_EQ(Row(8, 40, 68), "      5  Stored       5   0% ");
  EXPECT_EQ(Attr(9, 10), 0x1F);
  EXPECT_EQ(Row(12, 6, 6), " ");  // the main window's inside below the frame
}

// A command-line target can be a long path. Its title is cut where the key help begins, and the
// status line ends by column 80: neither runs on past the right edge onto the window's frame, the
// next row or row 25.
TEST_F(ArchiveListingTest, ALongArchiveNameStaysOnItsRows) {
  const std::string name = "C:\\TMP\\ARCHIVES\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\X.ZIP";
  ASSERT_GT(name.size(), 52u);  // longer than both rows have room for
  state_.archive_name = name;
  ListingGives(Report(kThreeMembers));
  keys().Type(kEnter);
  List();
  EXPECT_EQ(Row(3, 6, 48), "CONTENTS OF ZIP FILE \x10 " + name.substr(0, 20));
  EXPECT_EQ(Row(3, 49, 80), "[SPACE]=TAG/UNTAG FILES      \xb3\xb0\xb0");
  EXPECT_EQ(Row(4, 1, 8), "\xb0\xb3      ");
  // "▌FILE=" and the name up to column 79, then the closing half block in column 80.
  EXPECT_EQ(Row(24, 22, 80),
            "\xdd"
            "FILE=" +
                name.substr(0, 52) + "\xde");
  EXPECT_EQ(Row(25), std::string(80, '\xb0'));
  EXPECT_EQ(Attr(25, 1), 0x0F);
}

// Space or Tab tags and untags the highlighted member; Enter ends with the tags standing.
TEST_F(ArchiveListingTest, TaggingKeys) {
  ListingGives(Report(kThreeMembers));
  Type({kSpace, kDown, kDown, platform::Key::Char('\t'), kUp, kSpace, kSpace, kEnter});
  EXPECT_FALSE(List());
  EXPECT_EQ(Tags(), (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(Row(8, 8, 8), "\xaf");
  EXPECT_EQ(Row(8, 70, 70), "\xae");
  EXPECT_EQ(Row(9, 8, 8), " ");
  EXPECT_EQ(Row(10, 70, 70), "\xae");
  EXPECT_EQ(ListFileText(state_, false), "alpha.txt\r\nzeta.txt\r\n");
}

TEST_F(ArchiveListingTest, EscAndF1EndTheScreen) {
  ListingGives(Report(kThreeMembers));
  Type({kSpace, kEsc});
  EXPECT_TRUE(List());
  EXPECT_EQ(ListFileText(state_, true), "");

  Type({kSpace, kDown, kSpace, kF1});
  EXPECT_FALSE(List());
  EXPECT_EQ(Tags(), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(ListFileText(state_, false), "alpha.txt\r\nnotes/A long member name.txt\r\n");
}

TEST_F(ArchiveListingTest, TwentyMembersRoll) {
  std::vector<std::string> names;
  for (int i = 1; i <= 20; ++i)
    names.push_back("m" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".txt");
  ListingGives(ReportOfNames(names));
  Type({kEnd, kSpace, kEnter});
  List();
  EXPECT_EQ(Row(22, 6, 6), "\xc8");
  EXPECT_EQ(Row(21, 10, 16), "m20.txt");
  EXPECT_EQ(Row(8, 10, 16), "m07.txt");
  EXPECT_EQ(Row(8, 72, 72), "\x18");
  EXPECT_EQ(ListFileText(state_, false), "m20.txt\r\n");
}

// No 16-bit limit: the last of 100,000 members is tagged and reaches the list file.
TEST_F(ArchiveListingTest, AHundredThousandMembers) {
  std::vector<std::string> names;
  for (int i = 0; i < 100000; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%06d.txt", i);
    names.push_back(name);
  }
  ListingGives(ReportOfNames(names));
  Type({kEnd, kSpace, kEnter});
  List();
  EXPECT_EQ(state_.member_count, 100000);
  EXPECT_EQ(ListFileText(state_, false), "f099999.txt\r\n");
}

TEST_F(ArchiveListingTest, FailedListingsShowNoTagScreen) {
  struct Case {
    const char* what;
    std::optional<std::string> report;        // what PKZIP's redirection left
    std::optional<std::string> error_report;  // what the ladder left
    int exit_code;
    bool report_kept;
  };
  const Case cases[] = {
      {"a mapped error", "partial", "Error in ZIP File \r\n", 2, true},
      {"no report file", std::nullopt, std::nullopt, 0, false},
      {"no member line", Report({MemberLine(0, "empty.txt")}), std::nullopt, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    recorder_.Clear();
    runner().OnRun([&](std::string_view) {
      if (c.report) WriteHostFile(kReportHostPath, *c.report);
      if (c.error_report) WriteHostFile("$qrt$.err", *c.error_report);
      return c.exit_code;
    });
    EXPECT_FALSE(List());  // no key typed: the tag screen would fail the test
    EXPECT_EQ(state_.member_count, 0);
    EXPECT_EQ(HostFileExists(kReportHostPath), c.report_kept);
    EXPECT_EQ(BoxWasShown("ZOBRIK DIALOG: ERROR", "Error in ZIP File"), c.error_report.has_value());
    EXPECT_FALSE(HostFileExists("$qrt$.err"));
    std::remove((root() + "/" + kReportHostPath).c_str());
  }
}

TEST_F(ArchiveListingTest, AnEmptyReportEndsTheProgram) {
  ListingGives("");
  ExpectEnds([&] { List(); });
  EXPECT_EQ(Row(1, 1, 27), " -- FATAL ERROR CONDITON --");
  EXPECT_EQ(Row(2, 1, 44), "$SZBLST$.$Z$  APPEARS TO BE A ZERO-BYTE FILE");
  EXPECT_EQ(Row(4, 1, 14), "   IN C:\\UTIL\\");
}

TEST_F(ArchiveListingTest, AReportOfVersion09EndsTheProgramAfterAKey) {
  ListingGives(CrLfLines({"", std::string(45, ' ') + "Version 0.92", "", "", "", "", "", " ------",
                          MemberLine(10, "a"), " ------"}));
  keys().Type("q");
  ExpectEnds([&] { List(); });
  EXPECT_EQ(keys().remaining(), 0u);
  EXPECT_FALSE(HostFileExists(kReportHostPath));
  EXPECT_EQ(speaker().tones(), (std::vector<platform::Tone>{{100, 4}}));
  EXPECT_EQ(Row(1, 1, 73),
            "You *MUST* have PKZIP version 1.0 for this software to function properly.");
  EXPECT_EQ(Attr(1, 1), 0x0E);
  EXPECT_EQ(Row(4, 1, 76), std::string(75, '-') + " ");
  EXPECT_EQ(Attr(4, 1), 0x08);
  EXPECT_EQ(Row(5, 1, 65), "ZOBRIK is getting input from Version .9x for certain.  Check your");
  EXPECT_EQ(Row(6, 1, 41), "DOS path!!  Be sure version 1.0 is in it!");
  EXPECT_EQ(Attr(5, 1), 0x0B);
  EXPECT_EQ(Row(7, 1, 75), std::string(75, '-'));
  EXPECT_EQ(Row(8, 1, 28), "-- ANY KEY TO EXIT TO DOS --");
  EXPECT_EQ(Attr(8, 1), 0x0E);
}

// The list file holds whole names; one that cannot be written ends the program.
TEST_F(ArchiveListingTest, TheListFileAndItsFailure) {
  ListingGives(Report(kThreeMembers));
  Type({kDown, kSpace, kEnter});
  List();
  EXPECT_EQ(WriteListFile(state_, false), 1);
  EXPECT_EQ(ListFileBytes(), "notes/A long member name.txt\r\n");
  EXPECT_EQ(WriteListFile(state_, true), 0);
  EXPECT_EQ(ListFileBytes(), "");

  std::remove((root() + "/" + kListFileHostPath).c_str());
  MakeHostDirectory(kListFileHostPath);
  ExpectEnds([&] { WriteListFile(state_, false); });
  EXPECT_EQ(Row(3, 1, 21), "   C:\\UTIL\\ZBLST$.LS$");
  EXPECT_EQ(Row(4, 1, 21), "   PERMISSION DENIED.");
}

}  // namespace
}  // namespace zobrik
