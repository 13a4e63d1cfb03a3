// The stand-ins' output. Their own text is CP437, as on DOS: member names in their listing forms,
// progress lines. Text that names host paths, or shows names as they are stored, is UTF-8 (a
// HostText). Where a stream goes decides what it gets:
//
//   - A regular file (ZOBRIK's report, written through a batch file's redirection) gets CP437
//     with CR LF: what ZOBRIK reads back. UTF-8 text is turned into CP437 there.
//   - Anything else (a terminal, a pipe, a device) gets UTF-8 with LF, for a person or a Linux
//     tool such as grep. Control characters of UTF-8 text show escaped, so that no name can move
//     the cursor or change the terminal.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace outside {

// UTF-8 text: host paths, names as stored, words of the command line.
struct HostText {
  std::string utf8;
};

class TextOutput {
 public:
  enum class Form {
    kReport,  // CP437, CR LF
    kUtf8,    // UTF-8, LF
  };

  explicit TextOutput(FILE* stream);
  Form form() const { return form_; }
  // Writes the text and a line end.
  void Line(std::string_view cp437_text);
  void Line(const HostText& text);
  void Flush() { std::fflush(stream_); }
  // True when every write so far reached the stream.
  bool ok() const { return ok_; }

 private:
  void Put(std::string_view bytes);
  void EndLine();

  FILE* stream_;
  Form form_;
  bool ok_ = true;
  std::string buffer_;
};

// The form a stream gets: kReport for a regular file, kUtf8 for anything else.
TextOutput::Form FormFor(int fd);

// UTF-8 text as a terminal or pipe gets it: C0 controls and DEL as "^XX" (their code in hex),
// C1 controls as "^{X}" (their code point), and each byte that belongs to no UTF-8 character as
// "^XX". Everything else is left as it is.
std::string DisplayableUtf8(std::string_view utf8);

// UTF-8 text in a CP437 report: each character as its CP437 byte, "^{X}" for one CP437 lacks,
// controls as "^XX". Text that is not UTF-8 is taken for CP437 already (a DOS name from a batch
// file) and is left as it is, but for its controls.
std::string ReportCp437(std::string_view utf8);

// Progress and listings go to standard output; warnings and errors to standard error, after
// standard output has been flushed so that the two keep their order on a screen.
TextOutput& Out();
void Warn(std::string_view cp437_text);
void Warn(const HostText& text);

}  // namespace outside
