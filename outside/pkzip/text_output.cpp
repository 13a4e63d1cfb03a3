/*
 * Chooses one of two forms for each stream once, from fstat: CP437 with CR LF for a regular file,
 * UTF-8 with LF otherwise. Line for CP437 text converts it only when the stream takes UTF-8 and
 * the text is not plain ASCII. Line for HostText goes through ReportCp437 or DisplayableUtf8,
 * which escape controls and bytes that form no character. Any short write clears ok_ for good.
 */
#include "text_output.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/cp437_unicode.h"

namespace outside {
namespace {

bool IsAsciiControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7f;
}

void AppendByteEscape(std::string& out, unsigned char byte) {
  char escape[4];
  std::snprintf(escape, sizeof escape, "^%02X", byte);
  out += escape;
}

void AppendCodePointEscape(std::string& out, char32_t code_point) {
  char escape[16];
  std::snprintf(escape, sizeof escape, "^{%X}", static_cast<unsigned>(code_point));
  out += escape;
}

// The length of the UTF-8 character at `at`; 0 when the bytes there form none.
size_t CharacterLength(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // Lead bytes 0xC0, 0xC1, 0xF5 and above, and continuation bytes 0x80 to 0xBF give 0, so the
  // caller escapes them one byte at a time.
  const size_t length = lead < 0x80                   ? 1
                        : lead >= 0xc2 && lead < 0xe0 ? 2
                        : lead >= 0xe0 && lead < 0xf0 ? 3
                        : lead >= 0xf0 && lead < 0xf5 ? 4
                                                      : 0;
  if (length == 0 || at + length > text.size()) return 0;
  // The lead byte only gives the length; the bytes that follow are checked by IsValidUtf8 over
  // just this span.
  return platform::IsValidUtf8(text.substr(at, length)) ? length : 0;
}

char32_t CodePoint(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead;
  // The lead keeps its low bits: 0x7F >> 2 = 0x1F for two bytes. For C3 A9 that gives (0x03 << 6)
  // | 0x29 = 0xE9.
  char32_t code_point = lead & (0x7f >> character.size());
  for (size_t i = 1; i < character.size(); ++i) {
    code_point = (code_point << 6) | (static_cast<unsigned char>(character[i]) & 0x3f);
  }
  return code_point;
}

bool IsPlainAscii(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || IsAsciiControl(byte)) return false;
  }
  return true;
}

}  // namespace

std::string DisplayableUtf8(std::string_view utf8) {
  // With no byte above 127 and no control, there is nothing to escape and the text is returned
  // unchanged.
  if (IsPlainAscii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    const size_t length = CharacterLength(utf8, at);
    const auto byte = static_cast<unsigned char>(utf8[at]);
    if (length == 0 || (length == 1 && IsAsciiControl(byte))) {
      AppendByteEscape(out, byte);
      ++at;
      continue;
    }
    const std::string_view character = utf8.substr(at, length);
    const char32_t code_point = CodePoint(character);
    // C1 controls are valid UTF-8 but are shown as code points; C2 85 becomes ^{85}.
    if (code_point >= 0x80 && code_point < 0xa0) {
      AppendCodePointEscape(out, code_point);
    } else {
      out += character;
    }
    at += length;
  }
  return out;
}

std::string ReportCp437(std::string_view utf8) {
  if (IsPlainAscii(utf8)) return std::string(utf8);
  std::string out;
  // Text that is not UTF-8 is copied byte for byte, so its bytes above 127 stay as CP437, and only
  // its ASCII controls are escaped.
  if (!platform::IsValidUtf8(utf8)) {
    for (char c : utf8) {
      if (IsAsciiControl(static_cast<unsigned char>(c))) {
        AppendByteEscape(out, static_cast<unsigned char>(c));
      } else {
        out += c;
      }
    }
    return out;
  }
  for (size_t at = 0; at < utf8.size();) {
    const size_t length = CharacterLength(utf8, at);
    const char32_t code_point = CodePoint(utf8.substr(at, length));
    at += length;
    if (code_point < 0x80) {
      if (IsAsciiControl(static_cast<unsigned char>(code_point))) {
        AppendByteEscape(out, static_cast<unsigned char>(code_point));
      } else {
        out += static_cast<char>(code_point);
      }
      continue;
    }
    // Only bytes above 127: the control-code glyphs (a smiling face) would be controls in a file.
    const std::optional<uint8_t> byte = platform::UnicodeToCp437(code_point);
    if (byte && *byte >= 0x80) {
      out += static_cast<char>(*byte);
    } else {
      AppendCodePointEscape(out, code_point);
    }
  }
  return out;
}

TextOutput::Form FormFor(int fd) {
  struct stat info;
  // A failed fstat counts as not a regular file, so the stream gets UTF-8.
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return TextOutput::Form::kReport;
  return TextOutput::Form::kUtf8;
}

TextOutput::TextOutput(FILE* stream) : stream_(stream), form_(FormFor(fileno(stream))) {}

void TextOutput::Put(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) ok_ = false;
}

void TextOutput::EndLine() {
  if (std::fputs(form_ == Form::kReport ? "\r\n" : "\n", stream_) == EOF) ok_ = false;
}

void TextOutput::Line(std::string_view cp437_text) {
  if (form_ == Form::kUtf8 && !IsPlainAscii(cp437_text)) {
    // The converted text is kept in buffer_ so that the view stays valid through Put.
    buffer_ = platform::Cp437ToUtf8(cp437_text);
    cp437_text = buffer_;
  }
  Put(cp437_text);
  EndLine();
}

void TextOutput::Line(const HostText& text) {
  buffer_ = form_ == Form::kReport ? ReportCp437(text.utf8) : DisplayableUtf8(text.utf8);
  Put(buffer_);
  EndLine();
}

TextOutput& Out() {
  // Built on first use, so the form of standard output is decided when Out is first called.
  static TextOutput out(stdout);
  return out;
}

namespace {

TextOutput& Err() {
  static TextOutput err(stderr);
  return err;
}

}  // namespace

void Warn(std::string_view cp437_text) {
  Out().Flush();
  Err().Line(cp437_text);
  Err().Flush();
}

void Warn(const HostText& text) {
  Out().Flush();
  Err().Line(text);
  Err().Flush();
}

}  // namespace outside
