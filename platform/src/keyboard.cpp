/*
 * Pushed-back keys are handed out before either Wait or Poll asks the underlying source.
 */
#include "platform/keyboard.h"

namespace platform {

Key Keyboard::Wait() {
  if (pushed_back_.empty()) return WaitForKey();
  Key key = pushed_back_.front();
  pushed_back_.pop_front();
  return key;
}

std::optional<Key> Keyboard::Poll() {
  if (pushed_back_.empty()) return PollForKey();
  Key key = pushed_back_.front();
  pushed_back_.pop_front();
  return key;
}

void Keyboard::PushBack(const std::vector<Key>& keys) {
  // Inserted at the front, so these keys come out before older pushed ones, in order.
  pushed_back_.insert(pushed_back_.begin(), keys.begin(), keys.end());
}

}  // namespace platform
