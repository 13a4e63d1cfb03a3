// The PC under the programs: the devices that console/, zobrik/ and qelsetup/ use, and the one
// machine that is installed at a time.
//
// Programs reach the hardware the way DOS programs do, through a single machine that is always
// there. The program's main() (or a test) installs a machine with PcScope; CurrentPc() then gives
// it to every operation. One machine is installed at a time; tests run one after another.
#pragma once

#include <cassert>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/video_memory.h"

namespace platform {

class Printer;        // LPT1 (printer.h)
class DosFileSystem;  // drives, DOS paths and files (dos_file_system.h)
class ChildRunner;    // the command interpreter's child programs (child_runner.h)

struct Pc {
  VideoMemory* video = nullptr;
  Keyboard* keyboard = nullptr;
  Clock* clock = nullptr;
  Speaker* speaker = nullptr;
  Display* display = nullptr;
  Printer* printer = nullptr;
  DosFileSystem* dos = nullptr;
  ChildRunner* runner = nullptr;

  // Shows the screen as it stands, then blocks until a key arrives.
  Key WaitKey();
  // A key already waiting, if any. Does not update the display and never blocks.
  std::optional<Key> PollKey() { return keyboard->Poll(); }
  // Shows the screen as it stands, then sleeps the given ticks.
  void WaitTicks(double ticks);
  void Sound(double hz, double ticks);
  void Present() { display->Present(*video); }
};

Pc& CurrentPc();
bool HasCurrentPc();

// Installs a machine for the lifetime of the scope and puts the previous one back afterwards.
class PcScope {
 public:
  explicit PcScope(Pc& pc);
  ~PcScope();
  PcScope(const PcScope&) = delete;
  PcScope& operator=(const PcScope&) = delete;

 private:
  Pc* previous_;
};

}  // namespace platform
