// DOS names of host names, the FCB form and wildcard matching: pure functions, tested by tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/dos_file_system.h"

namespace {

using platform::AssignDosNames;
using platform::DosWildcardMatch;
using platform::IsValid83Name;

// Each row gives a name and whether IsValid83Name accepts it. Accepted names have a base of up to
// eight characters and an optional dot with up to three more. Characters such as '$', '{', '~',
// '(' and '_' may appear. A blank, '+', ',', ';', '=', '[', '*', '?', '"', '<' and '|' reject the
// name, and so do an empty name, a leading or trailing dot, a second dot, non-ASCII bytes, and a
// leading '-' or '@'.
TEST(DosNames, Valid83Names) {
  struct Case {
    const char* name;
    bool valid;
  };
  const Case cases[] = {
      {"README", true},     {"readme.txt", true}, {"AUTOEXEC.BAT", true},
      {"$QRT$.ERR", true},  {"ZB$T$.BAT", true},  {"$$ZBV$S.T$P", true},
      {"A.B", true},        {"{X}~1.(_)", true},  {"TOOLONGNAME.TXT", false},
      {"NINECHARS", false}, {".TXT", false},      {"A.TOOL", false},
      {"A.B.C", false},     {"A B.TXT", false},   {"A+B.TXT", false},
      {"A,B", false},       {"A;B", false},       {"A=B", false},
      {"A[1]", false},      {"A*", false},        {"A?", false},
      {"A\"B", false},      {"A<B", false},       {"A|B", false},
      {"", false},          {"README.", false},   {"caf\xc3\xa9", false},
      {"-V.ZIP", false},  // would read as an option on a command line
      {"@LIST", false},   // would read as a list file
  };
  for (const Case& c : cases) EXPECT_EQ(IsValid83Name(c.name), c.valid) << c.name;
}

// Names that are already valid and free keep their form, upper-cased ("util" becomes UTIL). Other
// names get an alias: invalid characters become '_', blanks and leading dots go, and the base is
// cut to six characters plus ~N. The extension is cut to three characters. For example, "Old
// Archive.zip" becomes OLDARC~1.ZIP, and "Old Archives.zip" shares that prefix, so it gets ~2.
TEST(DosNames, AliasesForEveryOtherName) {
  // Host names in byte order, as a directory listing hands them over, and the DOS names expected.
  struct Case {
    const char* host;
    const char* dos;
  };
  const Case cases[] = {
      {"-v.zip", "_V~1.ZIP"},
      {".profile", "PROFIL~1"},
      {".y.zip", "Y~1.ZIP"},
      {"@list.txt", "_LIST~1.TXT"},
      {"BACKUP.ZIP", "BACKUP.ZIP"},
      {"Old Archive.zip", "OLDARC~1.ZIP"},
      {"Old Archives.zip", "OLDARC~2.ZIP"},
      {"README.TXT", "README.TXT"},
      {"a+b;c=d.txt", "A_B_C_~1.TXT"},
      {"archive.tar.gz", "ARCHIV~1.GZ"},
      {"backup.zip", "BACKUP~1.ZIP"},  // same upper-case form as BACKUP.ZIP
      {"caf\xc3\xa9.txt", "CAF_~1.TXT"},
      {"my file [1].doc", "MYFILE~1.DOC"},
      {"nul.zip", "NUL~1.ZIP"},  // NUL is the null device
      {"readme.txt", "README~1.TXT"},
      {"report.html", "REPORT~1.HTM"},
      {"util", "UTIL"},
  };
  std::vector<std::string> hosts;
  for (const Case& c : cases) hosts.push_back(c.host);
  // The ~N numbers follow input order: the first host with a given prefix gets ~1. The table must
  // therefore be in the order a listing hands over.
  ASSERT_TRUE(std::is_sorted(hosts.begin(), hosts.end()));
  std::vector<std::string> names = AssignDosNames(hosts);
  ASSERT_EQ(names.size(), hosts.size());
  for (size_t i = 0; i < hosts.size(); ++i) EXPECT_EQ(names[i], cases[i].dos) << hosts[i];
  // Stable: the same directory gives the same names again.
  EXPECT_EQ(AssignDosNames(hosts), names);
}

TEST(DosNames, NoNameEverHoldsACharacterThatChangesABatchLine) {
  std::vector<std::string> hosts;
  // The blank appears twice in this string, so the list holds one host name twice; the checks
  // below look at each name alone.
  const std::string nasty = " <>|\"+,;=[]*?%&^ \t.";
  for (char c : nasty) hosts.push_back(std::string("x") + c + "y" + c + "long name.z" + c + "p");
  std::sort(hosts.begin(), hosts.end());
  for (const std::string& name : AssignDosNames(hosts)) {
    // '%', '&', '^' and '.' are not in this set, so for them only the IsValid83Name check applies.
    EXPECT_EQ(name.find_first_of(" <>|\"+,;=[]*?\t"), std::string::npos) << name;
    EXPECT_TRUE(IsValid83Name(name)) << name;
  }
}

// All 120 names share the prefix LONGFILENAME. The base shrinks as N grows so that base plus ~N
// stays at eight characters: index 0 gives ~1 after six letters, index 9 gives ~10 after five, and
// index 99 gives ~100 after four.
TEST(DosNames, ManySimilarLongNamesStayDistinct) {
  std::vector<std::string> hosts;
  for (int i = 0; i < 120; ++i)
    hosts.push_back("long file name " + std::to_string(1000 + i) + ".txt");
  std::vector<std::string> names = AssignDosNames(hosts);
  EXPECT_EQ(names[0], "LONGFI~1.TXT");
  EXPECT_EQ(names[9], "LONGF~10.TXT");
  EXPECT_EQ(names[99], "LONG~100.TXT");
  std::set<std::string> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size());
}

// Base and extension are matched as separate fields, without regard to case. '?' matches one
// character or none ("A?.ZIP" matches A.ZIP), and '*' takes the rest of its field, so "A*B"
// ignores the B. A pattern without a dot, or ending in a dot, matches only names without an
// extension, while "*.*" also matches them.
TEST(DosNames, WildcardsMatchTheEightThreeWay) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*.ZIP", "BACKUP.ZIP", true},
      {"*.zip", "BACKUP.ZIP", true},
      {"*.ZIP", "BACKUP.ZI", false},
      {"*.ZIP", "ZIP", false},
      {"*.*", "README", true},
      {"*.*", "A.B", true},
      {"*", "README", true},
      {"*", "README.TXT", false},
      {"?.ZIP", "A.ZIP", true},
      {"?.ZIP", "AB.ZIP", false},
      {"A?.ZIP", "A.ZIP", true},
      {"A*B.ZIP", "AXXB.ZIP", true},  // '*' ends the field
      {"README.TXT", "readme.txt", true},
      {"README.TXT", "README.TX", false},
      {"R*.T*", "README.TXT", true},
      {"*.", "README", true},
      {"*.", "README.TXT", false},
      {"????????.???", "ABCDEFGH.IJK", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosWildcardMatch(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
  }
}

}  // namespace
