// The command tail read as ZOBRIK's one target, and the name an existing target is worked on.
#include "zobrik/command_target.h"

#include <gtest/gtest.h>

#include "zobrik_test.h"

namespace zobrik {
namespace {

TEST(CommandTargetTest, TheTailBecomesOneUpperCaseName) {
  struct Case {
    std::string tail, target;
  };
  const Case cases[] = {
      {"  good.zip", "GOOD.ZIP"},
      {"a.zip b.zip", "A.ZIP B.ZIP"},  // one target with the blank inside
      {"name.zip  ", "NAME.ZIP  "},    // trailing blanks kept
      {"x.zip\rjunk", "X.ZIP"},
      {std::string("x\0y", 3), "X"},
      {"\tx", "\tX"},  // only character 32 is skipped
      {"c:\\util\\\x84rger.zip", "C:\\UTIL\\\x84RGER.ZIP"},
      {"   ", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandTargetFromTail(c.tail), c.target) << c.tail;
  EXPECT_EQ(CommandTail({"my", "archive.zip"}), "my archive.zip");
  EXPECT_EQ(CommandTail({}), "");
}

// Names DOS can hold are kept as typed; any other is replaced by its DOS path, so that no blank or
// long name reaches a batch-file line.
TEST_F(ZobrikTest, ATargetDosCannotHoldIsUsedByItsDosName) {
  WriteHostFile("GOOD.ZIP", "x");
  WriteHostFile("My Archive.zip", "x");
  WriteHostFile("long folder name/inner.zip", "x");
  struct Case {
    std::string target, name;
  };
  const Case cases[] = {
      {"GOOD.ZIP", "GOOD.ZIP"},
      {"C:\\GOOD.ZIP", "C:\\GOOD.ZIP"},
      {"..\\UTIL\\..\\GOOD.ZIP", "..\\UTIL\\..\\GOOD.ZIP"},
      {"MY ARCHIVE.ZIP", "C:\\MYARCH~1.ZIP"},
      {"C:/GOOD.ZIP", "C:\\GOOD.ZIP"},
      {"LONG FOLDER NAME\\INNER.ZIP", "C:\\LONGFO~1\\INNER.ZIP"},
      {"NOSUCH ARCHIVE.ZIP", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ArchiveNameForTarget(c.target), c.name) << c.target;
}

}  // namespace
}  // namespace zobrik
