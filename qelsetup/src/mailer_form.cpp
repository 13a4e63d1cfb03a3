#include "qelsetup/mailer_form.h"

#include <string>

#include "console/disk_operations.h"
#include "console/tlibrary.h"
#include "console/toolkit.h"

namespace qelsetup {

namespace {

// "PRINTER LPT1: NOT READY.": true when the user chose to retry.
bool RetryPrinter() {
  return console::ChoiceBox("PRINTER LPT1: NOT READY.", "RETRY LPT1:", "ABORT") == 1;
}

}  // namespace

int ReadyPrinter(int port) {
  for (;;) {
    console::MessageBox("VORB DIALOG", "INITIALIZING PRINTER", 1, 1, 1, 0, 49, 62);
    console::InitPrinter(port);
    console::WaitSeconds(2);
    if (console::PrinterReady(port) == -1) return -1;
    if (!RetryPrinter()) return 0;
  }
}

void PrintMailerForm(std::string_view drive, std::string_view directory) {
  console::DriveRetry(drive);
  if (console::ChoiceBox("VORB CAN ONLY PRINT TO LPT1:", "CONTINUE", "ABORT") != 1) return;
  const std::string form = std::string(directory) + "QELREG.FRM";
  if (!console::FileExists(form)) {
    console::MessageBox("ERROR", "CANNOT LOCATE QELREG.FRM FILE", 10, 10, 3, 1, 49, 62);
    return;
  }
  for (;;) {
    if (ReadyPrinter(kMailerPort) == 0) return;
    std::string buffer(kPrintChunkBytes, ' ');
    if (console::PrintFile(form, buffer) == 0) return;
    // The port failed during the job (a command that could not start or ended with an error, a
    // file that could not be written): asked about like a port that is not ready, so the form is
    // never lost without a word. A retry prints it again whole.
    if (!RetryPrinter()) return;
  }
}

}  // namespace qelsetup
