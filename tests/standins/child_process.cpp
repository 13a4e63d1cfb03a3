/*
 * Runs a program as a child process and returns its exit code or ending signal together with the
 * text it wrote. RunChild writes the input to a temporary file and forks. The child runs
 * ExecChild, which starts a new session, enters the folder, redirects input, output and error,
 * applies the file size limit and calls exec. The parent reads any output pipe to its end, waits
 * for the child, reads the files and then removes them. OutputLines splits the collected text into
 * lines.
 */
#include "child_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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

// `out_pipe` is the write end of the output's pipe, or -1 when the output goes to `out`.
[[noreturn]] void ExecChild(const ChildRun& run, const std::string& in, const std::string& out,
                            const std::string& err, int out_pipe) {
  setsid();
  // 126 means the folder could not be entered and 127 means exec failed, so both stay apart from
  // the program's own codes.
  if (chdir(run.directory.c_str()) != 0) _exit(126);
  dup2(open(in.c_str(), O_RDONLY), 0);
  dup2(out_pipe >= 0 ? out_pipe : open(out.c_str(), O_WRONLY | O_TRUNC), 1);
  dup2(open(err.c_str(), O_WRONLY | O_TRUNC), 2);
  if (run.file_size_limit >= 0) {
    const rlimit limit{static_cast<rlim_t>(run.file_size_limit),
                       static_cast<rlim_t>(run.file_size_limit)};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Ignored signals stay ignored across exec, so these are reset: a size limit or a closed reader
  // then ends the child by its signal.
  std::signal(SIGXFSZ, SIG_DFL);
  std::signal(SIGPIPE, SIG_DFL);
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
  // Flushing before fork keeps buffered output from being written twice, once by each process.
  std::fflush(nullptr);
  ChildResult result;
  int out_pipe[2] = {-1, -1};
  // O_CLOEXEC closes the spare pipe ends at exec, while the end passed to dup2 stays open. If
  // pipe2 fails, the result keeps exit_code -1.
  if ((run.output_to_pipe || run.output_closed) && pipe2(out_pipe, O_CLOEXEC) != 0) return result;
  // The read end closes before fork, so the child's writes meet a pipe with no reader.
  if (run.output_closed) {
    close(out_pipe[0]);
    out_pipe[0] = -1;
  }
  const pid_t pid = fork();
  if (pid == 0) ExecChild(run, in, out, err, out_pipe[1]);
  int status = 0;
  if (run.output_closed) close(out_pipe[1]);
  if (out_pipe[0] >= 0) {
    // Read to the end before waiting: a full pipe would hold the child up.
    close(out_pipe[1]);
    char chunk[4096];
    for (ssize_t got; (got = read(out_pipe[0], chunk, sizeof chunk)) != 0;) {
      if (got > 0) result.out.append(chunk, got);
      if (got < 0 && errno != EINTR) break;
    }
    close(out_pipe[0]);
  }
  if (pid > 0) {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  }
  if (!run.output_to_pipe && !run.output_closed) result.out = ReadAll(out);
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
  // A last line without a newline is kept, but "a\n" gives only {"a"}.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace standins_test
