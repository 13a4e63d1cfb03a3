// DOS names for the host names of one directory (one name a line of the input), and DOS patterns
// in their 8.3 form: every name gets one DOS name of its own that a DOS program can type.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/dos_file_system.h"

namespace {

std::string Upper(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return upper;
}

// The names a directory can hold: no "/" or NUL byte, not "." or "..", sorted, each once.
std::vector<std::string> HostNames(std::string_view bytes) {
  std::set<std::string> names;
  size_t pos = 0;
  while (pos <= bytes.size()) {
    size_t end = std::min(bytes.find('\n', pos), bytes.size());
    std::string name(bytes.substr(pos, end - pos));
    if (!name.empty() && name != "." && name != ".." &&
        name.find_first_of("/\0", 0, 2) == name.npos) {
      names.insert(name);
    }
    pos = end + 1;
  }
  return {names.begin(), names.end()};
}

void CheckDosName(const std::string& name) {
  fuzz::Check(platform::IsValid83Name(name), "a DOS name is a valid 8.3 name");
  fuzz::Check(Upper(name) == name, "a DOS name is upper case");
  fuzz::Check(!platform::IsNulDeviceName(name), "no file is named as the null device");
  fuzz::Check(name.find_first_of(" <>|\"+,;=[]*?") == std::string::npos,
              "a DOS name holds nothing a command line would take apart");
  fuzz::Check(platform::DosWildcardMatch(name, name), "a name matches itself");
  fuzz::Check(platform::DosWildcardMatch("*.*", name), "every name matches *.*");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> host_names = HostNames(bytes);
  std::vector<std::string> dos_names = platform::AssignDosNames(host_names);
  fuzz::Check(dos_names.size() == host_names.size(), "every host name gets a DOS name");
  std::set<std::string> taken;
  std::set<std::string> claimed;  // upper-case forms of the valid 8.3 names met so far
  for (size_t i = 0; i < host_names.size(); ++i) {
    const std::string& host = host_names[i];
    CheckDosName(dos_names[i]);
    fuzz::Check(taken.insert(dos_names[i]).second, "no two entries share a DOS name");
    // A valid 8.3 name keeps its own name, unless an earlier spelling of it (in byte order) has it.
    if (platform::IsValid83Name(host) && !platform::IsNulDeviceName(host) &&
        claimed.insert(Upper(host)).second) {
      fuzz::Check(dos_names[i] == Upper(host), "a valid 8.3 name keeps itself");
    }
  }
  // The input's first line as a pattern: its 8.3 form, and the names it matches.
  std::string_view pattern = bytes.substr(0, bytes.find('\n'));
  fuzz::Check(platform::FcbForm(pattern).size() == 11, "a pattern's 8.3 form has 11 characters");
  for (const std::string& name : dos_names) platform::DosWildcardMatch(pattern, name);
  return 0;
}
