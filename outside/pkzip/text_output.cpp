#include "text_output.h"

#include <unistd.h>

#include "platform/cp437_unicode.h"

namespace outside {

TextOutput::TextOutput(FILE* stream) : stream_(stream), to_terminal_(isatty(fileno(stream)) == 1) {}

void TextOutput::Write(std::string_view cp437_text) {
  if (to_terminal_) {
    buffer_ = platform::Cp437ToUtf8(cp437_text);
    cp437_text = buffer_;
  }
  if (std::fwrite(cp437_text.data(), 1, cp437_text.size(), stream_) != cp437_text.size()) {
    ok_ = false;
  }
}

void TextOutput::Line(std::string_view cp437_text) {
  Write(cp437_text);
  if (std::fputs(to_terminal_ ? "\n" : "\r\n", stream_) == EOF) ok_ = false;
}

TextOutput& Out() {
  static TextOutput out(stdout);
  return out;
}

void Warn(std::string_view cp437_text) {
  static TextOutput err(stderr);
  Out().Flush();
  err.Line(cp437_text);
  err.Flush();
}

}  // namespace outside
