#include "zobrik/guarded_run.h"

namespace zobrik {
namespace {

// The ladder behind every outside command: DOS's "if errorlevel N" holds for exit codes of N and
// above, so the tests run from the highest code down and the first that holds picks the label.
constexpr std::string_view kLadder[] = {
    "if errorlevel 52 goto err52",
    "if errorlevel 51 goto err51",
    "if errorlevel 50 goto err50",
    "if errorlevel 10 goto err10",
    "if errorlevel 9 goto err9",
    "if errorlevel 4 goto err4",
    "if errorlevel 2 goto err2",
    "if errorlevel 1 goto err1",
    "GOTO OK",
    ":err52",
    "echo.",
    "echo UNKNOWN/UNDOCUMENTED PKZIP ERROR CONDITION > $qrt$.err",
    "GOTO EXIT",
    ":err51",
    "echo Unexpected EOF in ZIP file <?> > $qrt$.err",
    "GOTO EXIT",
    ":err50",
    "echo DISK FULL: ABORT > $qrt$.err",
    "GOTO EXIT",
    ":err10",
    "echo Bad Parameter Specified! (PKZIP v1.00+ REQUIRED) > $qrt$.err",
    "GOTO EXIT",
    ":err9",
    "echo File not found -- NO ZIP FILES FOUND! > $qrt$.err",
    "GOTO EXIT",
    ":err4",
    "echo.",
    "echo Insufficient Memory for Operation > $qrt$.err",
    "GOTO EXIT",
    ":err2",
    "echo Error in ZIP File > $qrt$.err",
    "GOTO EXIT",
    // Exit code 1 is a warning: shown, a key awaited, and the run counts as a success.
    ":err1",
    "echo --* POSSIBLE ERROR:  WARNING CONDITION ALERT *--",
    "echo --*   Press any key to attempt to continue   *--",
    "pause > nul",
    "GOTO EXIT",
};

void AppendLine(std::string& batch, std::string_view line) {
  batch += line;
  batch += "\r\n";
}

}  // namespace

void WriteErrorLadder(std::string& batch) {
  for (std::string_view line : kLadder) AppendLine(batch, line);
}

std::string ActionBatchText(std::string_view command) {
  std::string batch;
  AppendLine(batch, "echo off");
  AppendLine(batch, "cls");
  AppendLine(batch, command);
  WriteErrorLadder(batch);
  AppendLine(batch, ":OK");
  AppendLine(batch, ":EXIT");
  return batch;
}

std::string ErrorReportItem(std::string_view report) {
  const size_t start = report.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  report.remove_prefix(start);
  return std::string(report.substr(0, report.find_first_of(",\r\n\x1a")));
}

}  // namespace zobrik
