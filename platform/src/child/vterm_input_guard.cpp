#include "vterm_input_guard.h"

namespace platform {
namespace {

constexpr unsigned char kBell = 0x07;  // ends a string sequence, as ST does
constexpr unsigned char kEsc = 0x1b;
constexpr unsigned char kCancel = 0x18;  // CAN and SUB end any sequence unfinished
constexpr unsigned char kSubstitute = 0x1a;
constexpr unsigned char kC1Lead = 0xc2;  // C2 80-9F are U+0080-U+009F
constexpr int kMostSeparators = 15;      // 16 parameters

bool IsFinal(unsigned char byte) {
  return byte >= 0x40 && byte <= 0x7e;
}

bool IsParameter(unsigned char byte) {
  return byte >= 0x30 && byte <= 0x3f;
}

// A trail byte of a UTF-8 character.
bool IsTrail(unsigned char byte) {
  return byte >= 0x80 && byte <= 0xbf;
}

// A trail byte that would make a C2 waiting before it a C1 control.
bool CompletesC1(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9f;
}

// OSC, DCS, and SOS, PM and APC, which libvterm may read as strings too.
bool IntroducesString(unsigned char byte) {
  return byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_';
}

}  // namespace

std::string_view VtermInputGuard::Pass(std::string_view bytes) {
  passed_.clear();
  if (escape_held_) passed_ += static_cast<char>(kEsc);  // already followed when it came
  escape_held_ = false;
  for (char c : bytes) {
    if (Keep(static_cast<unsigned char>(c))) passed_ += c;
  }
  if (!passed_.empty() && static_cast<unsigned char>(passed_.back()) == kEsc) {
    passed_.pop_back();
    escape_held_ = true;
  }
  return passed_;
}

bool VtermInputGuard::Keep(unsigned char byte) {
  bool in_text = state_ == State::kText;
  bool in_control_sequence = state_ == State::kControlSequence;
  bool kept = in_text ? KeepInText(byte) : !CompletesC1(byte);
  if (!in_text) trails_expected_ = 0;
  Follow(byte);
  // Parameters after the 16th, their separator included.
  if (in_control_sequence && IsParameter(byte) && separators_ > kMostSeparators) return false;
  return kept;
}

// UTF-8 is checked as it goes by. libvterm's decoder keeps an unfinished character waiting across
// other input (ASCII, controls, whole escape sequences), so that any byte 80-9F could complete a
// C2 waiting there into a C1 control: such a byte goes on only in its place right after the lead
// byte of its character (never C2) or the trail bytes before it.
bool VtermInputGuard::KeepInText(unsigned char byte) {
  if (IsTrail(byte)) {
    bool in_place = trails_expected_ > 0 && !(lead_ == kC1Lead && CompletesC1(byte));
    if (trails_expected_ > 0) --trails_expected_;
    return in_place || !CompletesC1(byte);
  }
  lead_ = byte;
  trails_expected_ = byte >= 0xc2 && byte <= 0xdf   ? 1
                     : byte >= 0xe0 && byte <= 0xef ? 2
                     : byte >= 0xf0 && byte <= 0xf4 ? 3
                                                    : 0;
  return true;
}

// ECMA-48: a control sequence is ESC [, parameter bytes 0x30-0x3F, intermediate bytes 0x20-0x2F
// and a final byte 0x40-0x7E; controls inside it act without ending it. libvterm skips other bytes
// it does not know without ending an escape or a control sequence.
void VtermInputGuard::Follow(unsigned char byte) {
  if (byte == kEsc) {
    state_ = State::kEscape;
    return;
  }
  if (byte == kCancel || byte == kSubstitute) {
    state_ = State::kText;
    return;
  }
  switch (state_) {
    case State::kText: break;
    case State::kEscape:
      if (byte == '[') {
        state_ = State::kControlSequence;
        separators_ = 0;
      } else if (IntroducesString(byte)) {
        state_ = State::kString;
      } else if (byte >= 0x30 && byte <= 0x7e) {
        state_ = State::kText;
      }
      break;
    case State::kControlSequence:
      if (IsFinal(byte)) state_ = State::kText;
      if (byte == ';' || byte == ':') ++separators_;
      break;
    case State::kString:
      if (byte == kBell) state_ = State::kText;
      break;
  }
}

}  // namespace platform
