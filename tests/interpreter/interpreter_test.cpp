// Whole runs of the built command interpreter against the cases of interpreter_cases.txt.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host_files.h"
#include "processes.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// "a\r\nb\r\n" -> {"a", "b"}.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

std::string Bracketed(const std::string& text) {
  size_t open = text.find('[');
  return text.substr(open + 1, text.rfind(']') - open - 1);
}

struct Outcome {
  int exit_code = -1;
  std::string out;
  std::string err;
};

const std::string kInterpreter = VORB_BIN_DIR "/vorbcmd";

// Runs the interpreter with these arguments in `folder`, standard input from `keys`.
// `file_size_limit`: the child's RLIMIT_FSIZE in bytes (set around the spawn, which inherits it).
Outcome RunWith(const fs::path& folder, std::vector<std::string> args, const std::string& keys,
                std::vector<std::string> env, rlim_t file_size_limit = RLIM_INFINITY) {
  fs::path in = folder.parent_path() / "stdin";
  fs::path out = folder.parent_path() / "stdout";
  fs::path err = folder.parent_path() / "stderr";
  std::ofstream(in, std::ios::binary) << keys;
  args.insert(args.begin(), kInterpreter);
  const std::string& program = kInterpreter;
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  for (auto& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  Outcome outcome;
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limited = saved;
  limited.rlim_cur = file_size_limit;
  setrlimit(RLIMIT_FSIZE, &limited);
  int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  setrlimit(RLIMIT_FSIZE, &saved);
  if (spawned == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  outcome.out = testing_support::ReadWholeFile(out);
  outcome.err = testing_support::ReadWholeFile(err);
  return outcome;
}

// How a case runs the interpreter beyond its command line.
struct Setting {
  bool drive = false;    // C: is the case's folder (otherwise the host root)
  std::string programs;  // VORB_PROGRAMS, when not empty
  rlim_t file_size_limit = RLIM_INFINITY;
  std::vector<std::string> env;  // more variables, NAME=VALUE
};

Outcome RunInterpreter(const fs::path& folder, const std::string& line, const std::string& keys,
                       const Setting& setting = {}) {
  std::vector<std::string> env = {"PATH=" VORB_FIXTURE_DIR ":/usr/bin:/bin"};
  if (setting.drive) env.push_back("VORB_DRIVES=C=" + folder.string());
  if (!setting.programs.empty()) env.push_back("VORB_PROGRAMS=" + setting.programs);
  env.insert(env.end(), setting.env.begin(), setting.env.end());
  return RunWith(folder, {"/C", line}, keys, env, setting.file_size_limit);
}

// One case of the file, read up to its run and checked after it.
struct Case {
  std::string title;
  int line_number = 0;
  std::vector<std::string> lines;
};

std::vector<Case> ReadCases() {
  std::ifstream file(VORB_SOURCE_DIR "/tests/interpreter/interpreter_cases.txt");
  std::vector<Case> cases;
  std::string line;
  int number = 0;
  while (std::getline(file, line)) {
    ++number;
    if (line.starts_with("== ")) {
      cases.push_back(Case{line.substr(3), number, {}});
    } else if (!cases.empty() && !line.starts_with("#")) {
      cases.back().lines.push_back(line);
    }
  }
  return cases;
}

std::string Rest(const std::string& line, const std::string& keyword) {
  return line.size() > keyword.size() ? line.substr(keyword.size() + 1) : "";
}

void RunCase(const Case& c, const fs::path& folder) {
  fs::create_directories(folder);
  Setting setting;
  std::string keys;
  Outcome outcome;
  std::vector<std::string> out, err;
  std::map<std::string, std::vector<std::string>> contents;
  bool check_out = false, check_err = false;
  for (size_t i = 0; i < c.lines.size(); ++i) {
    const std::string& line = c.lines[i];
    std::string keyword = line.substr(0, line.find(' '));
    std::string rest = Rest(line, keyword);
    if (keyword == "drive") {
      setting.drive = true;
    } else if (keyword == "file") {
      std::string bytes;
      while (c.lines[++i] != "end") bytes += c.lines[i] + "\r\n";
      std::ofstream(folder / rest, std::ios::binary) << bytes;
    } else if (keyword == "mkdir") {
      fs::create_directories(folder / rest);
    } else if (keyword == "program") {
      fs::copy_file(VORB_FIXTURE_DIR "/exitwith", folder / rest);
    } else if (keyword == "fixture") {
      size_t blank = rest.find(' ');
      fs::copy_file(VORB_FIXTURE_DIR "/" + rest.substr(0, blank), folder / rest.substr(blank + 1));
    } else if (keyword == "env") {
      setting.env.push_back(rest);
    } else if (keyword == "programs") {
      setting.programs = (folder / rest).string();
    } else if (keyword == "fsize") {
      setting.file_size_limit = std::stoul(rest);
    } else if (keyword == "keys") {
      keys = rest;
    } else if (keyword == "run") {
      outcome = RunInterpreter(folder, rest, keys, setting);
    } else if (keyword == "out") {
      out.push_back(Bracketed(line));
      check_out = true;
    } else if (keyword == "err") {
      err.push_back(Bracketed(line));
      check_err = true;
    } else if (keyword == "silent") {
      check_out = check_err = true;
    } else if (keyword == "content") {
      std::string name = rest.substr(0, rest.find(' '));
      auto& expected = contents[name];
      if (rest.find('[') != std::string::npos) expected.push_back(Bracketed(rest));
    } else if (keyword == "absent") {
      EXPECT_FALSE(fs::exists(folder / rest)) << rest;
    } else if (keyword == "isdir") {
      EXPECT_TRUE(fs::is_directory(folder / rest)) << rest;
    } else if (keyword == "exit") {
      EXPECT_EQ(outcome.exit_code, std::stoi(rest));
    } else if (!keyword.empty()) {
      ADD_FAILURE() << "unknown keyword " << keyword;
    }
  }
  if (check_out) {
    EXPECT_EQ(Lines(outcome.out), out) << "standard output:\n" << outcome.out;
  }
  if (check_err) {
    EXPECT_EQ(Lines(outcome.err), err) << "standard error:\n" << outcome.err;
  }
  for (const auto& [name, lines] : contents) {
    ASSERT_TRUE(fs::is_regular_file(folder / name)) << name;
    std::string bytes = testing_support::ReadWholeFile(folder / name);
    EXPECT_EQ(Lines(bytes), lines) << name;
    EXPECT_TRUE(bytes.empty() || bytes.ends_with("\r\n")) << name;
  }
}

TEST(Interpreter, Cases) {
  auto cases = ReadCases();
  ASSERT_GT(cases.size(), 15u);
  fs::path root = fs::temp_directory_path() / ("command-cases-" + std::to_string(getpid()));
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("interpreter_cases.txt:" + std::to_string(c.line_number) + " " + c.title);
    RunCase(c, root / std::to_string(++index) / "case");
  }
  fs::remove_all(root);
}

// A fresh folder of this test run, inside one that takes the standard streams' files.
fs::path ScratchFolder(const std::string& name) {
  fs::path folder =
      fs::temp_directory_path() / ("command-" + name + "-" + std::to_string(getpid())) / "case";
  fs::create_directories(folder);
  return folder;
}

TEST(Interpreter, RefusesToRunWithoutSlashC) {
  fs::path folder = ScratchFolder("usage");
  Outcome outcome = RunInterpreter(folder, "", "");
  // "/C" with an empty line runs nothing and succeeds; the usage is for a missing "/C".
  EXPECT_EQ(outcome.exit_code, 0);
  outcome = RunWith(folder, {}, "", {});
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_TRUE(outcome.out.empty());
  EXPECT_TRUE(outcome.err.starts_with("Usage: vorbcmd /C")) << outcome.err;
  fs::remove_all(folder.parent_path());
}

std::string NestedTests(int count) {
  std::string tests;
  for (int i = 0; i < count; ++i) tests += "if errorlevel 0 ";
  return tests;
}

// A line longer than 8 KB or with more than 32 nested tests is not run: one line says which limit
// it passed, its output file is not made, and the batch file goes on. A megabyte of nested tests
// costs no more than its length.
TEST(Interpreter, LinesPastALimitAreNotRunAndTheBatchGoesOn) {
  fs::path folder = ScratchFolder("limits");
  const std::string longest = std::string(8187, 'x');  // "echo " and these: 8192 characters
  const std::vector<std::string> lines = {
      "@echo off",
      NestedTests(32) + "echo 32 tests",
      NestedTests(33) + "echo 33 tests > NESTED.TXT",
      "echo " + longest,
      "echo " + longest + "y > LONG.TXT",
      NestedTests(70000) + "echo deep",
      "echo after",
  };
  std::ofstream batch(folder / "T.BAT", std::ios::binary);
  for (const std::string& line : lines) batch << line << "\r\n";
  batch.close();
  Outcome outcome = RunInterpreter(folder, "T.BAT", "");
  EXPECT_EQ(outcome.exit_code, 0);
  std::vector<std::string> out = Lines(outcome.out);
  ASSERT_EQ(out.size(), 3u) << outcome.out.substr(0, 200);
  EXPECT_EQ(out[0], "32 tests");
  EXPECT_TRUE(out[1] == longest) << "the 8192-character line did not run whole";
  EXPECT_EQ(out[2], "after");
  EXPECT_EQ(Lines(outcome.err), (std::vector<std::string>{
                                    "Too many nested IF tests (over 32): not run",
                                    "Line too long (over 8192 characters): not run",
                                    "Line too long (over 8192 characters): not run",
                                }));
  EXPECT_FALSE(fs::exists(folder / "NESTED.TXT"));
  EXPECT_FALSE(fs::exists(folder / "LONG.TXT"));
  fs::remove_all(folder.parent_path());
}

std::string ReadProcFile(pid_t pid, const char* name) {
  std::string bytes = testing_support::ReadWholeFile("/proc/" + std::to_string(pid) + "/" + name);
  std::replace(bytes.begin(), bytes.end(), '\0', ' ');
  return bytes;
}

// The child of `parent` once it has started and waits for its standard input (so its command
// line and environment are its own, no longer those it was forked with), or -1 after thirty
// seconds.
pid_t ChildWaitingForInput(pid_t parent) {
  for (int tries = 0; tries < 3000; ++tries) {
    for (const auto& entry : fs::directory_iterator("/proc")) {
      std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      pid_t pid = std::stoi(name);
      std::vector<std::string> stat = testing_support::ProcessStat(pid);
      if (stat.size() > 1 && std::stoi(stat[1]) == parent &&
          testing_support::ReadsStandardInput(pid)) {
        return pid;
      }
    }
    usleep(10000);
  }
  return -1;
}

// While an archiver that the interpreter started runs, its command line (what every user's process
// listing shows) holds no password; the password is in its environment, which only its owner
// can read.
TEST(Interpreter, NoProcessListingShowsThePassword) {
  fs::path folder = ScratchFolder("listing");
  fs::copy_file(VORB_FIXTURE_DIR "/showargs", folder / "PKUNZIP");
  std::ofstream(folder / "T.BAT", std::ios::binary) << "@echo off\r\n"
                                                       "pkunzip -sTopSecret A.ZIP wait\r\n";
  int keys[2];
  ASSERT_EQ(pipe(keys), 0);
  std::string program = kInterpreter;
  std::vector<std::string> args = {program, "/C", "T.BAT"};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, keys[0], 0);
  posix_spawn_file_actions_addclose(&actions, keys[1]);
  fs::path out = folder.parent_path() / "stdout";
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t interpreter = 0;
  ASSERT_EQ(posix_spawn(&interpreter, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(keys[0]);

  pid_t archiver = ChildWaitingForInput(interpreter);
  EXPECT_GT(archiver, 0);
  if (archiver > 0) {
    std::string listed = ReadProcFile(archiver, "cmdline");
    EXPECT_NE(listed.find("A.ZIP wait"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("TopSecret"), std::string::npos) << listed;
    EXPECT_EQ(ReadProcFile(interpreter, "cmdline").find("TopSecret"), std::string::npos);
    std::string environment = ReadProcFile(archiver, "environ");
    EXPECT_NE(environment.find("VORB_ARCHIVE_PASSWORD=TopSecret "), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat(("/proc/" + std::to_string(archiver) + "/environ").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0400u) << "the environment is its owner's alone";
  }
  ASSERT_EQ(write(keys[1], "\n", 1), 1);
  close(keys[1]);
  int status = 0;
  waitpid(interpreter, &status, 0);
  EXPECT_EQ(Lines(testing_support::ReadWholeFile(out)),
            (std::vector<std::string>{"A.ZIP wait", "password TopSecret"}));
  fs::remove_all(folder.parent_path());
}

// The real PKUNZIP takes the password handed over: the right one extracts an encrypted member,
// a wrong one extracts nothing.
TEST(Interpreter, PkunzipExtractsWithThePasswordHandedOver) {
  fs::path folder = ScratchFolder("password");
  std::ofstream(folder / "member.txt", std::ios::binary) << "sealed\n";
  std::string zip = "cd '" + folder.string() + "' && zip -q -P Right A.ZIP member.txt";
  ASSERT_EQ(std::system(zip.c_str()), 0);
  fs::remove(folder / "member.txt");
  fs::create_directory(folder / "OUT");
  Setting setting;
  setting.programs = VORB_BIN_DIR;

  Outcome wrong = RunInterpreter(folder, "PKUNZIP -sWrong A.ZIP OUT\\", "", setting);
  EXPECT_NE(wrong.exit_code, 0);
  EXPECT_FALSE(fs::exists(folder / "OUT/member.txt"));
  Outcome right = RunInterpreter(folder, "PKUNZIP -sRight A.ZIP OUT\\", "", setting);
  EXPECT_EQ(right.exit_code, 0) << right.out << right.err;
  EXPECT_EQ(testing_support::ReadWholeFile(folder / "OUT/member.txt"), "sealed\n");
  fs::remove_all(folder.parent_path());
}

// Help and version go to standard output with exit code 0 before anything else is looked at: a
// drive map the interpreter could not use does not stop them.
TEST(Interpreter, HelpAndVersionComeFirst) {
  fs::path folder = ScratchFolder("help");
  std::vector<std::string> broken = {"VORB_DRIVES=not a drive map"};
  Outcome help = RunWith(folder, {"--help"}, "", broken);
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: vorbcmd /C COMMAND-LINE\n")) << help.out;
  EXPECT_NE(help.out.find("--version"), std::string::npos);
  EXPECT_EQ(help.err, "");
  Outcome version = RunWith(folder, {"--version"}, "", broken);
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_TRUE(version.out.starts_with("vorbcmd (VORB utilities) ")) << version.out;
  EXPECT_TRUE(version.out.ends_with("\n"));
  EXPECT_EQ(version.err, "");
  // After /C the words are a command line like any other.
  Outcome line = RunWith(folder, {"/C", "echo", "--help"}, "", {});
  EXPECT_EQ(line.out, "--help\r\n");
  fs::remove_all(folder.parent_path());
}

}  // namespace
