#include "platform/cp437_unicode.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct GlyphCase {
  uint8_t byte;
  char32_t unicode;
};

TEST(Cp437Unicode, BoxesShadesArrowsAndSymbolsMapBothWays) {
  const GlyphCase cases[] = {
      {0xC9, U'╔'}, {0xCD, U'═'}, {0xBB, U'╗'}, {0xBA, U'║'}, {0xC8, U'╚'}, {0xBC, U'╝'},
      {0xD5, U'╒'}, {0xB8, U'╕'}, {0xB3, U'│'}, {0xD4, U'╘'}, {0xBE, U'╛'}, {0xDA, U'┌'},
      {0xC4, U'─'}, {0xBF, U'┐'}, {0xC0, U'└'}, {0xD9, U'┘'}, {0xD6, U'╓'}, {0xB7, U'╖'},
      {0xD3, U'╙'}, {0xBD, U'╜'}, {0xB0, U'░'}, {0xDB, U'█'}, {0xDD, U'▌'}, {0xDE, U'▐'},
      {0xDF, U'▀'}, {0xAE, U'«'}, {0xAF, U'»'}, {0xFE, U'■'}, {0xE4, U'Σ'}, {0x10, U'►'},
      {0x11, U'◄'}, {0x18, U'↑'}, {0x19, U'↓'}, {0x1A, U'→'}, {0x1B, U'←'}, {0xFA, U'·'},
      {'A', U'A'},  {0x81, U'ü'},
  };
  for (const auto& c : cases) {
    // int{c.byte} makes a failure print the byte as a number rather than as a character.
    SCOPED_TRACE(testing::Message() << "byte " << int{c.byte});
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.unicode);
    EXPECT_EQ(UnicodeToCp437(c.unicode), c.byte);
  }
}

TEST(Cp437Unicode, EveryByteExceptZeroRoundTrips) {
  for (int byte = 1; byte < 256; ++byte) {
    std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << "byte " << byte;
  }
}

TEST(Cp437Unicode, TextWithoutACp437FormGetsTheStandIn) {
  EXPECT_EQ(Utf8ToCp437("a\xE2\x82\xAC"
                        "b"),
            "a?b");                               // euro sign
  EXPECT_EQ(Utf8ToCp437("\xFF\xC3", '_'), "__");  // broken UTF-8
  EXPECT_EQ(Utf8ToCp437("Gr\xC3\xBC\xC3\x9F"
                        "e"),
            "Gr\x81\xE1"
            "e");
}

}  // namespace
}  // namespace platform
