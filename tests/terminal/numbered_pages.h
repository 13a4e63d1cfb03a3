// Paging through a file of numbered lines ("line 1" ... "line N") shown by LIST in a tmux pane,
// checking what the user sees: every page has LIST's status line on the pane's first row and,
// on every row below it, the line the status line names for it, and each page down starts no
// later than the line after the last one seen, so no line is hidden and none is skipped.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace terminal_testing {

// Pages down (PgDn) from the page shown to the last line of a file of `count` numbered lines;
// empty when every page was whole, otherwise what went wrong, with the pane.
std::string PageThroughNumberedLines(TmuxSession& tmux, int count);

// The first and last line numbers and the count in LIST's status line on the pane's first row
// ("Lines 24-46 of 100"), or nothing when that row is not LIST's status line.
struct PagePosition {
  int first = 0, last = 0, count = 0;
};
std::optional<PagePosition> PositionShown(const std::vector<std::string>& rows);

}  // namespace terminal_testing
