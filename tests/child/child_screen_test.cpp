// The child's terminal against the cases of child_screen_cases.txt.
#include "child_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace platform {
namespace {

// "\e[2J\x7f" -> the bytes.
std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash that ends the text is kept as it is; any other backslash consumes the next
    // character as an escape letter.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    char c = text[++i];
    if (c == 'e')
      out += '\x1b';
    else if (c == 'r')
      out += '\r';
    else if (c == 'n')
      out += '\n';
    else if (c == 'x') {
      // \x takes exactly the next two characters as hex, so "\x7f" gives byte 0x7f and i then
      // skips both digits.
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else
      out += c;
  }
  return out;
}

std::string Bracketed(const std::string& text) {
  // Takes the text between the first '[' and the last ']', so the text may contain brackets
  // itself: "feed [\e[2J]" yields "\e[2J".
  size_t open = text.find('[');
  return text.substr(open + 1, text.rfind(']') - open - 1);
}

std::string RowText(const VideoMemory& video, int row) {
  std::string text;
  for (int col = 1; col <= VideoMemory::kCols; ++col)
    text += static_cast<char>(video.At(row, col).ch);
  // Trailing blanks are dropped; an all-blank row gives "" because npos + 1 wraps to 0.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(ChildScreen, Cases) {
  std::ifstream file(VORB_SOURCE_DIR "/tests/child/child_screen_cases.txt");
  ASSERT_TRUE(file);
  std::string line, title;
  int number = 0, cases = 0;
  std::unique_ptr<VideoMemory> video;
  std::unique_ptr<ChildScreen> screen;
  // The screen is built lazily, so a case's fill, put and at lines shape the video memory before
  // any ChildScreen is built over it.
  auto started = [&]() -> ChildScreen& {
    if (!screen) screen = std::make_unique<ChildScreen>(*video);
    return *screen;
  };
  while (std::getline(file, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    SCOPED_TRACE("child_screen_cases.txt:" + std::to_string(number) + " (" + title + ") " + line);
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    // "==" starts a new case: its title is the text from column 3 on, and it gets fresh video
    // memory and no screen until the next feed or check.
    if (keyword == "==") {
      title = line.substr(3);
      screen.reset();
      video = std::make_unique<VideoMemory>();
      ++cases;
    } else if (keyword == "fill") {
      int attr = 0;
      // The attribute is hex, e.g. "fill 1e" gives yellow on blue blanks.
      words >> std::hex >> attr;
      for (auto& cell : video->MutableCells()) cell = Cell{' ', static_cast<uint8_t>(attr)};
    } else if (keyword == "put") {
      int row = 0, col = 0;
      words >> row >> col;
      std::string text = Bracketed(line);
      for (size_t i = 0; i < text.size(); ++i) {
        video->Put(row, col + static_cast<int>(i), Cell{static_cast<uint8_t>(text[i]), 7});
      }
    } else if (keyword == "at") {
      int row = 0, col = 0;
      words >> row >> col;
      video->SetCursor(row, col);
    } else if (keyword == "feed") {
      started().Feed(Unescape(Bracketed(line)));
    } else if (keyword == "row") {
      int row = 0;
      words >> row;
      // started() makes sure a screen exists even when the case fed nothing, so the check sees the
      // memory after the screen was built.
      started();
      EXPECT_EQ(RowText(*video, row), Bracketed(line));
    } else if (keyword == "attr" || keyword == "char") {
      int row = 0, col = 0, value = 0;
      // Row and column are read in decimal; std::hex then applies only to the value.
      words >> row >> col >> std::hex >> value;
      started();
      Cell cell = video->At(row, col);
      EXPECT_EQ(keyword == "attr" ? cell.attr : cell.ch, value);
    } else if (keyword == "cursor") {
      int row = 0, col = 0;
      words >> row >> col;
      started();
      EXPECT_EQ(video->cursor_row(), row);
      EXPECT_EQ(video->cursor_col(), col);
    } else if (keyword == "key") {
      std::string kind;
      int code = 0;
      words >> kind >> code;
      // "scan" makes an extended key of that code; any other kind makes a character key.
      Key key = kind == "scan" ? Key::Extended(static_cast<uint8_t>(code))
                               : Key::Char(static_cast<uint8_t>(code));
      EXPECT_EQ(started().KeyBytes(key), Unescape(Bracketed(line)));
    } else {
      ADD_FAILURE() << "unknown keyword";
    }
  }
  // At least 8 cases must have run.
  EXPECT_GE(cases, 8);
}

// A child's output arrives in pieces of any size, in a buffer with nothing readable after them.
// libvterm 0.1.4 reads past a piece that ends in the Esc closing a string sequence (OSC, DCS) in
// which a control character came.
TEST(ChildScreen, APieceEndingInTheEscOfAStringSequenceIsReadWithinItself) {
  VideoMemory video;
  ChildScreen screen(video);
  for (std::string_view piece : {"\x1b]0", "t\x01\x1b", "\\AB"}) {
    // Each piece is copied into a buffer of exactly its size, so reading past its end leaves the
    // allocation.
    auto exact = std::make_unique<char[]>(piece.size());
    std::memcpy(exact.get(), piece.data(), piece.size());
    screen.Feed(std::string_view(exact.get(), piece.size()));
  }
  EXPECT_EQ(RowText(video, 1), "AB");
  EXPECT_EQ(video.cursor_col(), 3);
}

TEST(ChildScreen, AttributeSequencesSelectTheDosColours) {
  // DOS colour numbers are swapped to ANSI order: 0x1E's blue background 1 becomes 44 and bright
  // yellow E becomes 93; 0xC4's top bit adds blink 5 and leaves red 4 as 41.
  EXPECT_EQ(AttributeSgr(0x07), "\x1b[0;37;40m");
  EXPECT_EQ(AttributeSgr(0x1E), "\x1b[0;93;44m");
  EXPECT_EQ(AttributeSgr(0xC4), "\x1b[0;31;41;5m");
}

}  // namespace
}  // namespace platform
