// Keyboard, timer and speaker operations of the toolkit.
#include "console/toolkit.h"
#include "platform/pc.h"

namespace console {

void WaitSeconds(int n) {
  // The toolkit takes 18 ticks as one second.
  if (n > 0) platform::CurrentPc().WaitTicks(18.0 * n);
}

void FlushKeyboard() {
  auto& pc = platform::CurrentPc();
  while (pc.PollKey()) {
  }
}

Key WaitKey() {
  return platform::CurrentPc().WaitKey();
}

std::optional<Key> InKey() {
  return platform::CurrentPc().PollKey();
}

void Sound(double hz, double ticks) {
  platform::CurrentPc().Sound(hz, ticks);
}

void SweepTone() {
  constexpr int kSteps = 100;
  constexpr double kFrom = 1345, kTo = 3572;
  for (int step = 0; step < kSteps; ++step)
    Sound(kFrom + (kTo - kFrom) * step / (kSteps - 1), 0.05);
}

}  // namespace console
