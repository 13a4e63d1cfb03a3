// A whole PC without a terminal: video memory read directly, scripted keys, a fake clock, a
// recording speaker and a scripted child runner (a test plays the command interpreter's child).
// Tests and benchmarks run the programs on it in-process; one that wants real children installs
// a PtyChildRunner in pc().runner.
#pragma once

#include <memory>

#include "platform/pc.h"
#include "platform/scripted_child_runner.h"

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
  ScriptedChildRunner& runner() { return runner_; }

 private:
  VideoMemory video_;
  ScriptedKeyboard keyboard_;
  FakeClock clock_;
  RecordingSpeaker speaker_;
  NullDisplay display_;
  ScriptedChildRunner runner_;
  Pc pc_;
};

}  // namespace platform
