// The key decoder against a table of what ncurses hands over (characters, keys it named, nothing
// more waiting, time passing) and the DOS keys that must come out.
#include "key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::terminal {
namespace {

using std::chrono::milliseconds;

// The decoder's gap for the rest of an escape sequence. The 20 ms pauses below fall within it and
// the 30 ms ones go past it, so input after those starts afresh.
constexpr milliseconds kGap{25};

// One thing read, in the table's terms.
struct Input {
  // kPause only advances the fake clock; kNothing tells the decoder that no more input is waiting
  // for now.
  enum Kind { kCharacter, kNamed, kNothing, kPause } kind;
  char32_t character = 0;
  const char* name = "";
  int ms = 0;
};
Input Ch(char32_t c) {
  return {Input::kCharacter, c};
}
Input Named(const char* name) {
  return {Input::kNamed, 0, name};
}
const Input kEsc = Ch(0x1B);
// A lone Esc stays pending until something follows, so cases end it with kNothing to get it out as
// a key.
const Input kNothing = {Input::kNothing};
// Pauses add up from time zero. Two Pause(20) put a character 40 ms after the Esc, yet each within
// 25 ms of the input before it, and the case still drops the sequence whole.
Input Pause(int ms) {
  return {Input::kPause, 0, "", ms};
}

// Each character of an ASCII text, one input each.
std::vector<Input> Text(const std::string& text) {
  std::vector<Input> inputs;
  // The cast through unsigned char keeps bytes above 127 from becoming negative code points.
  for (char c : text) inputs.push_back(Ch(static_cast<unsigned char>(c)));
  return inputs;
}
std::vector<Input> Join(std::initializer_list<std::vector<Input>> parts) {
  std::vector<Input> joined;
  for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// The keys as INKEY$ gives them ("\0H" for Up), joined with blanks between, for messages.
std::string Shown(const std::vector<Key>& keys) {
  std::string shown;
  for (const Key& key : keys) {
    if (!shown.empty()) shown += ' ';
    // Extended keys print as "0/" and their scan, so extended 72 and character 72 read differently
    // in a failure message.
    shown += key.extended() ? "0/" + std::to_string(key.scan) : std::to_string(key.ch);
  }
  return shown;
}

std::vector<Key> Decode(const std::vector<Input>& inputs) {
  // Each case gets a fresh decoder and a clock at zero, so no pending input carries over between
  // cases.
  KeyDecoder decoder(kGap);
  KeyDecoder::TimePoint now{};
  std::vector<Key> keys;
  for (const Input& input : inputs) {
    switch (input.kind) {
      case Input::kCharacter: decoder.Character(input.character, now); break;
      case Input::kNamed: decoder.NamedKey(input.name, now); break;
      case Input::kNothing: decoder.NothingWaiting(); break;
      case Input::kPause: now += milliseconds(input.ms); break;
    }
    while (auto key = decoder.Next()) keys.push_back(*key);
  }
  return keys;
}

// One row of the table: a label for failures, what ncurses hands over in order, and the DOS keys
// expected, in order.
struct Case {
  const char* what;
  std::vector<Input> inputs;
  std::vector<Key> keys;
};

// The cases fall into groups. First come plain characters and named keys, then Esc alone or as
// Alt, then Esc O keypad sequences. Last come control sequences the decoder does not know; these
// are dropped whole until their final byte, a pause past the gap, a named key, an Esc, or a length
// past 64 bytes.
TEST(KeyDecoder, WhatNcursesHandsOverBecomesDosKeys) {
  const Key esc = Key::Char(27);
  const Key up = Key::Extended(scan::kUp);
  // Esc O also begins a keypad sequence, so it becomes Alt-O only once nothing or an unrelated key
  // follows.
  const Key alt_o = Key::Extended(24);
  const Case cases[] = {
      {"characters",
       Join({Text("a7 Z"), {kNothing}}),
       {Key::Char('a'), Key::Char('7'), Key::Char(' '), Key::Char('Z')}},
      {"DEL is Backspace, NUL is Ctrl-@", {Ch(0x7F), Ch(0)}, {Key::Char(8), Key::Extended(3)}},
      {"a typed glyph is its CP437 byte", {Ch(U'é'), Ch(U'░')}, {Key::Char(0x82), Key::Char(0xB0)}},
      {"a character CP437 lacks is no key", {Ch(U'€'), Ch(U'z')}, {Key::Char('z')}},
      {"Ctrl-Z is character 26", {Ch(26)}, {Key::Char(26)}},
      {"named keys",
       {Named("KEY_UP"), Named("KEY_F(1)"), Named("kUP5")},
       {up, Key::Extended(59), Key::Extended(141)}},
      {"named keys without a PC code", {Named("KEY_RESIZE"), Named("KEY_MOUSE"), Named("")}, {}},

      {"Esc with nothing after it", {kEsc, kNothing}, {esc}},
      {"Esc waits for what follows", {kEsc}, {}},
      {"Esc twice", {kEsc, kEsc, kNothing}, {esc, esc}},
      {"Esc and a letter: Alt",
       {kEsc, Ch('x'), kEsc, Ch('Q')},
       {Key::Extended(45), Key::Extended(16)}},
      {"Esc and a digit, - or =: Alt",
       {kEsc, Ch('1'), kEsc, Ch('0'), kEsc, Ch('=')},
       {Key::Extended(120), Key::Extended(129), Key::Extended(131)}},
      {"Esc, then Esc and a letter", {kEsc, kEsc, Ch('x')}, {esc, Key::Extended(45)}},
      {"Esc and a character Alt has no code for",
       {kEsc, Ch(','), kEsc, Ch(U'é')},
       {esc, Key::Char(','), esc, Key::Char(0x82)}},
      {"Esc and a key ncurses named", {kEsc, Named("KEY_UP")}, {esc, up}},
      {"Esc, then a letter after a pause", {kEsc, Pause(30), Ch('x')}, {esc, Key::Char('x')}},

      {"Esc O alone: Alt-O", {kEsc, Ch('O'), kNothing}, {alt_o}},
      {"the keypad in application mode",
       Join({{kEsc},
             Text("Op"),
             {kEsc},
             Text("OM"),
             {kEsc},
             Text("Ok"),
             {kEsc},
             Text("OX"),
             {kEsc},
             Text("Oy")}),
       {Key::Char('0'), Key::Char(13), Key::Char('+'), Key::Char('='), Key::Char('9')}},
      {"Esc O and a final nobody named: dropped whole",
       Join({{kEsc}, Text("OZa")}),
       {Key::Char('a')}},
      {"Esc O, then Esc", {kEsc, Ch('O'), kEsc, kNothing}, {alt_o, esc}},
      {"Esc O, then a named key", {kEsc, Ch('O'), Named("KEY_UP")}, {alt_o, up}},

      {"a control sequence ncurses does not know: dropped whole",
       Join({{kEsc}, Text("[200~a"), {kEsc}, Text("[1;5Ab")}),
       {Key::Char('a'), Key::Char('b')}},
      {"its rest arriving apart, within the gap",
       Join({{kEsc},
             Text("[1"),
             {kNothing, Pause(20)},
             Text(";5"),
             {kNothing, Pause(20)},
             Text("Hc")}),
       {Key::Char('c')}},
      {"after a longer pause input begins afresh",
       Join({{kEsc}, Text("[1"), {kNothing, Pause(30)}, Text("A")}),
       {Key::Char('A')}},
      {"cut short by a named key",
       Join({{kEsc}, Text("[1"), {Named("KEY_DOWN")}}),
       {Key::Extended(scan::kDown)}},
      {"cut short by Esc", Join({{kEsc}, Text("[1"), {kEsc, kNothing}}), {esc}},
      {"one longer than 64 bytes is given up, the rest typed",
       Join({{kEsc}, Text("[" + std::string(66, '1'))}),
       {Key::Char('1'), Key::Char('1')}},
  };
  // The decoded and expected keys are compared as text, and the message names the failing case by
  // its label.
  for (const Case& c : cases) {
    EXPECT_EQ(Shown(Decode(c.inputs)), Shown(c.keys)) << c.what;
  }
}

}  // namespace
}  // namespace platform::terminal
