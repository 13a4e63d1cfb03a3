#include "qelsetup/title_art.h"

#include <string_view>

#include "platform/cp437.h"

namespace qelsetup {
namespace {

// The letters are drawn in a plain-ASCII pattern, one character a cell, and turned into block
// characters when the title is built: # full block, [ left half, ] right half, ^ upper half,
// 7 the small corner that shapes the apostrophe and the bowls of R and B.
constexpr std::string_view kLetterRows[] = {
    // VORB'S
    "  ##  ## ]####[ #####[ #####[ ## ]####[   ",
    "  ##  ## ##  ## ##  ## ##  ## ]7 ##       ",
    "  ##  ## ##  ## #####7 #####7    ]####[   ",
    "  ]#[]#[ ##  ## ## ]#[ ##  ##        ##   ",
    "   ]##[  ]####[ ##  ## #####[    ]####[   ",
    "    ^^    ^^^^  ^^  ^^ ^^^^^      ^^^^    ",
    // QEL
    "         ]####[   ######  ##              ",
    "         ##  ##   ##      ##              ",
    "         ##  ##   ####    ##              ",
    "         ## ]#[   ##      ##              ",
    "         ]###]#[  ######  ######          ",
    "          ^^^  ^  ^^^^^^  ^^^^^^          ",
};
constexpr std::string_view kNotice = "    Version 2.7  -  the VORB utilities    ";
constexpr int kInside = kTitleWidth - 2;

char BlockFor(char pattern) {
  switch (pattern) {
    case '#': return cp437::kFullBlock;
    case '[': return cp437::kLeftHalfBlock;
    case ']': return cp437::kRightHalfBlock;
    case '^': return cp437::kUpperHalfBlock;
    case '7': return cp437::kSingleDownLeft;
    default: return ' ';
  }
}

std::string Framed(std::string_view inside) {
  return cp437::kSingleVertical + std::string(inside) + cp437::kSingleVertical;
}

std::string LetterRow(std::string_view pattern) {
  std::string inside;
  for (char ch : pattern) inside += BlockFor(ch);
  return Framed(inside);
}

std::array<std::string, kTitleRows> BuildTitle() {
  std::array<std::string, kTitleRows> rows;
  const std::string horizontal(kInside, cp437::kSingleHorizontal);
  rows[0] = cp437::kSingleDownRight + horizontal + cp437::kSingleDownLeft;
  for (int i = 0; i < 6; ++i) rows[1 + i] = LetterRow(kLetterRows[i]);
  rows[7] = Framed(std::string(kInside, ' '));
  for (int i = 0; i < 6; ++i) rows[8 + i] = LetterRow(kLetterRows[6 + i]);
  rows[14] = Framed(std::string(kInside, ' '));
  rows[15] = Framed(kNotice);
  rows[16] = cp437::kSingleUpRight + horizontal + cp437::kSingleUpLeft;
  return rows;
}

}  // namespace

const std::array<std::string, kTitleRows>& TitleArt() {
  static const std::array<std::string, kTitleRows> rows = BuildTitle();
  return rows;
}

}  // namespace qelsetup
