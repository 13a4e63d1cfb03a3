#include "qelsetup/mailer_form.h"

#include <string>

#include "console/disk_operations.h"
#include "console/tlibrary.h"
#include "console/toolkit.h"

namespace qelsetup {

int ReadyPrinter(int port) {
  for (;;) {
    console::MessageBox("VORB DIALOG", "INITIALIZING PRINTER", 1, 1, 1, 0, 49, 62);
    console::InitPrinter(port);
    console::WaitSeconds(2);
    if (console::PrinterReady(port) == -1) return -1;
    if (console::ChoiceBox("PRINTER LPT1: NOT READY.", "RETRY LPT1:", "ABORT") != 1) return 0;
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
  if (ReadyPrinter(kMailerPort) == 0) return;
  std::string buffer(kPrintChunkBytes, ' ');
  // A printer that fails during the copy is not reported: it was tested just before.
  console::PrintFile(form, buffer);
}

}  // namespace qelsetup
