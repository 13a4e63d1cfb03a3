/*
 * These tests check the key translation tables without a terminal. Terminfo key names, typed code
 * points, an Alt letter after Escape and keypad application finals each become a DOS key or
 * nothing. Each table test loops over its cases and tags every failure with the input that caused
 * it.
 */
#include "key_names.h"

#include <gtest/gtest.h>

namespace platform::terminal {
namespace {

// One case: a key name and the DOS key that KeyFromKeyName must give for it.
struct NamedKey {
  const char* name;  // as ncurses' keyname() gives it
  Key expected;
};

// The function keys sit at the edges of their runs: F(10) gives 68 but F(11) gives 133, and F(22)
// gives 93 but F(24) gives 136 and F(25) gives 94. A mapping that simply counts on from F1 fails
// here. KEY_A1 lands on Home's code.
TEST(KeyNames, TerminfoKeysBecomePcScanCodes) {
  const NamedKey cases[] = {
      {"KEY_UP", Key::Extended(72)},     {"KEY_DOWN", Key::Extended(80)},
      {"KEY_LEFT", Key::Extended(75)},   {"KEY_RIGHT", Key::Extended(77)},
      {"KEY_HOME", Key::Extended(71)},   {"KEY_END", Key::Extended(79)},
      {"KEY_PPAGE", Key::Extended(73)},  {"KEY_NPAGE", Key::Extended(81)},
      {"KEY_IC", Key::Extended(82)},     {"KEY_DC", Key::Extended(83)},
      {"KEY_F(1)", Key::Extended(59)},   {"KEY_F(10)", Key::Extended(68)},
      {"KEY_F(11)", Key::Extended(133)}, {"KEY_F(12)", Key::Extended(134)},
      {"KEY_F(13)", Key::Extended(84)},  {"KEY_F(22)", Key::Extended(93)},
      {"KEY_F(24)", Key::Extended(136)}, {"KEY_F(25)", Key::Extended(94)},
      {"KEY_F(49)", Key::Extended(104)}, {"KEY_F(60)", Key::Extended(140)},
      {"KEY_BTAB", Key::Extended(15)},   {"KEY_ENTER", Key::Char(13)},
      {"KEY_BACKSPACE", Key::Char(8)},   {"KEY_A1", Key::Extended(71)},
      {"kUP5", Key::Extended(141)},      {"kDN5", Key::Extended(145)},
      {"kLFT5", Key::Extended(115)},     {"kRIT5", Key::Extended(116)},
      {"kHOM5", Key::Extended(119)},     {"kEND5", Key::Extended(117)},
      {"kPRV5", Key::Extended(132)},     {"kNXT5", Key::Extended(118)},
  };
  for (const NamedKey& c : cases) {
    std::optional<Key> key = KeyFromKeyName(c.name);
    ASSERT_TRUE(key.has_value()) << c.name;
    // The keys are compared through Inkey() rather than as whole Key values.
    EXPECT_EQ(key->Inkey(), c.expected.Inkey()) << c.name;
  }
}

// These are names with no PC code: function numbers outside the mapped ranges (0, 37, 61),
// malformed numbers ("x" and a missing parenthesis), a modifier suffix with no entry, and names
// terminfo gives to non-keys.
TEST(KeyNames, KeysWithoutAPcCodeGiveNothing) {
  for (const char* name :
       {"KEY_MOUSE", "KEY_F(37)", "KEY_F(61)", "KEY_F(0)", "KEY_F(x)", "KEY_F(1", "kUP7", ""}) {
    EXPECT_FALSE(KeyFromKeyName(name).has_value()) << name;
  }
}

// An empty expected value means the code point must give no key at all.
struct TypedCharacter {
  char32_t code_point;
  std::optional<Key> expected;
};

// Control codes pass through as they are. The exceptions are DEL, which becomes 8 like Ctrl-H, and
// NUL, which becomes an extended key. Printable non-ASCII text maps to its CP437 byte.
TEST(KeyNames, TypedCharactersBecomeCp437) {
  const TypedCharacter cases[] = {
      {U'a', Key::Char('a')},  {3, Key::Char(3)},  // Ctrl-C is an ordinary key
      {9, Key::Char(9)},                           // Tab
      {13, Key::Char(13)},                         // Enter
      {0x7F, Key::Char(8)},                        // the Backspace key sends DEL
      {8, Key::Char(8)},                           // or Ctrl-H
      {0, Key::Extended(3)},                       // Ctrl-@
      {U'é', Key::Char(0x82)}, {U'Ç', Key::Char(0x80)}, {U'ß', Key::Char(0xE1)},
      {U'£', Key::Char(0x9C)}, {U'€', std::nullopt},  // no CP437 code
      {U'☺', std::nullopt},  // its CP437 code is a control character, not typed text
      {U'中', std::nullopt},
  };
  for (const TypedCharacter& c : cases) {
    std::optional<Key> key = KeyFromCharacter(c.code_point);
    // The presence check comes first, so the dereference below runs only when both sides hold a
    // key. The cast lets the failure message print the code point as a number.
    ASSERT_EQ(key.has_value(), c.expected.has_value()) << static_cast<uint32_t>(c.code_point);
    if (key) {
      EXPECT_EQ(key->Inkey(), c.expected->Inkey()) << static_cast<uint32_t>(c.code_point);
    }
  }
}

// Case is ignored ('x' and 'X' give 45). Digits and '=' have Alt codes too. Other punctuation and
// non-ASCII letters give nothing.
TEST(KeyNames, EscapeThenLetterOrDigitIsAlt) {
  EXPECT_EQ(AltKeyFromCharacter(U'x'), Key::Extended(45));
  EXPECT_EQ(AltKeyFromCharacter(U'X'), Key::Extended(45));
  EXPECT_EQ(AltKeyFromCharacter(U'q'), Key::Extended(16));
  EXPECT_EQ(AltKeyFromCharacter(U'm'), Key::Extended(50));
  EXPECT_EQ(AltKeyFromCharacter(U'1'), Key::Extended(120));
  EXPECT_EQ(AltKeyFromCharacter(U'0'), Key::Extended(129));
  EXPECT_EQ(AltKeyFromCharacter(U'='), Key::Extended(131));
  EXPECT_FALSE(AltKeyFromCharacter(U'[').has_value());
  EXPECT_FALSE(AltKeyFromCharacter(U'é').has_value());
}

// The letter after ESC O in keypad application mode types the keypad's own character. Letters that
// belong to keys terminfo already names give nothing.
TEST(KeyNames, KeypadApplicationFinalsTypeTheirCharacters) {
  EXPECT_EQ(KeypadKeyFromFinal(U'M'), Key::Char(13));  // keypad Enter
  EXPECT_EQ(KeypadKeyFromFinal(U'p'), Key::Char('0'));
  EXPECT_EQ(KeypadKeyFromFinal(U'y'), Key::Char('9'));
  EXPECT_EQ(KeypadKeyFromFinal(U'j'), Key::Char('*'));
  EXPECT_EQ(KeypadKeyFromFinal(U'n'), Key::Char('.'));
  EXPECT_EQ(KeypadKeyFromFinal(U'X'), Key::Char('='));
  EXPECT_FALSE(KeypadKeyFromFinal(U'A').has_value());  // a cursor key, named by terminfo
  EXPECT_FALSE(KeypadKeyFromFinal(U'z').has_value());
}

}  // namespace
}  // namespace platform::terminal
