// Archive member names: their listing names, reading those back, and the host file PKUNZIP writes
// for one, by tables; then the file a list-file name stands for in a directory on a drive.
#include "platform/archive_names.h"

#include <gtest/gtest.h>

#include "temp_drive_test.h"

namespace {

using platform::ListingName;
using platform::NameTwin;
using platform::ParseListingName;
using platform::StoredNameText;

struct NameCase {
  const char* stored;
  const char* listed;
};

// Stored names (UTF-8 unless said) and the listing names they get.
const NameCase kListed[] = {
    {"readme.txt", "readme.txt"},
    {"notes/readme.txt", "notes/readme.txt"},
    {"a,b c.txt", "a,b c.txt"},
    {"a-b@c", "a-b@c"},
    {"\xe6\x97\xa5\xe6\x9c\xac.txt", "^{65E5}^{672C}.txt"},  // 日本.txt
    {"\xe2\x82\xac.txt", "^{20AC}.txt"},                     // the euro sign: not in CP437
    {"\xf0\x9f\x98\x80", "^{1F600}"},                        // beyond 16 bits
    {"\xe2\x98\xba", "^{263A}"},  // the smiling face: CP437 shows it only for byte 1
    {"caf\xc3\xa9.txt", "caf\x82.txt"},
    {"caf\x82.txt", "caf\x82.txt"},  // CP437: not UTF-8
    {"\xc2\xa0x", "\xffx"},          // no-break space: CP437 byte 255
    {"a*b.txt", "a^2Ab.txt"},
    {"what?.txt", "what^3F.txt"},
    {"x^y", "x^5Ey"},
    {"x^#deb82b39", "x^5E#deb82b39"},  // a name that looks like a twin mark
    {" lead ", "^20lead^20"},
    {"   ", "^20^20^20"},
    {"a b", "a b"},
    {"\ttab", "^09tab"},
    {"-x", "^2Dx"},
    {"@list", "^40list"},
    {"a\x01"
     "b\x1b[2J",
     "a^01b^1B[2J"},
    {"del\x7f", "del^7F"},
    // ├⌐.txt and ßÇü would give CP437 bytes that are valid UTF-8: the first is escaped.
    {"\xe2\x94\x9c\xe2\x8c\x90.txt", "^C3\xa9.txt"},
    {"\xc3\x9f\xc3\x87\xc3\xbc", "^E1\x80\x81"},
    // A CP437 name whose first bytes are those of a byte order mark, which a list file's first line
    // drops.
    {"\xef\xbb\xbf\xba.TXT", "^EF\xbb\xbf\xba.TXT"},
};

TEST(ListingNames, EachStoredNameGetsItsListingName) {
  for (const NameCase& c : kListed) {
    EXPECT_EQ(ListingName(StoredNameText(c.stored)), c.listed) << c.stored;
  }
}

TEST(ListingNames, TwinsEndInTheirCrcAndThenTheirNumber) {
  EXPECT_EQ(ListingName("readme.txt", NameTwin{0xdeb82b39}), "readme.txt^#deb82b39");
  EXPECT_EQ(ListingName("dup.txt", NameTwin{0x0000000b, 2, 3}), "dup.txt^#0000000b:2/3");
  EXPECT_EQ(ListingName("-x ", NameTwin{1}), "^2Dx^20^#00000001");
}

TEST(ListingNames, EveryListingNameReadsBackToItsTextAndTwin) {
  const std::optional<NameTwin> twins[] = {std::nullopt, NameTwin{0xdeb82b39}, NameTwin{7, 2, 3}};
  for (const NameCase& c : kListed) {
    for (const auto& twin : twins) {
      const std::string text = StoredNameText(c.stored);
      const auto parts = ParseListingName(ListingName(text, twin));
      ASSERT_TRUE(parts) << c.stored;
      EXPECT_EQ(parts->text, text) << c.stored;
      EXPECT_EQ(parts->twin, twin) << c.stored;
    }
  }
}

TEST(ListingNames, NamesNotWrittenAsTheListingWritesThemAreNoListingNames) {
  const char* others[] = {
      "a*b.txt",  // a pattern
      "-x",
      "@y",  // an option, a list file
      " lead",
      "tail\t",  // (list files are trimmed; the command line may not be)
      "a\x01"
      "b",         // a raw control character
      "a^41",      // "A" needs no escape
      "a^2ab",     // escapes are upper case
      "^{41}",     // ASCII is never written by code point
      "^{E9}",     // é has a CP437 byte
      "^{065E5}",  // no leading zero
      "^{D800}",   // a surrogate is no character
      "x^",
      "x^{",
      "x^4",
      "caf\xc3\xa9.txt",   // UTF-8 bytes: ├⌐ would have been escaped
      "x^#DEB82B39",       // the CRC is lower case
      "x^#deb82b3",        // eight digits
      "x^#deb82b39:1",     // number and count
      "x^#deb82b39:02/3",  // no leading zero
      "x^#deb82b39 ",
  };
  for (const char* name : others) EXPECT_FALSE(ParseListingName(name)) << name;
}

TEST(ListingNames, ReadLooselyTakesAnyCaseAndLeavesWhatIsNoEscape) {
  const auto upper = platform::ReadListingNameLoosely("README.TXT^#DEB82B39");
  EXPECT_EQ(upper.text, "README.TXT");
  EXPECT_EQ(upper.twin, (NameTwin{0xdeb82b39}));
  EXPECT_EQ(platform::ReadListingNameLoosely("a^2ab^zz^{65e5}").text, "a*b^zz\xe6\x97\xa5");
}

TEST(ListingNames, Cp437FromATerminalsUtf8) {
  EXPECT_EQ(platform::Cp437FromUtf8("caf\xc3\xa9^#0000000c"), "caf\x82^#0000000c");
  EXPECT_EQ(platform::Cp437FromUtf8("\xe2\x94\x9c"), "\xc3");
  EXPECT_EQ(platform::Cp437FromUtf8("\xe6\x97\xa5"), std::nullopt);
  EXPECT_EQ(platform::Cp437FromUtf8("\xe2\x98\xba"), std::nullopt);  // byte 1 is no name's
}

TEST(ExtractedFiles, TheLastPartWithControlCharactersAsUnderscores) {
  const std::pair<const char*, const char*> cases[] = {
      {"plain.txt", "plain.txt"},
      {"notes/readme.txt", "readme.txt"},
      {"../../x", "x"},
      {"/etc/passwd", "passwd"},
      {"..\\x", "x"},
      {"C:\\x", "x"},
      {"C:x", "x"},
      {"docs/", ""},
      {"..", ""},
      {"a/..", ""},
      {".", ""},
      {"a\x01"
       "b\x1b[2J",
       "a_b_[2J"},
      {"del\x7f", "del_"},
      {"\xe6\x97\xa5\xe6\x9c\xac.txt", "\xe6\x97\xa5\xe6\x9c\xac.txt"},
      {"caf\x82.txt", "caf\xc3\xa9.txt"},  // CP437 becomes UTF-8
      {"caf\xc3\xa9.txt", "caf\xc3\xa9.txt"},
  };
  for (const auto& [stored, host] : cases) {
    EXPECT_EQ(platform::ExtractedFileName(StoredNameText(stored)), host) << stored;
  }
}

TEST(ExtractedFiles, ForANameOfAListFile) {
  const std::pair<const char*, const char*> cases[] = {
      {"notes/readme.txt", "readme.txt"},
      {"^{65E5}^{672C}.txt", "\xe6\x97\xa5\xe6\x9c\xac.txt"},
      {"dup.txt^#0000000b:2/3", "dup.txt"},
      {"a^2Ab.txt", "a*b.txt"},
      {"a^01b", "a_b"},
      {"^C3\xa9.txt", "\xe2\x94\x9c\xe2\x8c\x90.txt"},
      {"caf\x82.txt", "caf\xc3\xa9.txt"},
      // Names that are no listing names are stored names.
      {"x^y", "x^y"},
      {"a\x01"
       "b",
       "a_b"},
      {"\xe6\x97\xa5\xe6\x9c\xac.txt", "\xe6\x97\xa5\xe6\x9c\xac.txt"},
      {"*.txt", ""},
      {"docs/", ""},
  };
  for (const auto& [name, host] : cases) {
    EXPECT_EQ(platform::ExtractedFileNameFor(name), host) << name;
  }
}

class ExtractedFileLookup : public testing_support::TempDriveTest {};

TEST_F(ExtractedFileLookup, FindsTheFilePkunzipWroteByItsDosName) {
  WriteHostFile("unpacked/readme.txt", "r");
  WriteHostFile("unpacked/\xe6\x97\xa5\xe6\x9c\xac.txt", "j");
  WriteHostFile("unpacked/a_b", "c");
  WriteHostFile("unpacked/NUL.TXT", "n");
  MakeHostDirectory("unpacked/sub");
  const std::pair<const char*, const char*> found[] = {
      {"notes/readme.txt", "C:\\UNPACKED\\README.TXT"},
      {"README.TXT", "C:\\UNPACKED\\README.TXT"},  // an extraction selects with case ignored
      {"^{65E5}^{672C}.txt", "C:\\UNPACKED\\__~1.TXT"},
      {"a^01b", "C:\\UNPACKED\\A_B"},
      {"NUL.TXT", "C:\\UNPACKED\\NUL~1.TXT"},  // never the null device
  };
  for (const auto& [name, dos_path] : found) {
    const auto result = dos().FindExtractedFile("C:\\UNPACKED", name);
    ASSERT_TRUE(result.ok()) << name;
    EXPECT_EQ(result.value, dos_path) << name;
  }
  EXPECT_EQ(HostPath("C:\\UNPACKED\\NUL~1.TXT"), root() + "/unpacked/NUL.TXT");
  for (const char* name : {"gone.txt", "*.txt", "sub", "docs/"}) {
    EXPECT_EQ(dos().FindExtractedFile("C:\\UNPACKED", name).error,
              platform::DosError::kFileNotFound)
        << name;
  }
  EXPECT_EQ(dos().FindExtractedFile("C:\\NOWHERE", "readme.txt").error,
            platform::DosError::kPathNotFound);
}

}  // namespace
