// DOS keys from what ncurses reads off the terminal, as plain data with the time passed in.
//
// ncurses recognises the key sequences its terminfo entry names (and those taught to it) and hands
// over a key code, named by keyname(); everything else arrives as characters, UTF-8 already
// decoded. ncurses hands over an Esc alone only once no key sequence it knows has followed within
// its escape delay, so what followed the Esc by then is already waiting. From these:
//
// - Esc with nothing after it is the Esc key; Esc and a letter or digit is Alt with it (how
//   terminals send Alt); Esc and anything else is Esc, then that key.
// - Esc O and a final byte is a key sequence ncurses does not know: the numeric keypad in
//   application mode (DEC: ESC O p for 0 ... ESC O M for Enter) types the key's own character,
//   any other is dropped whole. Esc O with nothing after it is Alt-O.
// - Esc [ begins a control sequence ncurses does not know (ECMA-48: parameter and intermediate
//   bytes, then one final byte 0x40-0x7E), dropped whole rather than typed as characters, also
//   when its bytes arrive apart, each within the sequence gap of the one before. One longer than
//   kLongestSequence bytes is given up and the rest typed.
// - A character is its CP437 byte (DEL, which Backspace sends, as Backspace); one CP437 lacks is
//   no key.
// - A key ncurses named is its PC key (key_names.h), or no key.
//
// Ctrl-Z comes out as character 26 like any other; the keyboard decides what it does.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string_view>

#include "platform/key.h"

namespace platform::terminal {

class KeyDecoder {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  static constexpr int kLongestSequence = 64;

  // `sequence_gap`: how long the bytes of one sequence may lie apart; input after a longer pause
  // begins afresh.
  explicit KeyDecoder(std::chrono::milliseconds sequence_gap) : sequence_gap_(sequence_gap) {}

  // A character read at `now` (a Unicode code point).
  void Character(char32_t code_point, TimePoint now);
  // A key ncurses recognised, read at `now`, by its keyname() ("KEY_UP", "kUP5", "KEY_F(1)").
  void NamedKey(std::string_view name, TimePoint now);
  // Nothing more is waiting: an Esc or Esc O read last is a key of its own. A control sequence
  // still waits for its rest.
  void NothingWaiting();

  // The oldest key decoded and not taken yet.
  std::optional<Key> Next();
  // Part of a control sequence has been read and its rest is awaited.
  bool InControlSequence() const { return state_ == State::kControlSequence; }

 private:
  enum class State {
    kGround,           // between keys
    kEscape,           // after Esc
    kSingleShift,      // after Esc O
    kControlSequence,  // after Esc [ and sequence_bytes_ more
  };
  // The input before `now` paused for longer than the gap: what it began is over.
  void EndStaleSequence(TimePoint now);
  // What was read since the last key, taken as a key (or dropped) without what follows.
  void Resolve();
  void Emit(std::optional<Key> key);
  void FromGround(char32_t code_point);
  void AfterEscape(char32_t code_point);
  void AfterSingleShift(char32_t code_point);
  void InSequence(char32_t code_point);

  std::chrono::milliseconds sequence_gap_;
  State state_ = State::kGround;
  int sequence_bytes_ = 0;
  TimePoint last_input_{};
  std::deque<Key> keys_;
};

}  // namespace platform::terminal
