// The framed block-letter title of the start screen: the product name in two words of block
// letters, the version and the maker's notice, 17 rows of 44 CP437 characters.
#pragma once

#include <array>
#include <string>

namespace qelsetup {

inline constexpr int kTitleRows = 17;
inline constexpr int kTitleWidth = 44;

const std::array<std::string, kTitleRows>& TitleArt();

}  // namespace qelsetup
