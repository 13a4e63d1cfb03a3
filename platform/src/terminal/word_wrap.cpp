/*
 * Packs blank-separated words greedily into lines, joining them with single blanks, and splits a
 * word wider than a line into full-width pieces.
 */
#include "word_wrap.h"

#include <algorithm>

namespace platform::terminal {

std::vector<std::string> WrapWords(std::string_view text, int width) {
  // A width of zero or less counts as 1, so "ab" comes out as "a" and "b".
  const size_t room = static_cast<size_t>(std::max(width, 1));
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    // find gives npos for the last word, and the min clamps it to the end of the text.
    size_t end = std::min(text.find(' ', at), text.size());
    std::string_view word = text.substr(at, end - at);
    at = end;
    // A word too long for any line fills lines of its own.
    while (word.size() > room) {
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
      lines.emplace_back(word.substr(0, room));
      word.remove_prefix(room);
    }
    if (word.empty()) continue;
    // The 1 is the joining blank: at width 10, "hello" then "world" needs 11 columns and starts a
    // new line.
    if (!line.empty() && line.size() + 1 + word.size() > room) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace platform::terminal
