// A whole PC without a terminal: video memory read directly, scripted keys, a fake clock and a
// recording speaker. Tests and benchmarks run the programs on it in-process.
#pragma once

#include <memory>

#include "platform/pc.h"

namespace platform {

class HeadlessPc {
 public:
  HeadlessPc();
  ~HeadlessPc();

  Pc& pc() { return pc_; }
  VideoMemory& video() { return video_; }
  ScriptedKeyboard& keys() { return keyboard_; }
  FakeClock& clock() { return clock_; }
  RecordingSpeaker& speaker() { return speaker_; }

 private:
  VideoMemory video_;
  ScriptedKeyboard keyboard_;
  FakeClock clock_;
  RecordingSpeaker speaker_;
  NullDisplay display_;
  Pc pc_;
};

}  // namespace platform
