/*
 * The code pages through LIST in a tmux pane and reports, as text, the first page that is cut off
 * or that skips lines. PositionShown reads the status line on the first row. PageIsWhole checks
 * each row beneath it against that status line. PageThroughNumberedLines waits for each new page,
 * checks it, then sends PgDn.
 */
#include "numbered_pages.h"

#include <cstdio>

namespace terminal_testing {
namespace {

// When the row is all blanks, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
// row is erased.
std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Pane(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// Every row below the status line shows the line the status line gives it.
bool PageIsWhole(const std::vector<std::string>& rows, const PagePosition& page) {
  if (page.last - page.first + 1 != static_cast<int>(rows.size()) - 1) return false;
  for (int line = page.first; line <= page.last; ++line) {
    // Line n sits on row n - first + 1, because the status line occupies row 0.
    if (Trimmed(rows[static_cast<size_t>(line - page.first + 1)]) != "line " + std::to_string(line))
      return false;
  }
  return true;
}

}  // namespace

std::optional<PagePosition> PositionShown(const std::vector<std::string>& rows) {
  // The status line must start with " LIST " at column 0, not merely contain it.
  if (rows.empty() || rows[0].find(" LIST ") != 0) return std::nullopt;
  const size_t at = rows[0].find("Lines ");
  PagePosition page;
  // All three numbers must parse; a partly drawn status line fails here.
  if (at == std::string::npos || std::sscanf(rows[0].c_str() + at, "Lines %d-%d of %d", &page.first,
                                             &page.last, &page.count) != 3) {
    return std::nullopt;
  }
  return page;
}

std::string PageThroughNumberedLines(TmuxSession& tmux, int count) {
  const size_t height = static_cast<size_t>(std::stoi(tmux.Format("#{pane_height}")));
  int seen_to = 0;  // the last line seen so far
  // Each accepted page moves seen_to forward by at least one line, so count + 1 rounds are enough
  // to reach the last line.
  for (int pages = 0; pages <= count; ++pages) {
    std::vector<std::string> rows;
    std::optional<PagePosition> page;
    // A page down is drawn once its status line names lines past those seen.
    const bool shown = tmux.WaitFor([&](const std::vector<std::string>& capture) {
      rows = capture;
      page = PositionShown(capture);
      // A capture shorter than the pane, or one still showing the old page, is not judged; the
      // wait goes on.
      return capture.size() == height && page && page->last > seen_to &&
             PageIsWhole(capture, *page);
    });
    if (!shown) return "no whole page after line " + std::to_string(seen_to) + ":\n" + Pane(rows);
    // Pages may overlap, but a gap before the new first line means lines were skipped.
    if (page->first > seen_to + 1)
      return "lines " + std::to_string(seen_to + 1) + "-" + std::to_string(page->first - 1) +
             " skipped:\n" + Pane(rows);
    seen_to = page->last;
    if (seen_to == count) return "";
    tmux.SendKey("NPage");
  }
  return "the pages never reached line " + std::to_string(count);
}

}  // namespace terminal_testing
