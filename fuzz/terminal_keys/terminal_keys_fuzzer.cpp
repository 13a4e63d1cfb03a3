// The terminal's keys turned into DOS keys. Reading the key sequences themselves is ncurses' work
// (through terminfo), tangled with the keyboard's waiting; what is fuzzed here is the pure part
// that follows: the names ncurses gives keys (the input as one name), and typed characters, Alt
// with a character and keypad finals (each byte of the input, and each three bytes as a code
// point up to 0x1FFFFF).
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz_check.h"
#include "key_names.h"
#include "platform/cp437_unicode.h"

namespace {

using platform::Key;

void CheckKey(std::optional<Key> key) {
  if (!key) return;
  fuzz::Check(key->extended() ? key->scan != 0 : key->scan == 0,
              "a key is a character or an extended key with its scan code");
}

void CheckCharacter(char32_t code_point) {
  using namespace platform::terminal;
  std::optional<Key> key = KeyFromCharacter(code_point);
  CheckKey(key);
  if (code_point >= 0x80 && key) {
    fuzz::Check(!key->extended() && key->ch >= 0x80, "a typed glyph arrives as a CP437 byte");
  }
  // Every glyph of the PC's upper half, typed, is its own byte again.
  if (code_point >= 0x80 && code_point <= 0xFF) {
    std::optional<Key> glyph =
        KeyFromCharacter(platform::Cp437ToUnicode(static_cast<uint8_t>(code_point)));
    fuzz::Check(glyph && glyph->Is(static_cast<uint8_t>(code_point)),
                "a typed CP437 glyph arrives as its own byte");
  }
  std::optional<Key> alt = AltKeyFromCharacter(code_point);
  CheckKey(alt);
  if (alt) fuzz::Check(alt->extended(), "Alt with a character is an extended key");
  CheckKey(KeypadKeyFromFinal(code_point));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view name(reinterpret_cast<const char*>(data), size);
  std::optional<Key> named = platform::terminal::KeyFromKeyName(name);
  CheckKey(named);
  for (size_t i = 0; i < size; ++i) CheckCharacter(data[i]);
  for (size_t i = 0; i + 3 <= size; i += 3) {
    CheckCharacter(static_cast<char32_t>(data[i] | data[i + 1] << 8 | (data[i + 2] & 0x1F) << 16));
  }
  return 0;
}
