// SHELL through the installed child runner: the headless PC's scripted runner by default, and a
// PC with none.
#include "console/shell.h"

#include <gtest/gtest.h>

#include "headless_test.h"

namespace console {
namespace {

class ShellTest : public testing_support::HeadlessTest {};

TEST_F(ShellTest, EachCommandLineReachesTheChildWhichGivesTheExitCode) {
  int runs = 0;
  runner().OnRun([&](std::string_view line) {
    ++runs;
    return line == "PKZIP -v A.ZIP" ? 9 : 0;
  });
  EXPECT_EQ(Shell("MD\\UTIL\\$$ZBV$S.T$P"), 0);
  EXPECT_EQ(Shell("PKZIP -v A.ZIP"), 9);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(runner().command_lines(),
            (std::vector<std::string>{"MD\\UTIL\\$$ZBV$S.T$P", "PKZIP -v A.ZIP"}));
}

TEST_F(ShellTest, WithoutARunnerTheLineIsRefusedOnTheScreen) {
  pc().runner = nullptr;
  Locate(3, 1);
  EXPECT_EQ(Shell("ZB$T$.BAT"), kInterpreterNotStarted);
  EXPECT_EQ(Row(3, 1, 54), "Cannot run ZB$T$.BAT: no command interpreter is set up");
  EXPECT_EQ(CursorRow(), 4);
}

}  // namespace
}  // namespace console
