// What a fuzz target checks beyond the sanitizers: a property that must hold for every input. A
// broken one is a finding like a crash: the report says which property and where, and libFuzzer
// keeps the input.
#pragma once

#include <sanitizer/common_interface_defs.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

inline void Check(bool holds, std::string_view property) {
  if (holds) return;
  // Through the sanitizers' report, which stays on the screen when libFuzzer silences the code's
  // own output (-close_fd_mask).
  __sanitizer_print_stack_trace();
  __sanitizer_report_error_summary(("Property broken: " + std::string(property)).c_str());
  std::abort();
}

}  // namespace fuzz
