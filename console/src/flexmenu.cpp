// The scroll-bar menu engine. One call is one Menu: the geometry fixed when it is drawn, and the
// window state the keys move.
//
// Invariants between keys: 1 <= first_ <= selection_ <= last_ <= n_; last_ - first_ + 1 = lines_;
// the bar row is top_ + selection_ - first_ + 1; tag_count_ is the number of tagged entries.
#include "console/flexmenu.h"

#include <algorithm>

#include "console/toolkit.h"
#include "platform/cp437.h"

namespace console {
namespace {

using platform::Key;

constexpr int kLowestRow = 23;       // the frame's bottom never passes this row
constexpr int kMovedTopRow = 8;      // where a frame that would pass it starts instead
constexpr int kFirstInnerScan = 70;  // extended keys 70..84 stay inside the menu
constexpr int kLastInnerScan = 84;

// The first character of an item after its leading blanks, or -1 for a blank item.
int FirstLetter(const std::string& item) {
  auto at = item.find_first_not_of(' ');
  return at == std::string::npos ? -1 : static_cast<unsigned char>(item[at]);
}

class Menu {
 public:
  Menu(const Table<std::string>& items, int top, int left, int normal, int bar, Table<int>& tags,
       bool tagging, int tag_limit)
      : items_(items),
        tags_(tags),
        n_(items.upper()),
        left_(left),
        normal_(normal),
        bar_(bar),
        tagging_(tagging),
        tag_limit_(tag_limit) {
    lines_ = std::min(n_, kMenuWindowLines);
    top_ = top;
    bottom_ = n_ <= kMenuWindowLines ? top + n_ + 1 : top + kMenuWindowLines + 1;
    if (bottom_ > kLowestRow) {
      bottom_ = kLowestRow;
      top_ = kMovedTopRow;
    }
    int longest = 0;
    for (int i = 1; i <= n_; ++i) longest = std::max(longest, static_cast<int>(items_[i].size()));
    right_ = left_ + longest + 7;
    if (tagging_)
      for (int i = std::max(1, tags_.lower()); i <= tags_.upper(); ++i)
        tag_count_ += tags_[i] != 0 ? 1 : 0;
  }

  int top() const { return top_; }

  void Draw(const std::string& title) {
    DrawFrame(top_, left_, bottom_, right_, kBoxDouble, normal_);
    if (!title.empty()) {
      int column = left_ + (right_ - left_) / 2 - static_cast<int>(title.size()) / 2 - 1;
      FastPrint("[ " + title + " ]", top_, column, normal_);
    }
    for (int k = 1; k <= lines_; ++k) WriteItem(k, top_ + k);
    selection_ = first_ = 1;
    last_ = lines_;
    PaintBar();
    DrawDownArrow();
  }

  // Reads keys until one ends the menu; returns the result and sets key.
  int Run(int& key) {
    for (;;) {
      Key pressed = WaitKey();
      if (pressed.extended()) {
        if (pressed.scan < kFirstInnerScan || pressed.scan > kLastInnerScan) {
          key = pressed.scan;
          return selection_;
        }
        Move(pressed.scan);
      } else if (pressed.ch == platform::ascii::kEnter) {
        return selection_;
      } else if (pressed.ch == platform::ascii::kEsc) {
        key = platform::ascii::kEsc;
        return 0;
      } else if (pressed.ch == platform::ascii::kTab || pressed.ch == platform::ascii::kSpace) {
        if (tagging_) ToggleTag();
      } else if (pressed.ch > platform::ascii::kSpace) {
        Search(pressed.ch);
      }
      PaintBar();
      DrawUpArrow();
      DrawDownArrow();
    }
  }

 private:
  int BarRow() const { return top_ + selection_ - first_ + 1; }
  bool Tagged(int item) const { return tagging_ && tags_[item] != 0; }

  // The item's line: two blanks and the text from column left + 2, its tag symbols when tagged.
  // `tail` adds the blanks a rolled-in line ends with.
  void WriteItem(int item_index, int row, bool tail = false) {
    std::string line = "  " + items_[item_index];
    if (tail) line += "  ";
    FastPrint(line, row, left_ + 2, normal_);
    if (Tagged(item_index)) DrawTagSymbols(row);
  }

  void DrawTagSymbols(int row) {
    FastPrint(std::string(1, cp437::kGuillemetRight), row, left_ + 2, normal_);
    FastPrint(std::string(1, cp437::kGuillemetLeft), row, right_ - 2, normal_);
  }

  void PaintBar() { PaintRegion(BarRow(), left_ + 1, BarRow(), right_ - 1, bar_); }
  void RemoveBar() { PaintRegion(BarRow(), left_ + 1, BarRow(), right_ - 1, normal_); }

  void DrawArrow(int row, bool more, char arrow) {
    if (more)
      FastPrint(std::string(1, arrow), row, right_, bar_);
    else
      FastPrint(std::string(1, cp437::kDoubleVertical), row, right_, normal_);
  }
  void DrawUpArrow() { DrawArrow(top_ + 1, first_ > 1, cp437::kArrowUp); }
  void DrawDownArrow() { DrawArrow(bottom_ - 1, last_ < n_, cp437::kArrowDown); }

