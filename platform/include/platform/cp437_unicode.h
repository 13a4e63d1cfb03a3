// The one conversion between CP437 and Unicode, used only at the edges: the terminal, host file
// names and the cells of the child-program emulator.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The glyph a CP437 byte shows on the PC screen (control codes as their ROM glyphs: ☺ ♥ ♪ ...).
char32_t Cp437ToUnicode(uint8_t byte);

// The CP437 byte showing this code point, if there is one. Box drawing, blocks, arrows and the
// control-code glyphs all have one; ASCII maps to itself.
std::optional<uint8_t> UnicodeToCp437(char32_t code_point);

// CP437 text to UTF-8, each byte through Cp437ToUnicode (so it round-trips).
std::string Cp437ToUtf8(std::string_view text);

// UTF-8 text to CP437; code points without a CP437 byte become `missing`.
std::string Utf8ToCp437(std::string_view text, char missing = '?');

// True when the bytes are well-formed UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace platform
