// What the system tells of a child waiting for input on its terminal: a child blocked reading it,
// as itself or as /dev/tty, or polling it, waits (any process of the foreground group will do); one
// sleeping, or blocked reading something else, does not.
#include "terminal_reader.h"

#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <string>
#include <thread>

#include "gtest/gtest.h"

namespace {

using platform::InputWait;

// A shell command run as the session leader of a new terminal.
class TerminalChild {
 public:
  explicit TerminalChild(const std::string& command) {
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, nullptr) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(master_);
      if (login_tty(slave) == 0) execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
      _exit(127);
    }
    close(slave);
  }
  ~TerminalChild() {
    if (pid_ > 0) {
      kill(-pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  TerminalChild(const TerminalChild&) = delete;
  TerminalChild& operator=(const TerminalChild&) = delete;

  // The answer once it has settled: a child just started is still busy starting.
  InputWait Settled(InputWait expected) {
    InputWait answer = platform::ForegroundInputWait(master_);
    for (int tries = 0; answer != expected && tries < 200; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      answer = platform::ForegroundInputWait(master_);
    }
    return answer;
  }
  // The answer stays `expected` a while: it is not an answer not yet changed.
  InputWait Stays(InputWait expected) {
    InputWait answer = Settled(expected);
    for (int tries = 0; answer == expected && tries < 20; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      answer = platform::ForegroundInputWait(master_);
    }
    return answer;
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
};

TEST(TerminalReaderTest, ABlockedReadOrPollOfTheTerminalIsWaiting) {
  for (const char* command : {"read line", "cat | sleep 30", "read line < /dev/tty",
                              "python3 -c 'import select, sys; select.select([sys.stdin], [], [])'",
                              "python3 -c 'import select, sys; p = select.poll(); "
                              "p.register(sys.stdin, select.POLLIN); p.poll()'"}) {
    TerminalChild child(command);
    EXPECT_EQ(child.Settled(InputWait::kWaiting), InputWait::kWaiting) << command;
  }
}

TEST(TerminalReaderTest, ABusyChildOrOneReadingElsewhereIsNotWaiting) {
  for (const char* command : {"sleep 30", "sleep 30 | read line"}) {
    TerminalChild child(command);
    EXPECT_EQ(child.Stays(InputWait::kNotWaiting), InputWait::kNotWaiting) << command;
  }
}

}  // namespace
