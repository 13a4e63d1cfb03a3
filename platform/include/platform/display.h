// Where video memory is shown. The headless PC shows it nowhere; the terminal front end draws it.
#pragma once

#include "platform/video_memory.h"

namespace platform {

class Display {
 public:
  virtual ~Display() = default;
  // Brings what the user sees up to date with video memory. Called whenever the program waits
  // (for a key or for time); cheap when nothing changed.
  virtual void Present(const VideoMemory& video) = 0;
};

class NullDisplay : public Display {
 public:
  void Present(const VideoMemory&) override {}
};

}  // namespace platform
