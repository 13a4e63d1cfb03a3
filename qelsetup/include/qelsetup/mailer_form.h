// Printing the registration mailer form, QELREG.FRM, on LPT1.
#pragma once

#include <string_view>

namespace qelsetup {

// The printer port the form goes to: LPT1.
inline constexpr int kMailerPort = 1;
// The form is copied to the printer in chunks of this many bytes.
inline constexpr int kPrintChunkBytes = 4096;

// Asks to go on (only LPT1 can be printed to), checks that the form is beside the program,
// readies the printer and copies the form's bytes to it unchanged. Nothing is shown afterwards
// when the job succeeded; a job the port failed asks "PRINTER LPT1: NOT READY." and, on a retry,
// readies the printer and prints the whole form again.
void PrintMailerForm(std::string_view drive, std::string_view directory);

// Initialises the port and tests it until it is ready (-1) or the user gives up (0), asking
// "PRINTER LPT1: NOT READY." after each failed test.
int ReadyPrinter(int port);

}  // namespace qelsetup
