// LIST on the headless PC: the status line, the text with tabs expanded and control characters as
// glyphs, the moving keys and the leaving keys.
#include "list_viewer.h"

#include <gtest/gtest.h>

#include "headless_test.h"
#include "text_document.h"

namespace outside {
namespace {

using platform::Key;
namespace scan = platform::scan;

// "line 1" .. "line N", LF-ended.
std::string NumberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

class ListViewerTest : public testing_support::HeadlessTest {
 protected:
  // Runs the viewer until a leaving key; the script ends with one.
  void Show(const std::string& text, const std::string& name = "C:\\DOCS\\README.TXT") {
    document_ = std::make_unique<TextDocument>(text);
    RunListViewer(pc(), *document_, name);
  }
  std::unique_ptr<TextDocument> document_;
};

TEST_F(ListViewerTest, StatusLineNamesTheFileAndThePosition) {
  keys().Type("\x1b");
  Show(NumberedLines(100));
  EXPECT_EQ(Row(1),
            " LIST  C:\\DOCS\\README.TXT" + std::string(30, ' ') + "Lines 1-24 of 100  Col 1 ");
  EXPECT_EQ(Attr(1, 1), 0x70);
  EXPECT_EQ(Row(2, 1, 7), "line 1 ");
  EXPECT_EQ(Row(25, 1, 8), "line 24 ");
  EXPECT_EQ(Attr(2, 1), 0x07);
}

TEST_F(ListViewerTest, KeysMoveThroughTheFile) {
  struct Case {
    std::vector<uint8_t> scans;
    const char* first_row;  // what row 2 shows afterwards
  };
  const Case cases[] = {
      {{scan::kDown}, "line 2"},
      {{scan::kUp}, "line 1"},
      {{scan::kPgDn}, "line 25"},
      {{scan::kPgDn, scan::kPgDn, scan::kPgDn, scan::kPgDn, scan::kPgDn}, "line 77"},
      {{scan::kEnd}, "line 77"},
      {{scan::kEnd, scan::kDown}, "line 77"},
      {{scan::kEnd, scan::kPgUp}, "line 53"},
      {{scan::kPgDn, scan::kHome}, "line 1"},
      {{scan::kRight}, ""},  // "line 1" has nothing from its ninth column on
  };
  for (const Case& c : cases) {
    for (uint8_t code : c.scans) TypeScan(code);
    keys().Type("q");
    Show(NumberedLines(100));
    std::string first = Row(2);
    first.erase(first.find_last_not_of(' ') + 1);
    EXPECT_EQ(first, c.first_row) << "after " << c.scans.size() << " keys";
  }
}

TEST_F(ListViewerTest, TabsExpandAndRightScrollsByEightColumns) {
  TypeScan(scan::kRight);
  keys().Type("X");
  Show("a\tb\tc\r\n12345678\t9\n");
  // "a       b       c": from column 9 on.
  EXPECT_EQ(Row(2, 1, 9), "b       c");
  EXPECT_EQ(Row(3, 1, 9), "        9");
  EXPECT_EQ(Row(1, 59, 80), "Lines 1-2 of 2  Col 9 ");
}

TEST_F(ListViewerTest, BinaryBytesShowAsTheirGlyphs) {
  keys().Type(Key::Extended(scan::kF10));
  Show(std::string("\x01\x02\x1b\xdb\x00z", 6));
  EXPECT_EQ(Row(2, 1, 6), std::string("\x01\x02\x1b\xdb\x00z", 6));
}

TEST_F(ListViewerTest, EveryLeavingKeyLeaves) {
  const Key leaving[] = {Key::Char(27),
                         Key::Char('q'),
                         Key::Char('Q'),
                         Key::Char('x'),
                         Key::Char('X'),
                         Key::Extended(scan::kF10),
                         Key::Extended(platform::AltLetterScan('x'))};
  for (Key key : leaving) {
    keys().Type(key);
    Show("text\n");
    EXPECT_EQ(keys().remaining(), 0u);
  }
}

TEST_F(ListViewerTest, EmptyFileAndOneEndlessLine) {
  keys().Type("q");
  Show("");
  EXPECT_EQ(Row(1, 57, 80), "  Lines 0-0 of 0  Col 1 ");
  EXPECT_EQ(Row(2), std::string(80, ' '));

  TextDocument endless(std::string(3 * TextDocument::kMaxLineBytes + 5, 'z'));
  endless.CutAll();
  EXPECT_EQ(endless.line_count(), 4u);
  EXPECT_EQ(endless.Line(3), "zzzzz");
}

// A text longer than what the first screen cuts: the count shows once the cutting reaches the
// end, by End or by paging there.
TEST_F(ListViewerTest, TheCountShowsOnceTheEndIsReached) {
  const int count = 20000;  // about 220 KB
  struct Case {
    std::vector<uint8_t> scans;
    const char* position;
    const char* first_row;
  };
  const Case cases[] = {
      {{}, "Lines 1-24 of ?  Col 1 ", "line 1"},
      {{scan::kPgDn, scan::kDown}, "Lines 26-49 of ?  Col 1 ", "line 26"},
      {{scan::kEnd}, "Lines 19977-20000 of 20000  Col 1 ", "line 19977"},
      {{scan::kEnd, scan::kHome}, "Lines 1-24 of 20000  Col 1 ", "line 1"},
      {{scan::kEnd, scan::kPgUp, scan::kPgDn, scan::kPgDn},
       "Lines 19977-20000 of 20000  Col 1 ",
       "line 19977"},
  };
  for (const Case& c : cases) {
    for (uint8_t code : c.scans) TypeScan(code);
    keys().Type("q");
    Show(NumberedLines(count));
    const std::string status = Row(1);
    EXPECT_EQ(status.substr(status.size() - std::string(c.position).size()), c.position)
        << "after " << c.scans.size() << " keys";
    std::string first = Row(2);
    first.erase(first.find_last_not_of(' ') + 1);
    EXPECT_EQ(first, c.first_row) << "after " << c.scans.size() << " keys";
  }
  // Paging down to the last page finds the end too.
  for (int i = 0; i < count / 24; ++i) TypeScan(scan::kPgDn);
  keys().Type("q");
  Show(NumberedLines(count));
  EXPECT_EQ(Row(1, 47, 80), "Lines 19977-20000 of 20000  Col 1 ");
  EXPECT_EQ(Row(25, 1, 11), "line 20000 ");
}

// A key typed while End cuts a long file stops the End; the view stays where it was.
TEST_F(ListViewerTest, AKeyTypedDuringEndStopsIt) {
  keys().TypeAhead(Key::Extended(scan::kEnd));
  keys().TypeAhead(Key::Char('q'));
  Show(NumberedLines(3 * TextDocument::kLinesPerStopCheck));
  EXPECT_EQ(keys().remaining(), 0u);
  EXPECT_EQ(Row(1, 58, 80), "Lines 1-24 of ?  Col 1 ");
  EXPECT_FALSE(document_->complete());
}

// A display of which the user sees `rows` rows; it changes to `resize_to` rows on the Nth
// Present (a wait for a key), telling the program first, as the terminal does on a resize.
class RowsDisplay : public platform::Display {
 public:
  void Present(const platform::VideoMemory&) override {
    if (++presents == resize_at) {
      rows = resize_to;
      if (changed) changed();
    }
  }
  int RowsShown() const override { return rows; }
  void OnRowsShownChange(std::function<void()> call) override { changed = std::move(call); }

