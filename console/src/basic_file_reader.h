// The reading side of BASIC's file statements: lines and INPUT # items from an open file, read
// ahead in blocks.
#pragma once

#include <string>

#include "console/basic_files.h"
#include "platform/dos_file_system.h"

namespace console {

class FileReader {
 public:
  explicit FileReader(platform::DosFile& file) : file_(file) {}

  // No byte left (a read error counts as the end).
  bool AtEnd();
  // LINE INPUT #: up to CR LF, LF, CR or the end of the file; the line end is consumed.
  FileError ReadLine(std::string& line);
  // INPUT # of a string item (see InputFrom in basic_files.h).
  FileError ReadStringItem(std::string& item, TrailingBlanks trailing);
  // INPUT # of an integer item.
  FileError ReadIntegerItem(int& item);
  // Everything left, up to a Ctrl-Z or the end, in large blocks.
  FileError ReadRest(std::string& bytes);

 private:
  // The next byte without taking it; -1 at the end.
  int Peek();
  void Take() { ++position_; }
  // Consumes one line end (CR LF, CR or LF) if one is next.
  void TakeLineEnd();
  // Skips blanks and line ends ahead of an item; false when the file ends first.
  bool SkipToItem();
  // Skips blanks, then one comma or line end: what ends an item after its text.
  void TakeItemEnd();

  platform::DosFile& file_;
  std::string buffer_;
  size_t position_ = 0;
  bool read_failed_ = false;
  bool ended_by_marker_ = false;  // a Ctrl-Z was met
};

}  // namespace console
