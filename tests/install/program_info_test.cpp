// --help and --version of the full-screen programs: standard output and exit code 0 without a
// terminal, and only when the whole command tail is that one word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"

namespace {

using standins_test::ChildResult;
using standins_test::ChildRun;
using standins_test::RunChild;

// The full-screen programs, each with the first line of its help.
struct Program {
  std::string name;
  std::string usage;
};
const Program kPrograms[] = {
    {"zobrik", "Usage: zobrik [ZIPFILE]\n"},
    {"qelsetup", "Usage: qelsetup [--help | --version]\n"},
};

// Standard input is a file, not a terminal: a program that tried to take the terminal would say
// it cannot start.
ChildResult RunBuilt(const std::string& program, std::vector<std::string> args) {
  return RunChild({std::string(VORB_BIN_DIR) + "/" + program, std::move(args), "/", ""});
}

TEST(ProgramInfo, HelpAndVersionNeedNoTerminal) {
  for (const Program& program : kPrograms) {
    ChildResult help = RunBuilt(program.name, {"--help"});
    EXPECT_EQ(help.exit_code, 0) << program.name << help.err;
    EXPECT_TRUE(help.out.starts_with(program.usage)) << help.out;
    EXPECT_EQ(help.err, "");

    ChildResult version = RunBuilt(program.name, {"--version"});
    EXPECT_EQ(version.exit_code, 0) << program.name << version.err;
    EXPECT_TRUE(version.out.starts_with(program.name + " (VORB utilities) ")) << version.out;
    EXPECT_NE(version.out.find("MIT License"), std::string::npos) << version.out;
    EXPECT_EQ(version.err, "");
  }
}

// Any other tail is the program's own: it goes on to take the terminal (and, without one, says
// it cannot start).
TEST(ProgramInfo, OnlyTheWholeTailCounts) {
  const std::vector<std::vector<std::string>> tails = {
      {"--help", "x"}, {"x", "--version"}, {"--HELP"}, {"-h"}, {"--help="}, {"--versio"}};
  for (const Program& program : kPrograms) {
    for (const auto& tail : tails) {
      ChildResult run = RunBuilt(program.name, tail);
      EXPECT_NE(run.exit_code, 0) << program.name << " " << testing::PrintToString(tail);
      EXPECT_EQ(run.out, "") << testing::PrintToString(tail);
      EXPECT_NE(run.err.find("terminal"), std::string::npos) << run.err;
    }
  }
}

TEST(ProgramInfo, AnOutputThatCannotBeWrittenFails) {
  for (const Program& program : kPrograms) {
    ChildResult run = RunChild({"/bin/sh",
                                {"-c", "exec \"$0\" --version > /dev/full",
                                 std::string(VORB_BIN_DIR) + "/" + program.name},
                                "/",
                                ""});
    EXPECT_EQ(run.exit_code, 1) << program.name;
    EXPECT_NE(run.err.find(program.name + ": cannot write to standard output"), std::string::npos)
        << run.err;
  }
}

}  // namespace
