// The pure parts of the stand-ins, by tables: the listing's fields, the command lines and where
// the target is, the text forms of the output, the keys that answer the overwrite question.
#include <gtest/gtest.h>

#include <cstdlib>

#include "command_line.h"
#include "listing.h"
#include "overwrite_question.h"
#include "text_output.h"

namespace outside {
namespace {

// The first argument is the uncompressed size: 249 of 2600 keeps 9.57%, floored to 9, so 91, and
// 28 of 16 is 175%, so -75. Two zeros give 0, and the ratio goes no lower than -99, as a member
// grown a thousandfold shows.
TEST(ListingFields, RatioIsOneHundredLessTheFlooredPercentage) {
  EXPECT_EQ(CompressionRatio(0, 0), 0);
  EXPECT_EQ(CompressionRatio(2600, 249), 91);  // 9.57% kept
  EXPECT_EQ(CompressionRatio(100, 100), 0);
  EXPECT_EQ(CompressionRatio(1000, 1), 100);
  EXPECT_EQ(CompressionRatio(16, 28), -75);  // an encrypted member grows by its header
  EXPECT_EQ(CompressionRatio(1, 1000), -99);
}

// Counts up to 9999999 fill the seven columns as they are. Larger ones are divided by 1024 and end
// in K, so 10000000 gives 9765. When that would still need seven digits, as 5368709120 / 1024 =
// 5242880 does, they are divided again and end in M.
TEST(ListingFields, CountsKeepTheirSevenColumns) {
  EXPECT_EQ(SevenWide(0), "      0");
  EXPECT_EQ(SevenWide(9999999), "9999999");
  EXPECT_EQ(SevenWide(10000000), "  9765K");
  EXPECT_EQ(SevenWide(524288000), "512000K");
  EXPECT_EQ(SevenWide(5368709120ull), "  5120M");
}

TEST(ListingFields, MethodsAndAttributes) {
  CentralEntry member;
  member.method = 8;
  // For method 8 the last letter follows flag bits 1 and 2 (0 N, 2 X, 4 F, 6 S); bits 0 and 3, set
  // in 1 | 8, leave it at N.
  const std::pair<uint16_t, const char*> deflate[] = {
      {0, "DeflatN"}, {2, "DeflatX"}, {4, "DeflatF"}, {6, "DeflatS"}, {1 | 8, "DeflatN"}};
  for (const auto& [flags, name] : deflate) {
    member.flags = flags;
    EXPECT_EQ(MethodName(member), name);
  }
  const std::pair<int, const char*> methods[] = {{0, "Stored"},  {1, "Shrunk"},  {3, "Reduce2"},
                                                 {6, "Implode"}, {12, "BZip2"},  {14, "LZMA"},
                                                 {93, "Zstd"},   {77, "Unknown"}};
  for (const auto& [method, name] : methods) {
    member.method = method;
    EXPECT_EQ(MethodName(member), name);
  }
  // Before made_by_system is set to Unix, the low attribute bits 0x01, 0x02 and 0x04 together give
  // the letters hsr.
  member.external_attributes = 0x01 | 0x02 | 0x04;
  EXPECT_EQ(AttributeText(member), "hsr");
  member.made_by_system = 3;  // Unix
  // For a Unix host the mode sits in the upper 16 bits: without the owner's write bit (0444) the
  // last column reads r, and with it (0644) w.
  member.external_attributes = 0100444u << 16;
  EXPECT_EQ(AttributeText(member), "--r");
  member.external_attributes = 0100644u << 16;
  EXPECT_EQ(AttributeText(member), "--w");
}

TEST(CommandLines, PkzipActionsAndErrors) {
  const auto list = ParseZipCommand({"-v", "ARCHIVE"});
  ASSERT_TRUE(list.command);
  // An archive name without an extension gets .ZIP. The dot in the folder A.B is not taken for
  // one, so C:\A.B\X becomes C:\A.B\X.ZIP.
  EXPECT_EQ(list.command->archive, "ARCHIVE.ZIP");
  const auto remove = ParseZipCommand({"-d", "-ssecret", "C:\\A.B\\X", "@C:\\UTIL\\ZBLST$.LS$"});
  ASSERT_TRUE(remove.command);
  EXPECT_EQ(remove.command->password, "secret");
  EXPECT_EQ(remove.command->archive, "C:\\A.B\\X.ZIP");
  EXPECT_EQ(remove.command->selection.list_files, std::vector<std::string>{"C:\\UTIL\\ZBLST$.LS$"});
  EXPECT_TRUE(ParseZipCommand({"/V", "A.ZIP"}).command);
  // Refused: no action, no archive, -d without names, a name after -v, an unknown option, and two
  // actions at once.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"A.ZIP"},
                                              {"-v"},
                                              {"-d", "A.ZIP"},
                                              {"-v", "A.ZIP", "X"},
                                              {"-x", "A.ZIP"},
                                              {"-v", "-d", "A.ZIP"}}) {
    EXPECT_FALSE(ParseZipCommand(bad).command) << bad[0];
  }
}

