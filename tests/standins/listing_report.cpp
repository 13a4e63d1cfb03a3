/*
 * Runs a report through ZOBRIK's parser for its member names, and writes the tagged ones from
 * those names as CR LF-ended lines.
 */
#include "listing_report.h"

#include "zobrik/report_parser.h"

namespace standins_test {

std::vector<std::string> ListedNames(const std::string& report) {
  const zobrik::ParsedReport parsed = zobrik::ParseReport(zobrik::ReportLines(report));
  std::vector<std::string> names;
  for (int i = 1; i <= parsed.count; ++i) names.push_back(parsed.names[i]);
  return names;
}

std::string ListFileFor(const std::string& report, const std::vector<size_t>& tagged) {
  const std::vector<std::string> names = ListedNames(report);
  std::string list;
  for (size_t position : tagged) {
    // One position outside 1..size empties the whole list; with three names, positions {1, 5} give
    // "".
    if (position < 1 || position > names.size()) return {};
    list += names[position - 1] + "\r\n";
  }
  return list;
}

}  // namespace standins_test
