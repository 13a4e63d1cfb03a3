#include "key_names.h"

#include <array>
#include <charconv>
#include <utility>

#include "platform/cp437_unicode.h"

namespace platform::terminal {
namespace {

// Keys ncurses names in its own vocabulary (KEY_*) or, for terminals that report modifiers, in the
// extended capabilities of xterm-like terminfo entries (suffix 3 = Alt, 5 = Ctrl).
constexpr std::pair<std::string_view, uint8_t> kNamedKeys[] = {
    {"KEY_UP", scan::kUp},
    {"KEY_DOWN", scan::kDown},
    {"KEY_LEFT", scan::kLeft},
    {"KEY_RIGHT", scan::kRight},
    {"KEY_HOME", scan::kHome},
    {"KEY_END", scan::kEnd},
    {"KEY_PPAGE", scan::kPgUp},
    {"KEY_NPAGE", scan::kPgDn},
    {"KEY_IC", scan::kIns},
    {"KEY_DC", scan::kDel},
    {"KEY_BTAB", scan::kShiftTab},
    // The keypad's corners and the VT220 editing keys where a terminal sends them for these keys.
    {"KEY_A1", scan::kHome},
    {"KEY_A3", scan::kPgUp},
    {"KEY_C1", scan::kEnd},
    {"KEY_C3", scan::kPgDn},
    {"KEY_FIND", scan::kHome},
    {"KEY_SELECT", scan::kEnd},
    {"KEY_SLEFT", scan::kLeft},
    {"KEY_SRIGHT", scan::kRight},
    {"KEY_SHOME", scan::kHome},
    {"KEY_SEND", scan::kEnd},
    {"KEY_SR", scan::kUp},
    {"KEY_SF", scan::kDown},
    {"KEY_SDC", scan::kDel},
    {"KEY_SIC", scan::kIns},
    {"KEY_SPREVIOUS", scan::kPgUp},
    {"KEY_SNEXT", scan::kPgDn},
    // Ctrl with the cursor keys.
    {"kUP5", scan::kCtrlUp},
    {"kDN5", scan::kCtrlDown},
    {"kLFT5", scan::kCtrlLeft},
    {"kRIT5", scan::kCtrlRight},
    {"kHOM5", scan::kCtrlHome},
    {"kEND5", scan::kCtrlEnd},
    {"kPRV5", scan::kCtrlPgUp},
    {"kNXT5", scan::kCtrlPgDn},
    {"kIC5", 146},
    {"kDC5", 147},
    // Alt with the cursor keys.
    {"kHOM3", 151},
    {"kUP3", 152},
    {"kPRV3", 153},
    {"kLFT3", 155},
    {"kRIT3", 157},
    {"kEND3", 159},
    {"kDN3", 160},
    {"kNXT3", 161},
    {"kIC3", 162},
    {"kDC3", 163},
    // Shift with Up and Down, where reported as extended capabilities.
    {"kUP", scan::kUp},
    {"kDN", scan::kDown},
};

// Function keys F1-F60 as xterm numbers them: F1-F12 plain, F13-F24 with Shift, F25-F36 with
// Ctrl, F49-F60 with Alt (F37-F48, Ctrl-Shift, have no PC code). The PC codes of each group:
// keys 1-10 from the first code, keys 11 and 12 from the second.
struct FunctionKeyGroup {
  uint8_t first_ten;
  uint8_t eleven;
};
constexpr std::array<FunctionKeyGroup, 5> kFunctionGroups = {{
    {59, 133},   // F1-F10, F11, F12
    {84, 135},   // Shift
    {94, 137},   // Ctrl
    {0, 0},      // Ctrl-Shift: none
    {104, 139},  // Alt
}};

std::optional<Key> FunctionKey(int number) {
  if (number < 1 || number > 60) return std::nullopt;
  const FunctionKeyGroup& group = kFunctionGroups[(number - 1) / 12];
  int within = (number - 1) % 12;  // 0-11
  if (group.first_ten == 0) return std::nullopt;
  uint8_t code = within < 10 ? static_cast<uint8_t>(group.first_ten + within)
                             : static_cast<uint8_t>(group.eleven + (within - 10));
  return Key::Extended(code);
}

// "KEY_F(12)" -> 12; 0 for anything else.
int FunctionKeyNumber(std::string_view name) {
  constexpr std::string_view kPrefix = "KEY_F(";
  if (!name.starts_with(kPrefix) || !name.ends_with(")")) return 0;
  std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - 1);
  int number = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  return number;
}

}  // namespace

std::optional<Key> KeyFromKeyName(std::string_view name) {
  if (name == "KEY_ENTER") return Key::Char(ascii::kEnter);
  if (name == "KEY_BACKSPACE") return Key::Char(ascii::kBackspace);
  if (int number = FunctionKeyNumber(name); number > 0) return FunctionKey(number);
  for (const auto& [key_name, code] : kNamedKeys) {
    if (key_name == name) return Key::Extended(code);
  }
  return std::nullopt;
}

std::optional<Key> KeyFromCharacter(char32_t code_point) {
  if (code_point == 0) return Key::Extended(3);  // Ctrl-@ (Ctrl-Space), as the PC reports it
  if (code_point == 0x7F) return Key::Char(ascii::kBackspace);
  if (code_point < 0x80) return Key::Char(static_cast<uint8_t>(code_point));
  if (auto byte = UnicodeToCp437(code_point); byte && *byte >= 0x80) return Key::Char(*byte);
  return std::nullopt;
}

std::optional<Key> AltKeyFromCharacter(char32_t code_point) {
  if (code_point >= 0x80) return std::nullopt;
  // The top row: Alt-1 ... Alt-9, Alt-0, Alt--, Alt-= are 120 ... 131.
  constexpr std::string_view kTopRow = "1234567890-=";
  if (size_t at = kTopRow.find(static_cast<char>(code_point)); at != std::string_view::npos) {
    return Key::Extended(static_cast<uint8_t>(120 + at));
  }
  uint8_t code = AltLetterScan(static_cast<char>(code_point));
  if (code == 0) return std::nullopt;
  return Key::Extended(code);
}

std::optional<Key> KeypadKeyFromFinal(char32_t final_byte) {
  if (final_byte == 'M') return Key::Char(ascii::kEnter);
  if (final_byte == 'X') return Key::Char('=');
  constexpr std::string_view kKeypad = "*+,-./0123456789";  // finals j ... y
  if (final_byte >= 'j' && final_byte <= 'y') return Key::Char(kKeypad[final_byte - 'j']);
  return std::nullopt;
}

}  // namespace platform::terminal
