// Terminal keys to DOS keys. ncurses reads the key sequences through the terminfo database and
// names each key it recognised (keyname(): "KEY_UP", "KEY_F(1)", extended capabilities such as
// "kUP5" for Ctrl-Up); the names are turned into PC scan codes here, as plain data.
#pragma once

#include <optional>
#include <string_view>

#include "platform/key.h"

namespace platform::terminal {

// The DOS key for a key ncurses recognised, by its keyname(); nothing for keys DOS has no code for.
std::optional<Key> KeyFromKeyName(std::string_view name);

// The DOS key for a typed character (a Unicode code point): ASCII as itself, except DEL, which the
// Backspace key sends, as Backspace (8); other characters as their CP437 byte, nothing when CP437
// has none.
std::optional<Key> KeyFromCharacter(char32_t code_point);

// Alt with a letter or digit arrives as Esc followed by the character: the Alt key's scan code,
// or nothing for other characters.
std::optional<Key> AltKeyFromCharacter(char32_t code_point);

// The numeric keypad in application mode sends ESC O and a final byte (DEC: M Enter, X '=',
// j ... y the characters * + , - . / 0 ... 9): the key the final byte stands for, nothing for
// other finals.
std::optional<Key> KeypadKeyFromFinal(char32_t final_byte);

}  // namespace platform::terminal
