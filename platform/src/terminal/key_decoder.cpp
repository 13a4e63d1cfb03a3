#include "key_decoder.h"

#include "key_names.h"

namespace platform::terminal {
namespace {

constexpr char32_t kEsc = ascii::kEsc;

// ECMA-48: a control sequence ends with one byte of 0x40-0x7E; before it come parameter and
// intermediate bytes, 0x20-0x3F.
bool IsFinalByte(char32_t c) {
  return c >= 0x40 && c <= 0x7E;
}
bool IsSequenceByte(char32_t c) {
  return c >= 0x20 && c <= 0x7E;
}

}  // namespace

void KeyDecoder::Character(char32_t code_point, TimePoint now) {
  EndStaleSequence(now);
  last_input_ = now;
  switch (state_) {
    case State::kGround: FromGround(code_point); break;
    case State::kEscape: AfterEscape(code_point); break;
    case State::kSingleShift: AfterSingleShift(code_point); break;
    case State::kControlSequence: InSequence(code_point); break;
  }
}

void KeyDecoder::NamedKey(std::string_view name, TimePoint now) {
  EndStaleSequence(now);
  last_input_ = now;
  // A key ncurses recognised is never part of what came before it.
  Resolve();
  Emit(KeyFromKeyName(name));
}

void KeyDecoder::NothingWaiting() {
  if (state_ != State::kControlSequence) Resolve();
}

std::optional<Key> KeyDecoder::Next() {
  if (keys_.empty()) return std::nullopt;
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::EndStaleSequence(TimePoint now) {
  if (state_ != State::kGround && now - last_input_ > sequence_gap_) Resolve();
}

void KeyDecoder::Resolve() {
  if (state_ == State::kEscape) Emit(Key::Char(ascii::kEsc));
  if (state_ == State::kSingleShift) Emit(AltKeyFromCharacter(U'O'));
  state_ = State::kGround;  // a control sequence cut short is dropped
}

void KeyDecoder::Emit(std::optional<Key> key) {
  if (key) keys_.push_back(*key);
}

void KeyDecoder::FromGround(char32_t code_point) {
  if (code_point == kEsc) {
    state_ = State::kEscape;
    return;
  }
  Emit(KeyFromCharacter(code_point));
}

void KeyDecoder::AfterEscape(char32_t code_point) {
  if (code_point == U'O') {
    state_ = State::kSingleShift;
  } else if (code_point == U'[') {
    state_ = State::kControlSequence;
    sequence_bytes_ = 0;
  } else if (std::optional<Key> alt = AltKeyFromCharacter(code_point)) {
    Emit(alt);
    state_ = State::kGround;
  } else {
    Resolve();  // the Esc alone; what followed is a key of its own (a second Esc begins anew)
    FromGround(code_point);
  }
}

void KeyDecoder::AfterSingleShift(char32_t code_point) {
  if (!IsSequenceByte(code_point)) {
    Resolve();
    FromGround(code_point);
    return;
  }
  // Any other final: another key sequence nobody named, dropped whole.
  Emit(KeypadKeyFromFinal(code_point));
  state_ = State::kGround;
}

void KeyDecoder::InSequence(char32_t code_point) {
  if (!IsSequenceByte(code_point)) {
    Resolve();
    FromGround(code_point);
    return;
  }
  ++sequence_bytes_;
  if (IsFinalByte(code_point) || sequence_bytes_ >= kLongestSequence) state_ = State::kGround;
}

}  // namespace platform::terminal
