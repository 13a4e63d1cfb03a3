#include "terminal_speaker.h"

namespace platform::terminal {
namespace {

// BASIC's SOUND plays 37 to 32766 Hz; 32767 (and anything outside the range) is a silent pause.
bool Audible(double hz) {
  return hz >= 37 && hz < 32767;
}

}  // namespace

void TerminalSpeaker::Sound(double hz, double ticks) {
  double now = clock_.Now();
  if (Audible(hz) && (!last_bell_ || now - *last_bell_ >= kBellInterval)) {
    ring_bell_();
    last_bell_ = now;
  }
  clock_.Wait(ticks);
}

}  // namespace platform::terminal