  int rows = 24;
  int presents = 0;
  int resize_at = 0;
  int resize_to = 25;
  std::function<void()> changed;
};

// At 24 rows the page is rows 2-24 and row 25 stays blank: every line shown is in view, and a
// page down starts with the line after the last one seen.
TEST_F(ListViewerTest, WithTwentyFourRowsShownAPageIsTwentyThreeLines) {
  RowsDisplay display;
  pc().display = &display;
  struct Case {
    std::vector<uint8_t> scans;
    const char* position;
    const char* first_row;
    const char* row_24;
  };
  const Case cases[] = {
      {{}, "Lines 1-23 of 100  Col 1 ", "line 1", "line 23"},
      {{scan::kPgDn}, "Lines 24-46 of 100  Col 1 ", "line 24", "line 46"},
      {{scan::kPgDn, scan::kPgDn, scan::kPgUp}, "Lines 24-46 of 100  Col 1 ", "line 24", "line 46"},
      {{scan::kPgDn, scan::kPgDn, scan::kPgDn, scan::kPgDn, scan::kPgDn},
       "Lines 78-100 of 100  Col 1 ",
       "line 78",
       "line 100"},
      {{scan::kEnd, scan::kDown}, "Lines 78-100 of 100  Col 1 ", "line 78", "line 100"},
  };
  for (const Case& c : cases) {
    for (uint8_t code : c.scans) TypeScan(code);
    keys().Type("q");
    Show(NumberedLines(100));
    EXPECT_TRUE(Row(1).ends_with(c.position)) << Row(1) << " after " << c.scans.size() << " keys";
    EXPECT_EQ(Row(2, 1, 9), (c.first_row + std::string(9, ' ')).substr(0, 9));
    EXPECT_EQ(Row(24, 1, 9), (c.row_24 + std::string(9, ' ')).substr(0, 9));
    EXPECT_EQ(Row(25), std::string(80, ' '));
  }
}

// A resize while LIST waits lays the page out at once: from 24 rows to 25 on the last page the
// view moves back a line to stay full; from 25 to 24 the last row empties. Once LIST has ended,
// the display no longer calls it.
TEST_F(ListViewerTest, AResizeLaysThePageOutAnewBeforeTheNextKey) {
  RowsDisplay display;
  pc().display = &display;
  display.resize_at = 2;  // while waiting for the key after End
  TypeScan(scan::kEnd);
  keys().Type("q");
  Show(NumberedLines(100));
  EXPECT_TRUE(Row(1).ends_with("Lines 77-100 of 100  Col 1 ")) << Row(1);
  EXPECT_EQ(Row(2, 1, 8), "line 77 ");
  EXPECT_EQ(Row(25, 1, 9), "line 100 ");
  EXPECT_FALSE(display.changed);

  display = RowsDisplay{};
  display.rows = 25;
  display.resize_at = 1;
  display.resize_to = 24;
  keys().Type("q");
  Show(NumberedLines(100));
  EXPECT_TRUE(Row(1).ends_with(" Lines 1-23 of 100  Col 1 ")) << Row(1);
  EXPECT_EQ(Row(24, 1, 8), "line 23 ");
  EXPECT_EQ(Row(25), std::string(80, ' '));
}

}  // namespace
}  // namespace outside
