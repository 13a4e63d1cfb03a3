// The terminal's keys turned into DOS keys: the key decoder run over what ncurses could hand it,
// and the tables under it.
//
// The input is read twice. As a stream for the decoder, byte by byte:
//   FF          nothing more waiting
//   FE n        a pause of n milliseconds
//   FD n        a key ncurses named, the n-th of kNames (modulo their count)
//   FC a b c    a character, code point a | b << 8 | (c & 1F) << 16
//   other       the character with that code point (Esc is 1B)
// and as the tables' input: the whole input as a key name, each byte as a typed character, Alt
// with it and a keypad final, and each three bytes as a code point up to 0x1FFFFF.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz_check.h"
#include "key_decoder.h"
#include "key_names.h"
#include "platform/cp437_unicode.h"

namespace {

using platform::Key;
using platform::terminal::KeyDecoder;

constexpr std::chrono::milliseconds kGap{25};
constexpr std::array<std::string_view, 10> kNames = {
    "KEY_UP",     "KEY_F(1)",  "KEY_F(60)", "kUP5",          "kDC3",
    "KEY_RESIZE", "KEY_MOUSE", "KEY_ENTER", "KEY_BACKSPACE", ""};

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

// Takes the decoder's keys; returns how many there were.
size_t TakeKeys(KeyDecoder& decoder) {
  size_t taken = 0;
  while (std::optional<Key> key = decoder.Next()) {
    CheckKey(key);
    ++taken;
  }
  return taken;
}

void RunDecoder(const uint8_t* data, size_t size) {
  KeyDecoder decoder(kGap);
  KeyDecoder::TimePoint now{};
  size_t inputs = 0;
  size_t keys = 0;
  for (size_t i = 0; i < size; ++i) {
    const uint8_t byte = data[i];
    if (byte == 0xFF) {
      decoder.NothingWaiting();
    } else if (byte == 0xFE && i + 1 < size) {
      now += std::chrono::milliseconds(data[++i]);
    } else if (byte == 0xFD && i + 1 < size) {
      decoder.NamedKey(kNames[data[++i] % kNames.size()], now);
      ++inputs;
    } else if (byte == 0xFC && i + 3 < size) {
      decoder.Character(data[i + 1] | data[i + 2] << 8 | (data[i + 3] & 0x1F) << 16, now);
      i += 3;
      ++inputs;
    } else {
      decoder.Character(byte, now);
      ++inputs;
    }
    keys += TakeKeys(decoder);
    fuzz::Check(keys <= inputs, "no more keys come out than inputs went in");
  }
  // Once nothing more is waiting, nothing read stays held past the gap: a key typed after a pause
  // is that key alone.
  decoder.NothingWaiting();
  TakeKeys(decoder);
  now += kGap + std::chrono::milliseconds(1);
  decoder.Character(U'a', now);
  std::optional<Key> typed = decoder.Next();
  fuzz::Check(typed && typed->Is('a') && !decoder.Next(),
              "a key typed after a pause comes out as itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RunDecoder(data, size);
  std::string_view name(reinterpret_cast<const char*>(data), size);
  CheckKey(platform::terminal::KeyFromKeyName(name));
  for (size_t i = 0; i < size; ++i) CheckCharacter(data[i]);
  for (size_t i = 0; i + 3 <= size; i += 3) {
    CheckCharacter(static_cast<char32_t>(data[i] | data[i + 1] << 8 | (data[i + 2] & 0x1F) << 16));
  }
  return 0;
}
