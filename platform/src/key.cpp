#include "platform/key.h"

namespace platform {

uint8_t AltLetterScan(char letter) {
  // The scan codes follow the rows of the PC keyboard: QWERTYUIOP, ASDFGHJKL, ZXCVBNM.
  static constexpr char kRows[] = "QWERTYUIOP\0ASDFGHJKL\0ZXCVBNM";
  static constexpr uint8_t kRowStart[] = {scan::kAltQ, scan::kAltA, scan::kAltZ};
  char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
  int row = 0;
  int column = 0;
  for (char c : std::string_view(kRows, sizeof(kRows) - 1)) {
    if (c == '\0') {
      ++row;
      column = 0;
      continue;
    }
    if (c == upper) return static_cast<uint8_t>(kRowStart[row] + column);
    ++column;
  }
  return 0;
}

}  // namespace platform