// The command interpreter hands the password over in VORB_ARCHIVE_PASSWORD; a "-s" word typed on
// the command line still counts, and wins.
TEST(CommandLines, ThePasswordComesFromTheEnvironmentUnlessTyped) {
  const auto none = [](const std::string&) { return false; };
  // The variable belongs to the whole test process, so it is removed again below, where its
  // absence gives an empty password.
  setenv("VORB_ARCHIVE_PASSWORD", "handed", 1);
  EXPECT_EQ(ParseUnzipCommand({"A.ZIP"}, none).command->password, "handed");
  EXPECT_EQ(ParseUnzipCommand({"-styped", "A.ZIP"}, none).command->password, "typed");
  EXPECT_EQ(ParseZipCommand({"-d", "A.ZIP", "X"}).command->password, "handed");
  EXPECT_EQ(ParseZipCommand({"-d", "-styped", "A.ZIP", "X"}).command->password, "typed");
  unsetenv("VORB_ARCHIVE_PASSWORD");
  EXPECT_EQ(ParseUnzipCommand({"A.ZIP"}, none).command->password, "");
}

TEST(CommandLines, PkunzipTakesTheLastArgumentAsTargetOnlyWhenItLooksLikeOne) {
  const auto existing = [](const std::string& name) { return name == "OUT"; };
  struct Case {
    std::vector<std::string> args;
    const char* target;
    size_t names;
  };
  // Only OUT exists for this callback. A last word becomes the target when it exists, ends in a
  // backslash or is a bare drive; Y.TXT is none of these and counts as a second name. After an @
  // list file the last word is the target, as C:\WORK shows, and -sPW before the archive is
  // neither a name nor the target.
  const Case cases[] = {
      {{"A.ZIP", "@LIST"}, "", 0},
      {{"A.ZIP", "@LIST", "C:\\WORK"}, "C:\\WORK", 0},
      {{"A.ZIP", "X.TXT", "OUT"}, "OUT", 1},
      {{"A.ZIP", "X.TXT", "NEW\\"}, "NEW\\", 1},
      {{"A.ZIP", "X.TXT", "D:"}, "D:", 1},
      {{"A.ZIP", "X.TXT", "Y.TXT"}, "", 2},
      {{"A.ZIP"}, "", 0},
      {{"-sPW", "A.ZIP", "OUT"}, "OUT", 0},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseUnzipCommand(c.args, existing);
    ASSERT_TRUE(parsed.command) << c.args.back();
    EXPECT_EQ(parsed.command->target, c.target) << c.args.back();
    EXPECT_EQ(parsed.command->selection.names.size(), c.names) << c.args.back();
  }
  EXPECT_FALSE(ParseUnzipCommand({"-x", "A.ZIP"}, existing).command);
  EXPECT_FALSE(ParseUnzipCommand({}, existing).command);
}

