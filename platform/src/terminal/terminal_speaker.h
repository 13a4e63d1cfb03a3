// The speaker in a terminal: the terminal bell stands for a tone.
//
// A program plays melodies and sweeps of many short tones; ringing the bell for each would turn a
// 100-step sweep into a hundred bells. The bell rings at most once per kBellInterval ticks, and
// every tone's duration is waited all the same, so the program's timing is unchanged.
#pragma once

#include <functional>
#include <optional>

#include "platform/clock.h"
#include "platform/speaker.h"

namespace platform::terminal {

class TerminalSpeaker : public Speaker {
 public:
  static constexpr double kBellInterval = kTicksPerSecond / 2;

  TerminalSpeaker(Clock& clock, std::function<void()> ring_bell)
      : clock_(clock), ring_bell_(std::move(ring_bell)) {}

  void Sound(double hz, double ticks) override;

 private:
  Clock& clock_;
  std::function<void()> ring_bell_;
  std::optional<double> last_bell_;  // clock time of the last bell
};

}  // namespace platform::terminal
