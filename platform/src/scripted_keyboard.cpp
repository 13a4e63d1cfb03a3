/*
 * Buffered keys come first; a wait then takes the script, and with both empty runs the exhaustion
 * callback and throws KeyScriptExhausted.
 */
#include "platform/keyboard.h"

namespace platform {

void ScriptedKeyboard::Type(std::string_view chars) {
  // Each byte becomes its own character key.
  for (char c : chars) Type(Key::Char(static_cast<uint8_t>(c)));
}

Key ScriptedKeyboard::WaitForKey() {
  if (auto key = PollForKey()) return *key;
  if (script_.empty()) {
    if (on_exhausted_) on_exhausted_();
    throw KeyScriptExhausted{};
  }
  Key key = script_.front();
  script_.pop_front();
  return key;
}

std::optional<Key> ScriptedKeyboard::PollForKey() {
  if (buffer_.empty()) return std::nullopt;
  Key key = buffer_.front();
  buffer_.pop_front();
  return key;
}

}  // namespace platform
