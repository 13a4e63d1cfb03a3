// LIST: a full-screen viewer of one text file. Row 1 is the status line (the file's name and the
// position), rows 2-25 show the text. Up, Down, PgUp, PgDn, Home, End, Left and Right move; Esc,
// Q, X, F10 and Alt-X leave.
#pragma once

#include <string>

#include "platform/key.h"
#include "platform/pc.h"
#include "text_document.h"

namespace outside {

class ListViewer {
 public:
  static constexpr int kTextRows = 24;
  static constexpr size_t kSideStep = 8;        // columns a Left or Right moves
  static constexpr uint8_t kStatusAttr = 0x70;  // black on white
  static constexpr uint8_t kTextAttr = 0x07;    // white on black

  ListViewer(const TextDocument& document, std::string shown_name)
      : document_(document), shown_name_(std::move(shown_name)) {}

  void Draw(platform::VideoMemory& video) const;
  // Applies one key; false when it leaves the viewer.
  bool Handle(platform::Key key);

  size_t top() const { return top_; }
  size_t left() const { return left_; }

 private:
  size_t LastTop() const;
  std::string StatusText() const;

  const TextDocument& document_;
  std::string shown_name_;
  size_t top_ = 0;   // first line shown (0-based)
  size_t left_ = 0;  // first column shown (0-based)
};

// Shows the document until a leaving key; the keys come from the installed PC.
void RunListViewer(platform::Pc& pc, const TextDocument& document, const std::string& shown_name);

}  // namespace outside
