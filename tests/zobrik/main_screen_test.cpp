// The main window every ZOBRIK screen is drawn on: the shaded desk, the framed window with its
// title, and the box shadow on column 79 and row 24.
#include "zobrik/main_screen.h"

#include <gtest/gtest.h>

#include "zobrik_test.h"

namespace zobrik {
namespace {

using MainScreenTest = ZobrikTest;

TEST_F(MainScreenTest, TheDeskTheWindowAndItsShadow) {
  DrawMainScreen();
  // The desk: light shade in bright white on black, where neither window nor shadow lies.
  EXPECT_EQ(Row(1), std::string(80, '\xb0'));
  EXPECT_EQ(Attr(1, 1), 0x0F);
  EXPECT_EQ(Row(25), std::string(80, '\xb0'));
  EXPECT_EQ(Attr(25, 80), 0x0F);
  EXPECT_EQ(Attr(24, 2), 0x0F);
  EXPECT_EQ(Attr(24, 80), 0x0F);
  EXPECT_EQ(Attr(12, 80), 0x0F);
  EXPECT_EQ(Attr(1, 79), 0x0F);

  // The frame: rows 2 and 23, columns 2 and 78, double top and bottom lines, single sides, in
  // yellow on cyan, the title centred in the top line; the inside blank.
  const std::string top = Row(2, 2, 78);
  EXPECT_EQ(top.front(), '\xd5');
  EXPECT_EQ(top.back(), '\xb8');
  EXPECT_NE(top.find("VORB'S QEL 2.7Z ZOBRIK.EXE"), std::string::npos);
  EXPECT_EQ(Row(23, 2, 78), "\xd4" + std::string(75, '\xcd') + "\xbe");
  EXPECT_EQ(Row(12, 2, 78), "\xb3" + std::string(75, ' ') + "\xb3");
  for (auto [row, col] : {std::pair{2, 2}, {2, 78}, {23, 2}, {12, 78}, {12, 40}})
    EXPECT_EQ(Attr(row, col), 0x3E) << row << "," << col;

  // The shadow: attribute 7 on column 79, rows 2 to 23, and on row 24, columns 3 to 79; the
  // desk's characters stay under it.
  for (int row = 2; row <= 23; ++row) EXPECT_EQ(Attr(row, 79), 0x07) << row;
  for (int col = 3; col <= 79; ++col) EXPECT_EQ(Attr(24, col), 0x07) << col;
  EXPECT_EQ(Row(24, 3, 79), std::string(77, '\xb0'));
  EXPECT_EQ(Row(12, 79, 79), "\xb0");
}

}  // namespace
}  // namespace zobrik
