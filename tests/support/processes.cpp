#include "processes.h"

#include <sys/syscall.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace testing_support {

std::vector<std::string> ProcessStat(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), {});
  std::vector<std::string> fields;
  size_t name_end = text.rfind(')');  // the name may hold blanks and parentheses
  if (name_end == std::string::npos) return fields;
  std::istringstream rest(text.substr(name_end + 1));
  for (std::string field; rest >> field;) fields.push_back(field);
  return fields;
}

bool ReadsStandardInput(pid_t pid) {
  // The system call the process is blocked in, then its arguments: read(0, ...).
  std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
  std::string number, first_argument;
  file >> number >> first_argument;
  return number == std::to_string(SYS_read) && first_argument == "0x0";
}

}  // namespace testing_support
