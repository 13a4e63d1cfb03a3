#include "last_screen.h"

#include <gtest/gtest.h>

namespace platform::terminal {
namespace {

void Write(VideoMemory& video, int row, const std::string& text, uint8_t attr) {
  for (size_t i = 0; i < text.size(); ++i) {
    video.Put(row, 1 + static_cast<int>(i), Cell{static_cast<uint8_t>(text[i]), attr});
  }
}

// Marks each selection as <fg/bg, b for bold> so that a test reads what was selected where.
const ColorSequences kMarks{[](const CellColors& colors) {
                              return "<" + std::to_string(colors.fg) + "/" +
                                     std::to_string(colors.bg) + (colors.bold ? "b" : "") + ">";
                            },
                            "</>"};

class LastScreenTest : public ::testing::Test {
 protected:
  LastScreenTest() {
    Write(video_, 1, "Thank you", 0x07);
    for (int col = 1; col <= 80; ++col) video_.Put(2, col, Cell{' ', 0x1F});
    Write(video_, 2, "Bright \xDB", 0x1F);  // a full block in bright white on blue
    Write(video_, 4, "Z", 0x0E);
  }
  VideoMemory video_;
};

TEST_F(LastScreenTest, PlainTextDropsTrailingBlanksAndEmptyRowsAtTheEnd) {
  EXPECT_EQ(LastScreenText(video_, ColorDepth::kSixteen, nullptr),
            "Thank you\nBright \u2588\n\nZ\n");
}

// A coloured background keeps its blanks to the end of the row; black ones are dropped.
TEST_F(LastScreenTest, ColouredTextSelectsEachChangeAndEndsEachRowInNormalAttributes) {
  EXPECT_EQ(LastScreenText(video_, ColorDepth::kSixteen, &kMarks),
            "<7/0>Thank you</>\n"
            "<15/4>Bright \u2588" +
                std::string(72, ' ') +
                "</>\n"
                "\n"
                "<11/0>Z</>\n");
  EXPECT_EQ(LastScreenText(video_, ColorDepth::kEight, &kMarks).substr(0, 31),
            "<7/0>Thank you</>\n<7/4b>Bright ");
}

}  // namespace
}  // namespace platform::terminal
