// What ZOBRIK makes of PKZIP's report, read by ZOBRIK's own report parser: the whole names of the
// member lines, which are what it writes into its list file for the members tagged.
#pragma once

#include <string>
#include <vector>

namespace standins_test {

// The names of the member lines, in report order.
std::vector<std::string> ListedNames(const std::string& report);

// The list file ZOBRIK writes for the tagged members (1-based positions among the member lines):
// their names, each ended by CR LF. Empty when a position is out of range.
std::string ListFileFor(const std::string& report, const std::vector<size_t>& tagged);

}  // namespace standins_test