TEST(CommandLines, PkunzipOverwriteOptions) {
  const auto none = [](const std::string&) { return false; };
  // With neither -o nor -n the run asks, -n given twice is allowed, and a -s word among them
  // changes nothing.
  const std::pair<std::vector<std::string>, Overwrite> cases[] = {
      {{"A.ZIP"}, Overwrite::kAsk},
      {{"-o", "A.ZIP"}, Overwrite::kAlways},
      {{"/O", "A.ZIP"}, Overwrite::kAlways},
      {{"-n", "-sPW", "A.ZIP"}, Overwrite::kNever},
      {{"-n", "-n", "A.ZIP"}, Overwrite::kNever},
  };
  for (const auto& [args, overwrite] : cases) {
    const auto parsed = ParseUnzipCommand(args, none);
    ASSERT_TRUE(parsed.command) << args[0];
    EXPECT_EQ(parsed.command->overwrite, overwrite) << args[0];
  }
  // -o with -n is refused with this message, and -on written as one word gives no command.
  EXPECT_EQ(ParseUnzipCommand({"-o", "-n", "A.ZIP"}, none).error,
            "Give one of -o and -n, not both");
  EXPECT_FALSE(ParseUnzipCommand({"-on", "A.ZIP"}, none).command);
  // After the archive name every word is a member name or the target, "-o" too.
  const auto late = ParseUnzipCommand({"A.ZIP", "-o"}, none);
  ASSERT_TRUE(late.command);
  EXPECT_EQ(late.command->overwrite, Overwrite::kAsk);
  EXPECT_EQ(late.command->selection.names, std::vector<std::string>{"-o"});
}

TEST(OverwriteQuestion, OneKeyAnswers) {
  // Only n differs by case: lowercase is no, while uppercase is the prompt's none. Y and A read
  // alike in either case, and every other key, Enter and Escape included, gives no answer.
  const std::pair<int, std::optional<OverwriteAnswer>> keys[] = {
      {'y', OverwriteAnswer::kYes},  {'Y', OverwriteAnswer::kYes}, {'n', OverwriteAnswer::kNo},
      {'N', OverwriteAnswer::kNone}, {'A', OverwriteAnswer::kAll}, {'a', OverwriteAnswer::kAll},
      {'\n', std::nullopt},          {'\x1b', std::nullopt},       {'x', std::nullopt},
      {'1', std::nullopt},
  };
  for (const auto& [key, answer] : keys) EXPECT_EQ(AnswerForKey(key), answer) << key;
  EXPECT_EQ(OverwritePrompt("a.txt"),
            "a.txt already exists.  Overwrite (y/n, A = all, N = none)? ");
}

// UTF-8 text (host paths, stored names) for a terminal or pipe, and in a CP437 report.
TEST(TextForms, DisplayedAndReported) {
  struct Case {
    std::string utf8, displayed, reported;
  };
  // The displayed form keeps UTF-8 text and writes controls and bytes that are no UTF-8 as ^XX,
  // and a C1 control as ^{XX}. The reported form turns text into CP437 and writes ^{hex} for
  // characters CP437 lacks or has only as a control byte. It keeps bytes that are no UTF-8, taking
  // them as CP437 already.
  const Case cases[] = {
      {"plain.zip", "plain.zip", "plain.zip"},
      {"\xc3\xa4rchiv.zip", "\xc3\xa4rchiv.zip", "\x84rchiv.zip"},  // ä, CP437 84h
      {"\xe6\x97\xa5.txt", "\xe6\x97\xa5.txt", "^{65E5}.txt"},      // a character CP437 lacks
      {"bell\x07\x1b[31m.txt", "bell^07^1B[31m.txt", "bell^07^1B[31m.txt"},
      {"del\x7f", "del^7F", "del^7F"},
      {"c1\xc2\x9b", "c1^{9B}", "c1^{9B}"},                     // a C1 control (CSI)
      {"\xe2\x98\xba.txt", "\xe2\x98\xba.txt", "^{263A}.txt"},  // a glyph CP437 has only at 01h
      // Bytes that are no UTF-8: escaped for a terminal, kept in a report (a CP437 DOS name).
      {"caf\x82.txt", "caf^82.txt", "caf\x82.txt"},
      {"cut\xc3", "cut^C3", "cut\xc3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DisplayableUtf8(c.utf8), c.displayed) << c.utf8;
    EXPECT_EQ(ReportCp437(c.utf8), c.reported) << c.utf8;
  }
}

}  // namespace
}  // namespace outside
