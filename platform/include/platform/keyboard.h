// The keyboard buffer, as DOS programs poll it.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/key.h"

namespace platform {

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Blocks until a key arrives. A real keyboard blocks in the operating system, never spins.
  Key Wait();
  // A key that is already waiting in the buffer, if any; never blocks.
  std::optional<Key> Poll();
  // For waiting on a child program and the keyboard at once: a descriptor that becomes readable
  // when a key may be waiting, or -1 when keys come only through Poll() and Wait() (a script).
  // Keys given back (PushBack) wait beside it, so whoever waits on it calls Poll() first.
  virtual int ReadableFd() const { return -1; }
  // True when keys come from a script that has none left, so that Wait() would end the session.
  virtual bool ScriptRanOut() const { return false; }

  // Gives keys back to the buffer, oldest first, ahead of everything typed since: a child program
  // ended without reading them, and DOS's keyboard buffer keeps them for the next reader.
  void PushBack(const std::vector<Key>& keys);
  size_t pushed_back() const { return pushed_back_.size(); }

 protected:
  // The device's own keys: Wait() and Poll() give these once no key given back is left.
  virtual Key WaitForKey() = 0;
  virtual std::optional<Key> PollForKey() = 0;

 private:
  std::deque<Key> pushed_back_;
};

// Thrown when a script runs out while the program still waits for a key: a test must end, not
// hang. Not derived from std::exception, so that no catch-all in program code swallows it.
struct KeyScriptExhausted {};

// Keys for tests. Keys given with Type() arrive one by one as the program waits for them; keys
// given with TypeAhead() are already in the buffer, so Poll() sees them and a flush discards them.
class ScriptedKeyboard : public Keyboard {
 public:
  // Called when the script is exhausted, before KeyScriptExhausted is thrown (a test reports the
  // screen here).
  void OnExhausted(std::function<void()> handler) { on_exhausted_ = std::move(handler); }

  void Type(Key key) { script_.push_back(key); }
  // Each byte a key of its own: "abc\r" types a, b, c and Enter.
  void Type(std::string_view chars);
  void TypeAhead(Key key) { buffer_.push_back(key); }

  // Keys not handed out yet, the ones given back included.
  size_t remaining() const { return script_.size() + buffer_.size() + pushed_back(); }
  bool ScriptRanOut() const override { return remaining() == 0; }

 private:
  Key WaitForKey() override;
  std::optional<Key> PollForKey() override;

  std::deque<Key> script_;
  std::deque<Key> buffer_;
  std::function<void()> on_exhausted_;
};

}  // namespace platform
