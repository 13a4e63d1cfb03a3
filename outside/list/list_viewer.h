// LIST: a full-screen viewer of one text file. Row 1 is the status line (the file's name and the
// position: "Lines 1-24 of 100", with "?" for the count until the document has been cut to its
// end), the rows below it show the text: rows 2-25, or rows 2-24 when the user sees only 24 rows
// of the screen (row 25 then stays blank), so that every line shown is in view and a page is what
// the user saw. Up, Down, PgUp, PgDn, Home, End, Left and Right move; Esc, Q, X, F10 and Alt-X
// leave.
#pragma once

#include <functional>
#include <string>

#include "platform/key.h"
#include "platform/pc.h"
#include "text_document.h"

namespace outside {

class ListViewer {
 public:
  static constexpr size_t kMostTextRows = 24;
  static constexpr size_t kSideStep = 8;        // columns a Left or Right moves
  static constexpr uint8_t kStatusAttr = 0x70;  // black on white
  static constexpr uint8_t kTextAttr = 0x07;    // white on black

  ListViewer(TextDocument& document, std::string shown_name)
      : document_(document), shown_name_(std::move(shown_name)) {}

  // End on a large file cuts it whole; `key_waiting` is asked now and then meanwhile, and a key
  // typed stops the End where the view stood (the key is then handled as usual).
  void SetKeyWaiting(std::function<bool()> key_waiting) { key_waiting_ = std::move(key_waiting); }

  // The rows of text below the status line (at most kMostTextRows): the rows the user sees, less
  // the status line. The view moves back where needed to keep the page full.
  void SetTextRows(size_t rows);
  size_t text_rows() const { return text_rows_; }

  void Draw(platform::VideoMemory& video) const;
  // Applies one key; false when it leaves the viewer.
  bool Handle(platform::Key key);

  size_t top() const { return top_; }
  size_t left() const { return left_; }

 private:
  // The nearest top line to `wanted` that still fills the screen, cutting as far as that needs.
  size_t ReachableTop(size_t wanted);
  std::string StatusText() const;

  TextDocument& document_;
  std::string shown_name_;
  size_t text_rows_ = kMostTextRows;
  size_t top_ = 0;   // first line shown (0-based)
  size_t left_ = 0;  // first column shown (0-based)
  std::function<bool()> key_waiting_;
};

enum class ListEnd {
  kLeft,        // a leaving key
  kFileShrank,  // the mapped file was cut short under the view: what followed was no text
};

// Shows the document until a leaving key, or until the document is lost(); the keys come from the
// installed PC, the rows the user sees from its display (following its changes).
ListEnd RunListViewer(platform::Pc& pc, TextDocument& document, const std::string& shown_name);

}  // namespace outside
