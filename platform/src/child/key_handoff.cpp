#include "key_handoff.h"

#include <errno.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>

namespace platform {
namespace {

using std::chrono::milliseconds;

// A key written to the terminal reaches its input queue a moment later: until then an empty
// queue proves nothing.
constexpr milliseconds kSettle{10};
// Longer than a program's wait for the rest of a key sequence after an Esc (25 ms for the
// programs of this PC) with room to spare for a loaded machine.
constexpr milliseconds kAfterEscape{150};
// Where the system does not tell whether the child reads: how long the terminal stays in line
// mode, its child silent, before keys are handed to it.
constexpr milliseconds kLineModeGrace{150};
// Looking again while a key waits: soon at first, then less and less often.
constexpr milliseconds kFirstLook{5};
constexpr milliseconds kLastLook{80};
// Handed keys remembered for reading back; a child that read none of them for this long is not
// waiting for keys anyway.
constexpr size_t kRemembered = 64;

// Bytes as the terminal stores them: with its usual input processing, CR arrives as LF.
std::string AsStored(std::string bytes) {
  std::replace(bytes.begin(), bytes.end(), '\r', '\n');
  return bytes;
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd out{fd, POLLOUT, 0};
      poll(&out, 1, static_cast<int>(kLastLook.count()));
      continue;
    }
    if (n <= 0) return;  // the terminal is gone; the key goes with it
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

std::optional<milliseconds> KeyHandoff::Serve(Clock::time_point now,
                                              Clock::time_point last_output) {
  if (outstanding_ && Taken(now)) outstanding_ = false;
  if (!outstanding_ && !held_.empty() && LineModeSettled(now, last_output)) {
    Hand(held_.front(), now);
    held_.pop_front();
    next_look_ = kFirstLook;
  }
  if (idle()) return std::nullopt;
  milliseconds look = next_look_;
  next_look_ = std::min(next_look_ * 2, kLastLook);
  return look;
}

// The child has read everything handed (an unfinished line in line mode counts as taken: the
// queue counts whole lines only), and the waits after a key are over.
bool KeyHandoff::Taken(Clock::time_point now) {
  const milliseconds wait = outstanding_is_escape_ ? kAfterEscape : kSettle;
  if (now - handed_at_ < wait) return false;
  int queued = 0;
  if (ioctl(slave_, TIOCINQ, &queued) != 0) return true;  // no terminal to wait for
  if (queued != 0) return false;
  termios modes{};
  if (tcgetattr(slave_, &modes) == 0 && (modes.c_lflag & ICANON) == 0) handed_.clear();
  return true;
}

bool KeyHandoff::LineModeSettled(Clock::time_point now, Clock::time_point last_output) {
  termios modes{};
  if (tcgetattr(slave_, &modes) != 0 || (modes.c_lflag & ICANON) == 0) {
    line_mode_since_.reset();
    return true;
  }
  if (!line_mode_since_) line_mode_since_ = now;
  const auto settled_for = now - std::max(*line_mode_since_, last_output);
  switch (reader_.Ask()) {
    case InputWait::kWaiting: return true;
    case InputWait::kNotWaiting: return settled_for >= kNeverSeenWaiting;
    case InputWait::kUnknown: break;
  }
  return settled_for >= kLineModeGrace;
}

void KeyHandoff::Hand(Key key, Clock::time_point now) {
  std::string bytes = encode_(key);
  WriteAll(master_, bytes);
  handed_.push_back({key, std::move(bytes)});
  if (handed_.size() > kRemembered) handed_.pop_front();
  outstanding_ = true;
  outstanding_is_escape_ = key.Is(ascii::kEsc);
  handed_at_ = now;
}

// What is left in the terminal's input queue, whole lines or not: the terminal is put out of line
// mode (its child has ended) and read without waiting.
std::string KeyHandoff::UnreadBytes() {
  termios modes{};
  if (tcgetattr(slave_, &modes) != 0) return {};
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  modes.c_cc[VMIN] = 0;
  modes.c_cc[VTIME] = 0;
  tcsetattr(slave_, TCSANOW, &modes);
  std::string unread;
  char buffer[256];
  for (;;) {
    ssize_t n = read(slave_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    unread.append(buffer, static_cast<size_t>(n));
  }
  return unread;
}

// The handed keys whose bytes end the unread input, newest first, are the ones never read.
std::vector<Key> KeyHandoff::Untaken() {
  std::string unread = AsStored(UnreadBytes());
  size_t unread_keys = 0;
  for (auto handed = handed_.rbegin(); handed != handed_.rend(); ++handed) {
    std::string bytes = AsStored(handed->bytes);
    if (bytes.empty() || !unread.ends_with(bytes)) break;
    unread.resize(unread.size() - bytes.size());
    ++unread_keys;
  }
  std::vector<Key> keys;
  for (size_t i = handed_.size() - unread_keys; i < handed_.size(); ++i) {
    keys.push_back(handed_[i].key);
  }
  keys.insert(keys.end(), held_.begin(), held_.end());
  handed_.clear();
  held_.clear();
  outstanding_ = false;
  return keys;
}

}  // namespace platform
