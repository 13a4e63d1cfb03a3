// PKZIP's report as ZOBRIK reads it back from the report file: any bytes cut into lines and
// members by fixed columns. A member comes with its 59-character display line and its whole name,
// one of each for every member counted.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "zobrik/report_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view report(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> lines = zobrik::ReportLines(report);
  for (std::string_view line : lines) {
    fuzz::Check(line.find_first_of("\r\n") == std::string_view::npos, "a line holds no line end");
  }
  zobrik::ParsedReport parsed = zobrik::ParseReport(lines);
  if (parsed.outcome != zobrik::ParsedReport::Outcome::kMembers) {
    fuzz::Check(parsed.count == 0, "a report without members has none");
    return 0;
  }
  fuzz::Check(parsed.count > 0 && parsed.entries.count() == parsed.count &&
                  parsed.names.count() == parsed.count,
              "every member counted has an entry and a name");
  for (int i = 1; i <= parsed.count; ++i) {
    fuzz::Check(parsed.entries[i].size() == 59, "a member's display line has 59 characters");
    const std::string& name = parsed.names[i];
    fuzz::Check(name.empty() || name.back() != ' ', "a member's name has no trailing blank");
  }
  return 0;
}
