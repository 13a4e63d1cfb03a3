// What a child writes, made safe for libvterm 0.1.4 (Debian 12), which reads or writes out of
// bounds on some input any program may send:
// - a control sequence (ESC [) with more than 16 parameters overflows its array of 16: the
//   parameters after the 16th are dropped, and the sequence still ends where it did;
// - a C1 control sent as UTF-8 (C2 80 to C2 9F) gets a width of -1, which moves the cursor left of
//   the first column, where erasing then writes out of bounds: a byte 80-9F goes on only in its
//   place inside a character that is no C1 control (so the C2 shows as an invalid character);
// - a piece of input that ends in the Esc closing a string sequence (OSC, DCS) that held a control
//   character is read past its end: an Esc that ends a piece is held back and starts the next
//   piece (alone it shows nothing).
#pragma once

#include <string>
#include <string_view>

namespace platform {

class VtermInputGuard {
 public:
  // The bytes to hand to libvterm for the next piece of a child's output; valid until the next
  // call.
  std::string_view Pass(std::string_view bytes);

 private:
  // Whether the byte goes on; follows the sequence it belongs to.
  bool Keep(unsigned char byte);
  bool KeepInText(unsigned char byte);
  void Follow(unsigned char byte);

  // Where libvterm's parser may be. When unsure, the guard stays in a sequence longer than
  // libvterm would: it then drops a little more, never less.
  enum class State { kText, kEscape, kControlSequence, kString };
  State state_ = State::kText;
  int separators_ = 0;       // ";" and ":" so far in the control sequence
  unsigned char lead_ = 0;   // the lead byte of the text's last UTF-8 character
  int trails_expected_ = 0;  // its trail bytes still to come
  bool escape_held_ = false;
  std::string passed_;
};

}  // namespace platform
