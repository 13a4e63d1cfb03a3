#include "colors.h"

#include <gtest/gtest.h>

namespace platform::terminal {
namespace {

TEST(Colors, DosOrderBecomesTerminalOrder) {
  // DOS: black, blue, green, cyan, red, magenta, brown, white, then the bright eight.
  // Terminal: black, red, green, yellow, blue, magenta, cyan, white, then the bright eight.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(TerminalColor(dos), expected[dos]) << dos;
}

struct AttributeCase {
  uint8_t attr;
  ColorDepth depth;
  int fg, bg;
  bool bold, blink, reverse, blank;
};

TEST(Colors, AttributesAtEachDepth) {
  using enum ColorDepth;
  const AttributeCase cases[] = {
      {0x1F, kSixteen, 15, 4, false, false, false, false},  // bright white on blue
      {0x1F, kEight, 7, 4, true, false, false, false},      // bright as bold
      {0x4E, kSixteen, 11, 1, false, false, false, false},  // yellow on red
      {0x4E, kEight, 3, 1, true, false, false, false},
      {0x08, kSixteen, 8, 0, false, false, false, false},  // the shadow: dark grey on black
      {0x08, kEight, 0, 0, true, false, false, false},     // bold black, not a blank
      {0x8F, kSixteen, 15, 0, false, true, false, false},  // bit 7 blinks
      {0x70, kSixteen, 0, 7, false, false, false, false},  // black on white
      {0x70, kNone, 7, 0, false, false, true, false},      // a coloured background reverses
      {0x0F, kNone, 7, 0, true, false, false, false},
      {0x11, kEight, 0, 4, false, false, false, true},  // blue on blue: a blank in blue
      {0x00, kSixteen, 7, 0, false, false, false, true},
      {0x77, kEight, 0, 7, false, false, false, true},
      // Bright white on white has no pair among an 8-colour terminal's 64: dark grey on white.
      {0x7F, kEight, 0, 7, true, false, false, false},
      {0xFF, kEight, 0, 7, true, true, false, false},
      {0x7F, kSixteen, 15, 7, false, false, false, false},
  };
  for (const AttributeCase& c : cases) {
    CellColors colors = ColorsForAttribute(c.attr, c.depth);
    SCOPED_TRACE(testing::Message() << "attr " << int(c.attr) << " depth " << int(c.depth));
    EXPECT_EQ(colors.fg, c.fg);
    EXPECT_EQ(colors.bg, c.bg);
    EXPECT_EQ(colors.bold, c.bold);
    EXPECT_EQ(colors.blink, c.blink);
    EXPECT_EQ(colors.reverse, c.reverse);
    EXPECT_EQ(colors.blank, c.blank);
  }
}

TEST(Colors, EveryAttributeHasAPairWithinTheDepth) {
  for (ColorDepth depth : {ColorDepth::kEight, ColorDepth::kSixteen}) {
    int colors_per_bg = depth == ColorDepth::kSixteen ? 16 : 8;
    for (int attr = 0; attr < 256; ++attr) {
      CellColors colors = ColorsForAttribute(static_cast<uint8_t>(attr), depth);
      if (!colors.bold) {
        EXPECT_NE(colors.fg, colors.bg) << attr;
      }
      EXPECT_EQ(colors.pair, 1 + colors.fg + colors_per_bg * colors.bg) << attr;
      EXPECT_GE(colors.pair, 1) << attr;
      EXPECT_LT(colors.pair, PairsNeeded(depth)) << attr;
    }
  }
}

// DOS hid a character only when its foreground was its background's own colour; every other
// combination must show its character: a glyph colour the terminal draws apart from the
// background (bold brightens the same colour on 8-colour terminals).
TEST(Colors, EveryCombinationThatDosShowsStaysVisible) {
  for (ColorDepth depth : {ColorDepth::kEight, ColorDepth::kSixteen}) {
    for (int attr = 0; attr < 256; ++attr) {
      CellColors colors = ColorsForAttribute(static_cast<uint8_t>(attr), depth);
      bool hidden_on_dos = (attr & 0x0F) == ((attr >> 4) & 0x07);
      SCOPED_TRACE(testing::Message() << "attr " << attr << " depth " << int(depth));
      EXPECT_EQ(colors.blank, hidden_on_dos);
      if (!hidden_on_dos) {
        EXPECT_TRUE(colors.fg != colors.bg || colors.bold);
      }
    }
  }
}

}  // namespace
}  // namespace platform::terminal
