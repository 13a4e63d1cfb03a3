// A key as DOS's INKEY$ gives it: one character, or character 0 followed by a PC scan code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

namespace scan {
inline constexpr uint8_t kShiftTab = 15;
inline constexpr uint8_t kAltQ = 16;  // Alt-Q..Alt-P are 16..25
inline constexpr uint8_t kAltA = 30;  // Alt-A..Alt-L are 30..38
inline constexpr uint8_t kAltZ = 44;  // Alt-Z..Alt-M are 44..50
inline constexpr uint8_t kF1 = 59;    // F1..F10 are 59..68
inline constexpr uint8_t kF10 = 68;
inline constexpr uint8_t kHome = 71;
inline constexpr uint8_t kUp = 72;
inline constexpr uint8_t kPgUp = 73;
inline constexpr uint8_t kLeft = 75;
inline constexpr uint8_t kRight = 77;
inline constexpr uint8_t kEnd = 79;
inline constexpr uint8_t kDown = 80;
inline constexpr uint8_t kPgDn = 81;
inline constexpr uint8_t kIns = 82;
inline constexpr uint8_t kDel = 83;
inline constexpr uint8_t kCtrlLeft = 115;
inline constexpr uint8_t kCtrlRight = 116;
inline constexpr uint8_t kCtrlEnd = 117;
inline constexpr uint8_t kCtrlPgDn = 118;
inline constexpr uint8_t kCtrlHome = 119;
inline constexpr uint8_t kCtrlPgUp = 132;
inline constexpr uint8_t kF11 = 133;
inline constexpr uint8_t kF12 = 134;
inline constexpr uint8_t kCtrlUp = 141;
inline constexpr uint8_t kCtrlDown = 145;
}  // namespace scan

namespace ascii {
inline constexpr uint8_t kCtrlC = 3;
inline constexpr uint8_t kBackspace = 8;
inline constexpr uint8_t kTab = 9;
inline constexpr uint8_t kEnter = 13;
inline constexpr uint8_t kEsc = 27;
inline constexpr uint8_t kSpace = 32;
}  // namespace ascii

struct Key {
  uint8_t ch = 0;    // the character; 0 for an extended key
  uint8_t scan = 0;  // the scan code of an extended key, 0 otherwise

  static constexpr Key Char(uint8_t c) { return Key{c, 0}; }
  static constexpr Key Extended(uint8_t code) { return Key{0, code}; }

  bool extended() const { return ch == 0; }
  bool Is(uint8_t c) const { return !extended() && ch == c; }
  bool IsScan(uint8_t code) const { return extended() && scan == code; }

  // What INKEY$ returns: one character, or CHR$(0) + CHR$(scan).
  std::string Inkey() const {
    return extended() ? std::string{'\0', static_cast<char>(scan)}
                      : std::string(1, static_cast<char>(ch));
  }

  friend bool operator==(const Key&, const Key&) = default;
};

// The PC scan code of Alt with a letter (a-z, either case), 0 for anything else.
uint8_t AltLetterScan(char letter);

}  // namespace platform
