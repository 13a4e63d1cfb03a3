/*
 * Reads what a process is doing from /proc: its stat fields, and from /proc/PID/syscall the system
 * call it is blocked in. Both standard-input checks compare that call with this platform's read,
 * poll and select numbers.
 */
#include "processes.h"

#include <sys/syscall.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

namespace testing_support {

std::vector<std::string> ProcessStat(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), {});
  std::vector<std::string> fields;
  size_t name_end = text.rfind(')');  // the name may hold blanks and parentheses
  // A process that is gone leaves the text empty, so there is no ')' and no fields.
  if (name_end == std::string::npos) return fields;
  // Parsing starts after the last ')', so fields[0] is the state letter: "12 (a b) S 1 12" gives
  // S, 1, 12.
  std::istringstream rest(text.substr(name_end + 1));
  for (std::string field; rest >> field;) fields.push_back(field);
  return fields;
}

namespace {

// The system call the process is blocked in and its first argument; -1 when it is in none.
std::pair<long, std::string> BlockedIn(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
  std::string number, first_argument;
  // The file says "running" when the process is in no call, and gives nothing once it is gone;
  // both count as in none.
  if (!(file >> number >> first_argument) || number == "running") return {-1, ""};
  return {std::atol(number.c_str()), first_argument};
}

}  // namespace

bool ReadsStandardInput(pid_t pid) {
  auto [call, first_argument] = BlockedIn(pid);
  // The argument is compared as the kernel prints it, in hex, so file descriptor 0 reads "0x0".
  return call == SYS_read && first_argument == "0x0";
}

bool WaitsForStandardInput(pid_t pid) {
  auto [call, first_argument] = BlockedIn(pid);
  switch (call) {
    case SYS_read: return first_argument == "0x0";
#ifdef SYS_poll
    case SYS_poll:
#endif
#ifdef SYS_select
    case SYS_select:
#endif
    // poll and select are not defined on every architecture, hence the guards. For these calls the
    // descriptors being watched are not checked.
    case SYS_ppoll:
    case SYS_pselect6: return true;
    default: return false;
  }
}

}  // namespace testing_support