  // One roll step: one window scroll and the one line that comes in. The selection is on the line
  // rolled towards, so it moves with the window and the bar row stays.
  void RollForward() {
    ScrollWindowUp(top_ + 1, left_ + 1, bottom_ - 1, right_ - 1, normal_, 1);
    WriteItem(last_ + 1, bottom_ - 1, /*tail=*/true);
    ++first_, ++last_, ++selection_;
  }
  void RollBack() {
    ScrollWindowDown(top_ + 1, left_ + 1, bottom_ - 1, right_ - 1, normal_, 1);
    WriteItem(first_ - 1, top_ + 1, /*tail=*/true);
    --first_, --last_, --selection_;
  }

  void EdgeBeep() { Sound(kEdgeBeepHz, kEdgeBeepTicks); }

  // The movement keys. At the end of the list Up, Down, PgUp and PgDn beep and Home and End do
  // nothing; otherwise the bar is taken off and the key loop paints it again where it went.
  void Move(int scan) {
    using namespace platform::scan;
    switch (scan) {
      case kUp:
      case kPgUp:
        if (selection_ == 1) return EdgeBeep();
        break;
      case kDown:
      case kPgDn:
        if (selection_ == n_) return EdgeBeep();
        break;
      case kHome:
        if (selection_ == 1) return;
        break;
      case kEnd:
        if (selection_ == n_) return;
        break;
      default: return;  // Left, Right, Ins, Del and the rest of 70..84 do nothing
    }
    RemoveBar();
    switch (scan) {
      case kUp: selection_ > first_ ? void(--selection_) : RollBack(); break;
      case kDown: selection_ < last_ ? void(++selection_) : RollForward(); break;
      case kPgUp: PageUp(); break;
      case kPgDn: PageDown(); break;
      case kHome: GoHome(); break;
      case kEnd: GoEnd(); break;
    }
  }

  void PageUp() {
    if (selection_ > first_) {
      selection_ = first_;
      return;
    }
    int target = std::max(1, first_ - kMenuWindowLines);
    while (first_ > target) RollBack();
  }
  void PageDown() {
    if (selection_ < last_) {
      selection_ = last_;
      return;
    }
    int target = std::min(n_, last_ + kMenuWindowLines);
    while (last_ < target) RollForward();
  }
  void GoHome() {
    selection_ = first_;
    while (first_ > 1) RollBack();
  }
  void GoEnd() {
    selection_ = last_;
    while (last_ < n_) RollForward();
  }

  // The item whose first letter is c, searched cyclically from the one after the selection;
  // 0 when none. `wrapped` tells whether the search went on from item 1 to find it.
  int FindFrom(int c, bool& wrapped) const {
    for (int step = 1; step <= n_; ++step) {
      int i = (selection_ - 1 + step) % n_ + 1;
      if (FirstLetter(items_[i]) == c) {
        wrapped = i <= selection_;
        return i;
      }
    }
    return 0;
  }

  // The letter search: exact case first, then the upper-case form of a..z. Unless the exact
  // search found an item after the selection, the list returns to the top as with Home first.
  void Search(int c) {
    bool wrapped = false;
    int found = FindFrom(c, wrapped);
    if (found == 0 && c >= 'a' && c <= 'z') {
      found = FindFrom(c - 'a' + 'A', wrapped);
      wrapped = true;
    }
    if (found == 0) {
      Sound(kSearchBeepHz, kSearchBeepTicks);
      return;
    }
    RemoveBar();
    if (wrapped) GoHome();
    if (found <= last_) {
      selection_ = found;
      return;
    }
    selection_ = last_;
    while (last_ < found) RollForward();
  }

  void ToggleTag() {
    int& tag = tags_[selection_];
    if (tag != 0) {
      tag = 0;
      --tag_count_;
      std::string line = "   " + items_[selection_];
      line.resize(right_ - left_ - 1, ' ');
      FastPrint(line, BarRow(), left_ + 1, normal_);
    } else if (tag_count_ < tag_limit_) {
      tag = 1;
      ++tag_count_;
      DrawTagSymbols(BarRow());
    } else {
      Sound(kLimitBuzzHz, kLimitBuzzTicks);
    }
  }

  const Table<std::string>& items_;
  Table<int>& tags_;
  int n_;
  int lines_ = 0;
  int top_ = 0, bottom_ = 0, left_, right_ = 0;
  int normal_, bar_;
  bool tagging_;
  int tag_limit_;
  int tag_count_ = 0;
  int selection_ = 1, first_ = 1, last_ = 1;
};

}  // namespace

int ScrollBarMenu(const Table<std::string>& items, int& top, int left, int normal, int bar,
                  const std::string& title, Table<int>& tags, int& key) {
  const int tag_limit = key;
  const bool tagging = key != 0;
  key = 0;
  const int n = items.upper();
  if (n < 1) return 0;
  // Every item needs its tag entry; a shorter table would be read and written past its end.
  if (tagging && (tags.lower() > 1 || tags.upper() < n)) return 0;
  Menu menu(items, top, left, normal, bar, tags, tagging, tag_limit);
  top = menu.top();
  menu.Draw(title);
  return menu.Run(key);
}

}  // namespace console
