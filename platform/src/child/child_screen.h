// The child's terminal: libvterm interprets what the child writes, and every cell it changes is
// copied into video memory as a CP437 character and a DOS attribute. Also turns DOS keys into the
// xterm sequences the child expects.
#pragma once

#include <vterm.h>

#include <bitset>
#include <string>
#include <string_view>

#include "platform/key.h"
#include "platform/video_memory.h"
#include "vterm_input_guard.h"

namespace platform {

class ChildScreen {
 public:
  // Starts from what video memory shows, with the cursor where it stands and the colour under the
  // cursor as the pen: on DOS a child writes over the screen it finds, and CLS keeps that colour.
  explicit ChildScreen(VideoMemory& video);
  ~ChildScreen();
  ChildScreen(const ChildScreen&) = delete;
  ChildScreen& operator=(const ChildScreen&) = delete;

  // Interprets the child's output (UTF-8 and xterm sequences) and updates video memory.
  void Feed(std::string_view bytes);
  // The bytes an xterm sends for this key (honouring the child's cursor-key mode).
  std::string KeyBytes(Key key);

 private:
  static int OnDamage(VTermRect rect, void* self);
  static int OnTermProp(VTermProp prop, VTermValue* value, void* self);
  static void OnOutput(const char* bytes, size_t length, void* self);
  void CopyDamagedCells();
  Cell CellAt(int row, int col);

  VideoMemory& video_;
  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  std::bitset<VideoMemory::kCells> damaged_;
  std::string key_bytes_;
  VtermInputGuard guard_;
};

// The xterm SGR sequence that selects a DOS attribute (public for the seeding and its tests).
std::string AttributeSgr(uint8_t attr);

}  // namespace platform
