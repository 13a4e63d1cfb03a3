// Where video memory is shown. The headless PC shows it nowhere; the terminal front end draws it.
#pragma once

#include <functional>

#include "platform/video_memory.h"

namespace platform {

class Display {
 public:
  virtual ~Display() = default;
  // Brings what the user sees up to date with video memory. Called whenever the program waits
  // (for a key or for time); cheap when nothing changed.
  virtual void Present(const VideoMemory& video) = 0;

  // How many of the screen's rows the user sees at once: all 25, or 24 on a terminal of 24 rows
  // (which shows rows 1-24, and rows 2-25 while row 25 is in use). A program that shows a text a
  // page at a time (LIST) fits its page to these rows and leaves the others blank, so nothing it
  // shows is out of view and paging skips no line.
  virtual int RowsShown() const { return VideoMemory::kRows; }
  // `changed` is called whenever RowsShown() changes (the terminal was resized), before the
  // screen is drawn again, so that such a program can lay its page out anew; an empty function
  // stops the calls. One at a time.
  virtual void OnRowsShownChange(std::function<void()> changed) { (void)changed; }
};

class NullDisplay : public Display {
 public:
  void Present(const VideoMemory&) override {}
};

}  // namespace platform
