/*
 * Runs LIST's full-screen view. RunListViewer loops: it draws the ListViewer into video memory,
 * reads a key and hands it to Handle, until a leave key or a shrunk file ends the loop. The viewer
 * keeps a top line and a left column. Downward moves go through ReachableTop, which has the
 * TextDocument cut lines only as far as the page needs. FollowRowsShown ties the count of text
 * rows to the display and redraws when it changes.
 */
#include "list_viewer.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace outside {
namespace {

using platform::Key;
namespace scan = platform::scan;

// Pads the whole row with blanks, so a shorter line leaves nothing of the one drawn before; text
// past kCols is dropped.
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

// Lays LIST's page out by the display's rows while it lives, also when a resize changes them.
class FollowRowsShown {
 public:
  FollowRowsShown(platform::Pc& pc, ListViewer& viewer) : pc_(pc), viewer_(viewer) {
    Fit();
    pc_.display->OnRowsShownChange([this] {
      Fit();
      viewer_.Draw(*pc_.video);
    });
  }
  ~FollowRowsShown() { pc_.display->OnRowsShownChange(nullptr); }
  FollowRowsShown(const FollowRowsShown&) = delete;
  FollowRowsShown& operator=(const FollowRowsShown&) = delete;

 private:
  // One row is the status line, so 25 rows shown leave 24 for text.
  void Fit() { viewer_.SetTextRows(static_cast<size_t>(pc_.display->RowsShown() - 1)); }

  platform::Pc& pc_;
  ListViewer& viewer_;
};

}  // namespace

size_t ListViewer::ReachableTop(size_t wanted) {
  const size_t count = document_.CutUntil(wanted + text_rows_);
  // With 10 text rows and a count of 100, wanting 95 gives min(95, 90) = 90, so the last page
  // stays full; a file shorter than a page keeps the top at 0.
  return std::min(wanted, count > text_rows_ ? count - text_rows_ : 0);
}

void ListViewer::SetTextRows(size_t rows) {
  // After the page grows, the top is pulled back so the page still reaches the file's end.
  text_rows_ = std::clamp<size_t>(rows, 1, kMostTextRows);
  top_ = ReachableTop(top_);
}

std::string ListViewer::StatusText() const {
  const size_t count = document_.line_count();
  const size_t last = std::min(count, top_ + text_rows_);
  const std::string total = document_.complete() ? std::to_string(count) : "?";
  char position[96];
  std::snprintf(position, sizeof position, "Lines %zu-%zu of %s  Col %zu ",
                count == 0 ? 0 : top_ + 1, last, total.c_str(), left_ + 1);
  std::string status = " LIST  " + shown_name_;
  const size_t width = platform::VideoMemory::kCols;
  const std::string right = position;
  // The position always shows; a long name gives way.
  if (status.size() + right.size() + 1 > width) status.resize(width - right.size() - 1);
  status.resize(width - right.size(), ' ');
  return status + right;
}

void ListViewer::Draw(platform::VideoMemory& video) const {
  // Every row up to kMostTextRows is written, with blanks past text_rows_, so rows a smaller page
  // no longer uses are cleared.
  for (size_t row = 0; row < kMostTextRows; ++row) {
    const std::string shown = row < text_rows_ ? ExpandTabs(document_.Line(top_ + row)) : "";
    const std::string_view visible =
        left_ < shown.size() ? std::string_view(shown).substr(left_) : std::string_view();
    PutText(video, static_cast<int>(row) + 2, visible, kTextAttr);
  }
  // After the text: the lines drawn are cut, so the position is known.
  PutText(video, 1, StatusText(), kStatusAttr);
  video.ShowCursor(false);
}

bool ListViewer::Handle(Key key) {
  if (IsLeaveKey(key)) return false;
  // Other plain keys do nothing but keep the viewer running.
  if (!key.extended()) return true;
  switch (key.scan) {
    case scan::kUp: top_ = top_ > 0 ? top_ - 1 : 0; break;
    case scan::kDown: top_ = ReachableTop(top_ + 1); break;
    case scan::kPgUp: top_ = top_ > text_rows_ ? top_ - text_rows_ : 0; break;
    case scan::kPgDn: top_ = ReachableTop(top_ + text_rows_); break;
    case scan::kHome:
      top_ = 0;
      left_ = 0;
      break;
    case scan::kEnd:
      // CutAll gets the key-waiting check; if the document is still incomplete afterwards, the top
      // stays where it was.
      document_.CutAll(key_waiting_);
      if (document_.complete()) top_ = ReachableTop(document_.line_count());
      break;
    case scan::kLeft: left_ = left_ > kSideStep ? left_ - kSideStep : 0; break;
    // No bound on the right: past a line's end the row just shows blank.
    case scan::kRight: left_ += kSideStep; break;
    default: break;
  }
  return true;
}

ListEnd RunListViewer(platform::Pc& pc, TextDocument& document, const std::string& shown_name) {
  ListViewer viewer(document, shown_name);
  const FollowRowsShown follow(pc, viewer);
  std::optional<Key> typed;  // a key that stopped a long End, handled next
  // A key polled during a long End is kept in typed and handled on the next pass, not lost.
  viewer.SetKeyWaiting([&pc, &typed] {
    if (!typed) typed = pc.PollKey();
    return typed.has_value();
  });
  for (;;) {
    viewer.Draw(*pc.video);
    // Checked after each draw; a lost document ends the view with kFileShrank instead of waiting
    // for a key.
    if (document.lost()) return ListEnd::kFileShrank;
    const Key key = typed ? *typed : pc.WaitKey();
    typed.reset();
    if (!viewer.Handle(key)) return ListEnd::kLeft;
  }
}

}  // namespace outside
