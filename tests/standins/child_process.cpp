#include "child_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace standins_test {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Standard input, output and error go through files: no pipe can fill up and block either side.
std::string TempFile(const char* tag) {
  std::string path = std::string("/tmp/standins-") + tag + "-XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd >= 0) close(fd);
  return path;
}

[[noreturn]] void ExecChild(const ChildRun& run, const std::string& in, const std::string& out,
                            const std::string& err) {
  if (chdir(run.directory.c_str()) != 0) _exit(126);
  dup2(open(in.c_str(), O_RDONLY), 0);
  dup2(open(out.c_str(), O_WRONLY | O_TRUNC), 1);
  dup2(open(err.c_str(), O_WRONLY | O_TRUNC), 2);
  if (run.file_size_limit >= 0) {
    const rlimit limit{static_cast<rlim_t>(run.file_size_limit),
                       static_cast<rlim_t>(run.file_size_limit)};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  std::signal(SIGXFSZ, SIG_DFL);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(run.program.c_str()));
  for (const std::string& arg : run.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  execvp(run.program.c_str(), argv.data());
  _exit(127);
}

}  // namespace

ChildResult RunChild(const ChildRun& run) {
  const std::string in = TempFile("in"), out = TempFile("out"), err = TempFile("err");
  std::ofstream(in, std::ios::binary) << run.input;
  std::fflush(nullptr);
  ChildResult result;
  const pid_t pid = fork();
  if (pid == 0) ExecChild(run, in, out, err);
  int status = 0;
  if (pid > 0) {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  }
  result.out = ReadAll(out);
  result.err = ReadAll(err);
  std::remove(in.c_str());
  std::remove(out.c_str());
  std::remove(err.c_str());
  return result;
}

std::vector<std::string> OutputLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace standins_test
