// The PC timer: ticks of 1/18.2 second.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace platform {

inline constexpr double kTicksPerSecond = 18.2;

class Clock {
 public:
  virtual ~Clock() = default;
  // Ticks since the clock started.
  virtual double Now() const = 0;
  // Returns once the given number of ticks has passed. Sleeps; never spins.
  virtual void Wait(double ticks) = 0;
};

// The host's monotonic clock; waits sleep to an absolute deadline, so a signal that interrupts
// the sleep does not lengthen the wait. A hangup or TERM (platform/end_signal.h) ends it early by
// throwing LeaveRequested.
class SystemClock : public Clock {
 public:
  SystemClock();
  double Now() const override;
  void Wait(double ticks) override;

 private:
  std::chrono::steady_clock::time_point start_;
};

// A clock for tests: time advances at once by exactly what is waited, and every wait is recorded.
class FakeClock : public Clock {
 public:
  double Now() const override { return now_; }
  void Wait(double ticks) override {
    waits_.push_back(ticks);
    now_ += ticks;
  }
  void Advance(double ticks) { now_ += ticks; }
  const std::vector<double>& waits() const { return waits_; }
  void ClearWaits() { waits_.clear(); }

 private:
  double now_ = 0;
  std::vector<double> waits_;
};

}  // namespace platform
