#include <poll.h>
#include <time.h>

#include <cmath>

#include "platform/clock.h"
#include "platform/end_signal.h"

namespace platform {

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

double SystemClock::Now() const {
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
  return elapsed.count() * kTicksPerSecond;
}

void SystemClock::Wait(double ticks) {
  if (!(ticks > 0)) return;
  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  double seconds = ticks / kTicksPerSecond;
  double whole = std::floor(seconds);
  deadline.tv_sec += static_cast<time_t>(whole);
  deadline.tv_nsec += static_cast<long>((seconds - whole) * 1e9);
  if (deadline.tv_nsec >= 1000000000L) {
    deadline.tv_sec += 1;
    deadline.tv_nsec -= 1000000000L;
  }
  // In the leave routine after a hangup or TERM, nothing waits any more.
  if (EndSignalTaken()) return;
  for (;;) {
    LeaveIfEndSignalled();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    timespec left{deadline.tv_sec - now.tv_sec, deadline.tv_nsec - now.tv_nsec};
    if (left.tv_nsec < 0) {
      left.tv_sec -= 1;
      left.tv_nsec += 1000000000L;
    }
    if (left.tv_sec < 0) return;
    // Sleeps to the deadline unless a hangup or TERM wakes it (no descriptor: a plain sleep).
    pollfd wake{EndSignalFd(), POLLIN, 0};
    if (ppoll(&wake, 1, &left, nullptr) == 0) return;
  }
}

}  // namespace platform
