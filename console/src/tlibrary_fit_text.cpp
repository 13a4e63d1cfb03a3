// FitText: the texts of dialogs and list lines trimmed and padded or cut to a width.
#include "console/tlibrary.h"

namespace console {

void FitText(std::string& text, int width, int left_aligned) {
  auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    text.clear();  // blanks only: empty, and not padded
    return;
  }
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  int length = static_cast<int>(text.size());
  if (width < 0) width = 0;
  if (length >= width) {
    text.resize(width);
    return;
  }
  // The odd blank of a centred text goes to the right.
  if (left_aligned == 0) text.insert(0, (width - length) / 2, ' ');
  text.resize(width, ' ');
}

}  // namespace console
