/*
 * Builds the PKZIP-style verbose reports that ZOBRIK's screen tests feed it, and the fixture that
 * runs ZOBRIK on a temporary drive with a scripted child runner. MemberLine, Report and
 * ReportOfNames compose the report text with CR LF line ends. ListingGives makes every run of the
 * list batch write that report where ZOBRIK reads it, Listings counts those runs, and BoxWasShown
 * searches the recorded frames afterwards.
 */
#include "zobrik_test.h"

#include <cstdio>

#include "zobrik/run_zip_manager.h"

namespace zobrik {

std::string MemberLine(long long length, std::string_view name, std::string_view method) {
  char line[128];
  // The length fills both the length and the size columns, and the ratio is always 0; "%-7.7s"
  // pads or cuts the method to 7 characters. For 100 and "Stored" the line starts "    100  Stored
  // 100   0%". The name is appended after the buffer, so a long name is never cut.
  std::snprintf(line, sizeof line, "%7lld  %-7.7s%7lld %3d%%  03-15-24  12:30  1a2b3c4d --w  ",
                length, std::string(method).c_str(), length, 0);
  return line + std::string(name);
}

std::vector<std::string> ReportLinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < bytes.size();) {
    // A last line without CR LF gives npos, and substr takes the rest. A trailing CR LF adds no
    // empty line: "a\r\nb" and "a\r\nb\r\n" both give {"a", "b"}.
    const size_t end = bytes.find("\r\n", start);
    lines.push_back(bytes.substr(start, end - start));
    start = end == std::string::npos ? bytes.size() : end + 2;
  }
  return lines;
}

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::string Report(const std::vector<std::string>& member_lines) {
  std::vector<std::string> lines = {
      "",
      " PKZIP stand-in of the VORB shell, release 1.0",
      " Lists, extracts and deletes ZIP members.",
      "",
      "Searching ZIP: TEST.ZIP",
      "",
      " Length  Method   Size  Ratio   Date    Time   CRC-32  Attr  Name",
      " ------  ------   ----- -----   ----    ----   ------  ----  ----",
  };
  lines.insert(lines.end(), member_lines.begin(), member_lines.end());
  lines.push_back(" ------          ------  ---                                  -------");
  lines.push_back("    100              100   0%                                      1");
  return CrLfLines(lines);
}

std::string ReportOfNames(const std::vector<std::string>& names, long long length) {
  std::vector<std::string> lines;
  for (const std::string& name : names) lines.push_back(MemberLine(length, name));
  return Report(lines);
}

ZobrikTest::ZobrikTest() : ProgramTestOn(ZobrikProfile(state_)) {
  MakeHostDirectory(kWorkFolder);
  SetProgramPath(kProgramPath);
}

void ZobrikTest::Run(std::string_view tail) {
  ExpectEnds([&] { RunZipManager(state_, tail); });
}

void ZobrikTest::Type(const std::vector<platform::Key>& script) {
  for (platform::Key key : script) keys().Type(key);
}

void ZobrikTest::ListingGives(std::string report) {
  // The report is captured by value because the callback runs long after this call returns.
  runner().OnRun([this, report](std::string_view line) {
    if (line == "ZB$T$.BAT") WriteHostFile(kReportHostPath, report);
    return 0;
  });
}

int ZobrikTest::Listings() {
  int count = 0;
  // Only command lines exactly equal to the batch name count.
  for (const std::string& line : runner().command_lines()) count += line == "ZB$T$.BAT";
  return count;
}

bool ZobrikTest::BoxWasShown(const std::string& title, const std::string& text) const {
  const std::string framed_title = "[ " + title + " ]";
  for (const auto& frame : recorder_.frames()) {
    // The last title row looked at is 23, so the row two below it is at most 25.
    for (int row = 1; row + 2 <= 25; ++row) {
      if (testing_support::RowText(frame, row).find(framed_title) == std::string::npos) continue;
      if (testing_support::RowText(frame, row + 2).find(text) != std::string::npos) return true;
    }
  }
  return false;
}

}  // namespace zobrik
