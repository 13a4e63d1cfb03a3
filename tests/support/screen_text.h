// Video memory as text, so a test states the expected row text and colours by hand.
#pragma once

#include <string>

#include "platform/video_memory.h"

namespace testing_support {

// The CP437 characters of one row, columns from..to (1-based, inclusive).
std::string RowText(const platform::VideoMemory& video, int row, int from = 1, int to = 80);
// The attribute of one cell.
int AttrAt(const platform::VideoMemory& video, int row, int col);
// True when every cell of the rectangle has this attribute.
bool AllAttr(const platform::VideoMemory& video, int top, int left, int bottom, int right,
             int attr);
// The whole screen in UTF-8, one numbered line a row, with the cursor: for failure messages.
std::string DumpScreen(const platform::VideoMemory& video);
// The attributes of one row as two hex digits a cell, for failure messages.
std::string DumpAttrs(const platform::VideoMemory& video, int row);

}  // namespace testing_support
