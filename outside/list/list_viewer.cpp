#include "list_viewer.h"

#include <algorithm>
#include <cstdio>

namespace outside {
namespace {

using platform::Key;
namespace scan = platform::scan;

void PutText(platform::VideoMemory& video, int row, std::string_view text, uint8_t attr) {
  for (int col = 1; col <= platform::VideoMemory::kCols; ++col) {
    const size_t i = static_cast<size_t>(col - 1);
    const char ch = i < text.size() ? text[i] : ' ';
    video.Put(row, col, platform::Cell{static_cast<uint8_t>(ch), attr});
  }
}

bool IsLeaveKey(Key key) {
  if (key.extended()) return key.scan == scan::kF10 || key.scan == platform::AltLetterScan('x');
  return key.ch == 27 || key.ch == 'q' || key.ch == 'Q' || key.ch == 'x' || key.ch == 'X';
}

}  // namespace

size_t ListViewer::LastTop() const {
  const size_t count = document_.line_count();
  return count > kTextRows ? count - kTextRows : 0;
}

std::string ListViewer::StatusText() const {
  const size_t count = document_.line_count();
  const size_t last = std::min(count, top_ + kTextRows);
  char position[96];
  std::snprintf(position, sizeof position, "Lines %zu-%zu of %zu  Col %zu ",
                count == 0 ? 0 : top_ + 1, last, count, left_ + 1);
  std::string status = " LIST  " + shown_name_;
  const size_t width = platform::VideoMemory::kCols;
  const std::string right = position;
  // The position always shows; a long name gives way.
  if (status.size() + right.size() + 1 > width) status.resize(width - right.size() - 1);
  status.resize(width - right.size(), ' ');
  return status + right;
}

void ListViewer::Draw(platform::VideoMemory& video) const {
  PutText(video, 1, StatusText(), kStatusAttr);
  for (int row = 0; row < kTextRows; ++row) {
    const std::string shown = ExpandTabs(document_.Line(top_ + row));
    const std::string_view visible =
        left_ < shown.size() ? std::string_view(shown).substr(left_) : std::string_view();
    PutText(video, row + 2, visible, kTextAttr);
  }
  video.ShowCursor(false);
}

bool ListViewer::Handle(Key key) {
  if (IsLeaveKey(key)) return false;
  if (!key.extended()) return true;
  switch (key.scan) {
    case scan::kUp: top_ = top_ > 0 ? top_ - 1 : 0; break;
    case scan::kDown: top_ = std::min(top_ + 1, LastTop()); break;
    case scan::kPgUp: top_ = top_ > kTextRows ? top_ - kTextRows : 0; break;
    case scan::kPgDn: top_ = std::min(top_ + kTextRows, LastTop()); break;
    case scan::kHome:
      top_ = 0;
      left_ = 0;
      break;
    case scan::kEnd: top_ = LastTop(); break;
    case scan::kLeft: left_ = left_ > kSideStep ? left_ - kSideStep : 0; break;
    case scan::kRight: left_ += kSideStep; break;
    default: break;
  }
  return true;
}

void RunListViewer(platform::Pc& pc, const TextDocument& document, const std::string& shown_name) {
  ListViewer viewer(document, shown_name);
  do {
    viewer.Draw(*pc.video);
  } while (viewer.Handle(pc.WaitKey()));
}

}  // namespace outside
