#include <time.h>

#include <cerrno>
#include <cmath>

#include "platform/clock.h"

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
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

}  // namespace platform
