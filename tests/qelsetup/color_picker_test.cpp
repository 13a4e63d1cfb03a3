// The colour picker on its live sample row.
#include "qelsetup/color_picker.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "qelsetup/settings_panel.h"
#include "setup_test.h"

namespace qelsetup {
namespace {

using platform::Key;
using platform::Tone;
namespace scan = platform::scan;

using namespace test_keys;
constexpr Tone kLow{100, 0.1};
constexpr Tone kHigh{8000, 0.1};

class ColorPickerTest : public SetupTest {
 protected:
  // Picks the error colour (item 4, row 9) from `start` with the keys.
  int16_t Pick(int16_t start, std::vector<Key> script) {
    SetupConfig config;
    config.error_color = start;
    DrawSettingsPanel(config);
    // Type queues the keys so they arrive only when the picker waits for one.
    for (Key key : script) keys().Type(key);
    // PickColor edits config.error_color in place, so the value returned is what it left after
    // Enter or Esc.
    PickColor(config.error_color, 4);
    return config.error_color;
  }
};

TEST_F(ColorPickerTest, ArrowsStepAndWrapAround) {
  struct Case {
    int16_t start;
    std::vector<Key> keys;
    int16_t result;
    std::vector<Tone> tones;
  };
  // The low four bits are the foreground, stepped by Up and Down through 0 to 15; the bits above
  // are the background, stepped by Right and Left through 0 to 7. So 0x07 with Up, Up, Right
  // becomes foreground 9 on background 1, 0x19. In this table kHigh sounds only where the chosen
  // foreground equals the background, and kLow sounds once for each key the picker does not use.
  const Case cases[] = {
      {0x0F, {kUp, kEnter}, 0x00, {kHigh}},     // foreground 15 -> 0, now black on black
      {0x10, {kDown, kEnter}, 0x1F, {}},        // foreground 0 -> 15
      {0x70, {kRight, kEnter}, 0x00, {kHigh}},  // background 7 -> 0
      {0x07, {kLeft, kEnter}, 0x77, {kHigh}},   // background 0 -> 7
      {0x07, {kUp, kUp, kRight, kEnter}, 0x19, {}},
      {0x17, {kDown, kDown, kDown, kDown, kDown, kDown, kEnter}, 0x11, {kHigh}},
      {200, {kRight, kEnter}, 0x08, {}},  // background 12 wraps to 0
      {200, {kLeft, kEnter}, 184, {}},    // and comes down one at a time
      {0x07, {Key::Char('x'), kEnter}, 0x07, {kLow}},
      {0x77, {Key::Char('x'), kEnter}, 0x77, {kLow, kHigh}},
      {0x07, {Key::Extended(scan::kF1), Key::Extended(scan::kHome), kEnter}, 0x07, {kLow, kLow}},
      {0x1E, {kUp, kRight, kLeft, kEsc}, 0x1E, {}},  // Esc restores the value held on entry
      {-5, {kUp, kEsc}, -5, {}},                     // exactly, whatever it was
      {-5, {kEnter}, 251, {}},                       // Enter keeps what the row showed
  };
  for (const auto& c : cases) {
    speaker().Clear();
    EXPECT_EQ(Pick(c.start, c.keys), c.result) << "from " << c.start;
    EXPECT_EQ(speaker().tones(), c.tones) << "from " << c.start;
    // Masking with 0xFF gives the attribute byte, so for -5 the sample row is checked against 251,
    // the value Enter stores.
    EXPECT_TRUE(testing_support::AllAttr(video(), 9, 45, 9, 73, c.result & 0xFF)) << c.start;
  }
}

TEST_F(ColorPickerTest, ShowsPointersAndHelpWhileEditingAndRepaintsAfterEveryKey) {
  keys().Type(kUp);
  keys().Type(kRight);
  // The script runs out at the next wait, so the screen is checked mid-edit: Up took 0x07 to
  // foreground 8, and Right to background 1.
  RunUntilKeysRunOut([&] { Pick(0x07, {}); });
  EXPECT_EQ(Row(9, 44, 44), std::string(1, cp437::kGuillemetRight));
  EXPECT_EQ(Row(9, 74, 74), std::string(1, cp437::kGuillemetLeft));
  const std::string up_down{cp437::kArrowUp, ' ', cp437::kArrowDown};
  const std::string right_left{cp437::kArrowRight, ' ', cp437::kArrowLeft};
  const std::string enter{cp437::kLeftTriangle, cp437::kSingleUpLeft};
  EXPECT_EQ(Row(21, 7, 72), up_down + " TO SELECT FOREGROUND COLORS    " + right_left +
                                " TO SELECT BACKGROUND COLORS");
  EXPECT_EQ(Row(22, 17, 60), enter + " <ENTER> WHEN COMPLETE      <ESC> TO ABORT");
  EXPECT_EQ(Attr(21, 7), 0x30);
  EXPECT_EQ(Attr(22, 17), 0x30);
  // Foreground 8 on background 1, painted over the whole row between the pointers' columns.
  EXPECT_TRUE(testing_support::AllAttr(video(), 9, 45, 9, 73, 0x18));
  EXPECT_EQ(Row(9, 45, 73), "        Color Sample         ");
}

TEST_F(ColorPickerTest, FinishingErasesPointersAndHelp) {
  // Row 21 is filled first so the checks below show the erasure covers columns 5 to 74 only.
  console::FastPrint(std::string(80, 'x'), 21, 1, 0x4E);
  Pick(0x07, {kUp, kEnter});
  EXPECT_EQ(Row(9, 44, 44), " ");
  EXPECT_EQ(Row(9, 74, 74), " ");
  EXPECT_EQ(Attr(9, 44), 0x77);
  EXPECT_EQ(Attr(9, 74), 0x77);
  EXPECT_EQ(Row(21, 5, 74), std::string(70, ' '));
  EXPECT_EQ(Row(22, 5, 74), std::string(70, ' '));
  // The erased help area takes attribute 0x33, not the 0x4E painted there before.
  EXPECT_TRUE(testing_support::AllAttr(video(), 21, 5, 22, 74, 0x33));
  EXPECT_EQ(Row(21, 4, 4), "x");
  // The console's current attribute is left at 7 after the picker.
  EXPECT_EQ(console::CurrentAttribute(), 7);
}

}  // namespace
}  // namespace qelsetup
