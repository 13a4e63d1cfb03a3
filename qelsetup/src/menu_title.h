// The titles of the program's lists: the Enter mark (◄┘) and what the list selects.
#pragma once

#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace qelsetup {

// "◄┘ TO SELECT" followed by `what`, e.g. " .EXT" or " SORT KEY".
inline std::string SelectTitle(std::string_view what = {}) {
  std::string title(1, cp437::kLeftTriangle);
  title += cp437::kSingleUpLeft;
  title += " TO SELECT";
  title += what;
  return title;
}

}  // namespace qelsetup
