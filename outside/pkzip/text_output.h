// The stand-ins' output. Their text is CP437, as on DOS. A terminal gets it as UTF-8 (the edge
// where CP437 becomes Unicode); a file or pipe gets the CP437 bytes, which is what ZOBRIK reads
// back from a redirected listing.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace outside {

class TextOutput {
 public:
  explicit TextOutput(FILE* stream);
  // Writes the text and a line end.
  void Line(std::string_view cp437_text);
  // Writes the text as it is (no line end), e.g. a question waiting for its answer.
  void Write(std::string_view cp437_text);
  void Flush() { std::fflush(stream_); }
  // True when every write so far reached the stream.
  bool ok() const { return ok_; }

 private:
  FILE* stream_;
  bool to_terminal_;
  bool ok_ = true;
  std::string buffer_;
};

// Progress and listings go to standard output; warnings and errors to standard error, after
// standard output has been flushed so that the two keep their order on a screen.
TextOutput& Out();
void Warn(std::string_view cp437_text);

}  // namespace outside
